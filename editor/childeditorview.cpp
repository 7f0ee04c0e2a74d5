/*
 * Previews a prototype with its children and lets the mouse move or turn the selected one. OnInput
 * offers events to the base view first and then to mDrag, which calls back into Move. Move writes
 * the child's position and refreshes mPendingSnap. FrameUpdate shows that offset on the drawn
 * entity without writing it to the child.
 */
#include "editor/childeditorview.h"

#include "editor/editorkeys.h"
#include "editor/previewentity.h"
#include "editor/previewentitylist.h"
#include "engine/core/vision.h"
#include "engine/math/visboundingbox.h"
#include "engine/scene/visgame.h"
#include "engine/scene/visbaseentity.h"
#include "tools/xevent.h"
#include "world/prototype.h"
#include "world/prototypechild.h"

ChildEditorView::ChildEditorView(const XRect& rect) : PreviewView(rect, "", kTextureFile) {}

void ChildEditorView::SetPrototype(Prototype* prototype) {
  mPrototype = prototype;
  mSelected = nullptr;
  mPendingSnap = VisVector_cl(0.0f, 0.0f, 0.0f);
  if (prototype != nullptr)
    mScene.Build(prototype, true);
  else
    mScene.Clear();
  ResetCamera();
}

void ChildEditorView::RebuildScene() {
  // Unlike SetPrototype, this keeps the camera and the selection, so the view does not jump after
  // an edit.
  if (mPrototype != nullptr) mScene.Build(mPrototype, true);
}

void ChildEditorView::SelectChild(PrototypeChild* child) {
  if (mSelected != nullptr) mScene.SetPartHighlight(mSelected, false);
  mSelected = child;
  if (child != nullptr) mScene.SetPartHighlight(child, true);
}

VisVector_cl ChildEditorView::GetSnapOffset() const {
  return mSelected != nullptr ? PreviewEntityList::FindSnapOffset(mScene, mSelected) : VisVector_cl(0.0f, 0.0f, 0.0f);
}

void ChildEditorView::FrameUpdate() {
  if (!IsVisible() || mScene.GetMainEntity() == nullptr) return;
  const VisVector_cl origin = Origin();
  const PreviewBox bounds = mScene.GetBoundingBox();
  SetBaseDistance((bounds.max - bounds.min).GetLength());
  SetTarget((bounds.min + bounds.max) * 0.5f + origin);
  mScene.PlaceForView(origin, GetCameraRotation());
  PreviewPartEntity* part = mSelected != nullptr ? mScene.GetPartEntity(mSelected) : nullptr;
  if (part != nullptr) {
    // Added after PlaceForView so that the offset goes on top of the placed position; mPosition
    // itself stays unsnapped here.
    if (VisBaseEntity_cl* entity = part->GetEngineEntity())
      entity->SetPosition(entity->GetPosition() + mPendingSnap);
    // A particle child is marked by a blue box 30 units wide, with lines along its own z and x
    // axes to show its rotation.
    if (mSelected->mPrototype != nullptr && mSelected->mPrototype->mIsParticle) {
      const VColorRef blue(0, 0, 255, 255);
      const VisVector_cl c = part->GetPosition() + origin;
      const VisMatrix3x3_cl r = part->GetRotation();
      const VisVector_cl e(15.0f, 15.0f, 15.0f);
      Vision::Game.DrawBoundingBox(VisBoundingBox_cl(c - e, c + e), blue, 1.0f);
      Vision::Game.DrawSingleLine(c, c + r * VisVector_cl(0.0f, 0.0f, 20.0f), blue, 2.0f);
      Vision::Game.DrawSingleLine(c + r * VisVector_cl(15.0f, 0.0f, 0.0f), c - r * VisVector_cl(15.0f, 0.0f, 0.0f),
                                  blue, 1.0f);
    }
  }
  RenderToTexture();
  mScene.Hide();
}

int ChildEditorView::RotationAxis() {
  // Shift wins if Ctrl is held as well.
  if (editorkeys::ShiftDown()) return 0;
  if (editorkeys::ControlDown()) return 1;
  return 2;
}

void ChildEditorView::UpdateSnap() {
  const VisVector_cl offset = mObjectSnap ? GetSnapOffset() : VisVector_cl(0.0f, 0.0f, 0.0f);
  // The limit is exclusive: an offset of (12, 9, 0) has length 15 and is kept, while (16, 12, 0)
  // has length 20 and becomes zero.
  mPendingSnap = offset.GetLength() < kMaxSnap ? offset : VisVector_cl(0.0f, 0.0f, 0.0f);
}

void ChildEditorView::Move(float x, float y, bool vertical) {
  if (mPrototype == nullptr || mSelected == nullptr) return;
  VisVector_cl position = mSelected->mPosition;
  if (vertical) {
    mDrag.MoveVertical(*this, x, y, position);
  } else if (!mDrag.Move(*this, x, y, mSelected->mPosition + Origin(), position)) {
    return;
  }
  mSelected->SetPosition(position);
  // The snap offset depends on where the child is, so it is measured after the new position is
  // set.
  UpdateSnap();
}

bool ChildEditorView::OnInput(const XEvent& event) {
  if (PreviewView::OnInput(event)) return true;
  const float screenX = event.GetFloat(), screenY = event.GetFloat2();
  // Carries both screen and view coordinates: a screen x of 300 in a view starting at 250 becomes
  // 50.
  const PartDrag::PartEvent part{screenX,      screenY,        screenX - mRect.x, screenY - mRect.y,
                                 mSelected,    mPrototype != nullptr && mSelected != nullptr,
                                 Origin(),     RotationAxis(), mAngleSnap,        &mPendingSnap,
                                 "Move Child", "Rotate Child", true};
  return mDrag.HandlePartEvent(*this, event, part, [this](float x, float y, bool vertical) { Move(x, y, vertical); });
}
