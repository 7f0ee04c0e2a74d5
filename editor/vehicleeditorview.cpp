/*
 * Draws the vehicle prototype and turns mouse drags into new positions and rotations of its parts.
 * OnInput fixes at the left press whether the drag moves the selected part or all wheels, and the
 * move methods then write to the prototype at each mouse move. An object snap is at first just a
 * shift in the picture, held in mDisplayOffset, and is added to the part when the button is
 * released. The owner must call Rebuild after adding or removing parts, as the scene and mWheels
 * hold pointers to them.
 */
#include "editor/vehicleeditorview.h"

#include "editor/editorkeys.h"
#include "editor/previewentity.h"
#include "editor/previewentitylist.h"
#include "engine/scene/visbaseentity.h"
#include "tools/xevent.h"
#include "world/prototypechild.h"
#include "world/prototypevehicle.h"
#include "world/prototypevehiclewheel.h"

VehicleEditorView::VehicleEditorView(const XRect& rect) : PreviewView(rect, "", kTextureFile) {}

void VehicleEditorView::SetPrototype(PrototypeVehicle* prototype) {
  mPrototype = prototype;
  // Cleared directly, not through SelectPart, so the old part is not looked up any more.
  mSelected = nullptr;
  Rebuild();
  ResetCamera();
}

void VehicleEditorView::Rebuild() {
  mWheels.clear();
  if (mPrototype == nullptr) {
    mScene.Clear();
    mWheelGroup = false;
    return;
  }
  mScene.Build(mPrototype, true);
  for (int i = 0; i < mPrototype->mWheels.GetCount(); ++i)
    if (mPrototype->mWheels[i] != nullptr) mWheels.push_back(mPrototype->mWheels[i]);
}

void VehicleEditorView::SelectPart(PrototypeChild* part) {
  if (mSelected != nullptr) mScene.SetPartHighlight(mSelected, false);
  mSelected = part;
  if (part != nullptr) mScene.SetPartHighlight(part, true);
}

VisVector_cl VehicleEditorView::GetSnapOffset(const PrototypeChild* part) const {
  if (part == nullptr || mScene.GetPartEntity(part) == nullptr) return VisVector_cl(0.0f, 0.0f, 0.0f);
  return PreviewEntityList::FindSnapOffset(mScene, part);
}

void VehicleEditorView::RenderStep() {
  if (!IsVisible() || mScene.GetMainEntity() == nullptr) return;
  const VisVector_cl origin = Origin();
  const PreviewBox bounds = mScene.GetBoundingBox();
  SetBaseDistance((bounds.max - bounds.min).GetLength());
  SetTarget((bounds.min + bounds.max) * 0.5f + origin);
  // The snap shift below is added to the entity's current position, so the scene must be placed
  // afresh each frame or the shift would pile up.
  mScene.PlaceForView(origin, GetCameraRotation());
  if (PreviewPartEntity* part = mSelected != nullptr ? mScene.GetPartEntity(mSelected) : nullptr)
    if (VisBaseEntity_cl* entity = part->GetEngineEntity()) entity->SetPosition(entity->GetPosition() + mDisplayOffset);
  RenderToTexture();
  mScene.Hide();
}

// Shift wins when both keys are down.
int VehicleEditorView::RotationAxis() {
  if (editorkeys::ShiftDown()) return 0;
  if (editorkeys::ControlDown()) return 1;
  return 2;
}

// Mean position of the wheels; wheels at x = 100 and x = -60 give 20. The empty case avoids
// dividing by zero.
VisVector_cl VehicleEditorView::WheelCentre() const {
  VisVector_cl sum(0.0f, 0.0f, 0.0f);
  for (const PrototypeChild* wheel : mWheels) sum = sum + wheel->mPosition;
  return mWheels.empty() ? sum : sum * (1.0f / float(mWheels.size()));
}

// A snap of kMaxSnap or longer is ignored, so a part does not jump to a distant neighbour.
void VehicleEditorView::UpdateSnap() {
  const VisVector_cl offset = mObjectSnap ? GetSnapOffset(mSelected) : VisVector_cl(0.0f, 0.0f, 0.0f);
  mDisplayOffset = offset.GetLength() < kMaxSnap ? offset : VisVector_cl(0.0f, 0.0f, 0.0f);
}

// Does nothing during a wheel drag, so letting go of Control or Shift halfway does not start
// moving the selected part.
void VehicleEditorView::MovePart(float x, float y, bool lift) {
  if (mPrototype == nullptr || mSelected == nullptr || mWheelGroup) return;
  VisVector_cl position = mSelected->mPosition;
  // The view plane throughout the drag, as at its start.
  if (lift) {
    mDrag.MoveVertical(*this, x, y, position);
  } else if (!mDrag.Move(*this, x, y, mSelected->mPosition + Origin(), position)) {
    return;
  }
  mSelected->SetPosition(position);
  UpdateSnap();
}

// Starting from zero instead of a position makes the result the bare displacement, which can then
// be applied to each wheel.
bool VehicleEditorView::WheelMotion(float x, float y, VisVector_cl& motion) {
  motion = VisVector_cl(0.0f, 0.0f, 0.0f);
  return mDrag.Move(*this, x, y, WheelCentre() + Origin(), motion);
}

void VehicleEditorView::MoveWheels(float x, float y, bool spread) {
  if (mPrototype == nullptr || !mWheelGroup) return;
  VisVector_cl m;
  if (!WheelMotion(x, y, m)) return;
  for (PrototypeChild* wheel : mWheels) {
    VisVector_cl position = wheel->mPosition;
    if (!spread) {
      position = position + m;
    } else {
      const VisMatrix3x3_cl& r = wheel->mRotation;
      const bool turned = r(0, 0) < 0.0f && r(1, 1) < 0.0f;
      const auto* steering = dynamic_cast<const PrototypeVehicleWheel*>(wheel);
      // For a set from AddWheelSet with otherwise identity rotations, motion (1, 1, 0) moves
      // wheels 0 and 1, which steer, by -1 in x and wheels 2 and 3 by +1. In y the turned wheels 0
      // and 2 go by -1, the others by +1, so the four corners move apart.
      const float s = (steering != nullptr && steering->mSteering) != turned ? -1.0f : 1.0f;
      position.x += s * r.GetRow(0).Dot(m);
      position.y += r.GetRow(1).Dot(m);
      position.z += r.GetRow(2).Dot(m);
    }
    wheel->SetPosition(position);
  }
}

void VehicleEditorView::LiftWheels(float x, float y) {
  if (mPrototype == nullptr || !mWheelGroup) return;
  VisVector_cl rise(0.0f, 0.0f, 0.0f);
  mDrag.MoveVertical(*this, x, y, rise);
  for (PrototypeChild* wheel : mWheels) wheel->SetPosition(wheel->mPosition + VisVector_cl(0.0f, 0.0f, rise.z));
}

bool VehicleEditorView::OnInput(const XEvent& event) {
  if (PreviewView::OnInput(event)) return true;
  const float screenX = event.GetFloat(), screenY = event.GetFloat2();
  // Moves use coordinates relative to the view, while rotation takes the screen ones.
  const float x = screenX - mRect.x, y = screenY - mRect.y;
  const bool alt = editorkeys::AltDown(), control = editorkeys::ControlDown(), shift = editorkeys::ShiftDown();
  const bool ready = mPrototype != nullptr && mSelected != nullptr;
  switch (event.type) {
    case XIN_MOUSE_MOVE:
      if ((GetButtons() & kLeft) != 0) {
        if (alt && control)
          LiftWheels(x, y);
        else if (alt)
          MovePart(x, y, true);
        else if (control)
          MoveWheels(x, y, false);
        else if (shift)
          MoveWheels(x, y, true);
        else
          MovePart(x, y, false);
      } else if ((GetButtons() & kRight) != 0 && ready) {
        VisMatrix3x3_cl rotation = mSelected->mRotation;
        if (mDrag.Rotate(*this, screenX, screenY, RotationAxis(), mSelected->mPosition + Origin(), rotation, mAngleSnap))
          mSelected->SetRotation(rotation);
      }
      return true;
    case XIN_LEFT_DOWN:
      PartDrag::BeginUndoGroup("Move vehicle-part");
      mDisplayOffset = VisVector_cl(0.0f, 0.0f, 0.0f);
      if (control || shift) {
        if (!mWheels.empty()) {
          mWheelGroup = true;
          mDrag.BeginMove(*this, x, y, WheelCentre() + Origin());
        }
      } else if (ready) {
        mDrag.BeginMove(*this, x, y, mSelected->mPosition + Origin());
      }
      return true;
    case XIN_LEFT_UP:
      PartDrag::EndUndoGroup();
      // A wheel drag has no snap to apply. For a single part the shift seen in the picture now
      // becomes its real position, and it is then zeroed so that it is not drawn twice.
      if (mWheelGroup)
        mWheelGroup = false;
      else if (mSelected != nullptr)
        mSelected->SetPosition(mSelected->mPosition + mDisplayOffset);
      mDisplayOffset = VisVector_cl(0.0f, 0.0f, 0.0f);
      return true;
    case XIN_RIGHT_DOWN:
      PartDrag::BeginUndoGroup("Rotate vehicle-part");
      if (ready)
        mDrag.BeginRotate(*this, screenX, screenY, RotationAxis(), mSelected->mPosition + Origin(), mSelected->mRotation,
                          mAngleSnap);
      return true;
    case XIN_RIGHT_UP:
      PartDrag::EndUndoGroup();
      return true;
    default: return false;
  }
}
