/*
 * Edits a working copy of a prototype's box through nine number fields, their step buttons and a
 * drag in the preview. SetPrototype makes the copy; after that ApplyFields carries the fields into
 * the box and UpdateFields the box into the fields. The view holds only a bare pointer to the
 * copy, so SetPrototype, Ok and Cancel clear it when they give the box up. FrameUpdate draws model
 * and box into the preview.
 */
#include "editor/bridgeeditor.h"

#include <algorithm>
#include <cstdlib>

#include "editor/bridgeeditorview.h"
#include "editor/editorkeys.h"
#include "engine/math/vismath.h"
#include "engine/scene/visgame.h"
#include "engine/core/vision.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xeditbox.h"
#include "tools/xgui.h"
#include "tools/xwindow.h"
#include "world/geometry/orientedbox.h"
#include "world/prototype.h"

namespace {

// The control names of one field and the limits for its typed value.
struct BridgeFieldRow {
  const char* minus;
  const char* plus;
  const char* edit;
  float low, high;  // the clamp of a typed value
};
// The rows must follow the order of the Field enum, since one index serves this table, the control
// arrays and the values.
constexpr BridgeFieldRow kBridgeFields[BridgeEditor::kFieldCount] = {
    {"GXP-", "GXP+", "GXPE", -16384.0f, 16384.0f},     {"GYP-", "GYP+", "GYPE", -16384.0f, 16384.0f},
    {"GZP-", "GZP+", "GZPE", -16384.0f, 16384.0f},     {"GXR-", "GXR+", "GXRE", 0.0f, 360.0f},
    {"GYR-", "GYR+", "GYRE", 0.0f, 360.0f},            {"GZR-", "GZR+", "GZRE", 0.0f, 360.0f},
    {"Width-", "Width+", "WidthE", 0.0f, 16384.0f},    {"Length-", "Length+", "LengthE", 0.0f, 16384.0f},
    {"Height-", "Height+", "HeightE", 0.0f, 16384.0f},
};

// Text that is not a number reads as 0, the same as a missing box.
float BridgeFieldValue(const XEditBox* box) { return box != nullptr ? float(std::atof(box->GetCaption().Text())) : 0.0f; }

// Fields hold two decimals, so a value read back is rounded: 3.14159 comes back as 3.14.
void BridgeSetField(XEditBox* box, float value) {
  if (box != nullptr) box->SetCaption(BLString::Printf("%.2f", double(value)).Text());
}

}  // namespace

BridgeEditor::BridgeEditor() : EditorTool("bridgeedit.xml", "Edit Bridge", 0, 19) {
  if (mDialog == nullptr) return;
  mOk = mDialog->GetControl("Ok");
  mCancel = mDialog->GetControl("Cancel");
  for (int i = 0; i < kFieldCount; ++i) {
    mMinus[i] = mDialog->GetControl(kBridgeFields[i].minus);
    mPlus[i] = mDialog->GetControl(kBridgeFields[i].plus);
    mFields[i] = dynamic_cast<XEditBox*>(mDialog->GetControl(kBridgeFields[i].edit));
  }
  if (XWindow* window = mDialog->GetWindow()) {
    window->Show(false);
    const XRect rect(5.0f, 5.0f, 420.0f, 315.0f);
    mView = new BridgeEditorView(rect);
    window->AddChild(mView);
    mView->SetRect(rect);
    // The callback captures this, so the view must not call it once the editor is gone.
    mView->SetOnDragEnd([this] { UpdateFields(); });
  }
}

BridgeEditor::~BridgeEditor() {
}

// The old copy is dropped first, so null simply leaves the editor without a box.
void BridgeEditor::SetPrototype(Prototype* prototype) {
  mPrototype = prototype;
  mBox.reset();
  if (mView != nullptr) mView->SetBox(nullptr);
  if (prototype == nullptr) return;
  // The scene must be built before its bounds are asked for below.
  mScene.Build(prototype, true);
  if (const OrientedBox* volume = prototype->mContainerVolume) {
    mBox = std::make_unique<OrientedBox>(volume->mExtents, volume->mCentre, volume->mRotation);
  } else {
    // Without a box of its own the prototype starts with one around its model: bounds from (0, 0,
    // 0) to (10, 4, 2) give half sizes and centre (5, 2, 1).
    const PreviewBox bounds = mScene.GetBoundingBox();
    mBox = std::make_unique<OrientedBox>((bounds.max - bounds.min) * 0.5f, (bounds.min + bounds.max) * 0.5f,
                                         VisMatrix3x3_cl());
  }
  if (mView != nullptr) mView->SetBox(mBox.get());
  UpdateFields();
}

void BridgeEditor::Show(bool shown) {
  ShowModal(shown);
}

void BridgeEditor::Close() { Show(false); }

// The box stores half sizes while the fields show full ones: an extent of 5 appears as 10, and
// ApplyFields halves it again.
void BridgeEditor::UpdateFields() {
  if (mBox == nullptr) return;
  const VisVector_cl angles = VisMath_cl::MatrixToEuler(mBox->mRotation);
  const float values[kFieldCount] = {mBox->mCentre.x,       mBox->mCentre.y,       mBox->mCentre.z,
                                     angles.x,              angles.y,              angles.z,
                                     2.0f * mBox->mExtents.x, 2.0f * mBox->mExtents.y, 2.0f * mBox->mExtents.z};
  for (int i = 0; i < kFieldCount; ++i) BridgeSetField(mFields[i], values[i]);
}

// Reads all nine fields, not just the changed one, so the box also takes the rounded values of the
// others. Fields must therefore be current before this is called.
void BridgeEditor::ApplyFields() {
  if (mBox == nullptr) return;
  float v[kFieldCount];
  for (int i = 0; i < kFieldCount; ++i) v[i] = BridgeFieldValue(mFields[i]);
  mBox->SetCentre(VisVector_cl(v[kCentreX], v[kCentreY], v[kCentreZ]));
  mBox->SetExtents(VisVector_cl(v[kWidth] * 0.5f, v[kLength] * 0.5f, v[kHeight] * 0.5f));
  mBox->SetRotation(VisMath_cl::EulerToMatrix(v[kAngle0], v[kAngle1], v[kAngle2]));
}

void BridgeEditor::StepField(Field field, float delta) {
  BridgeSetField(mFields[field], BridgeFieldValue(mFields[field]) + delta);
  ApplyFields();
}

// Writes sign only on a match. A null control is refused because buttons missing from the dialog
// are null as well.
BridgeEditor::Field BridgeEditor::ButtonField(const XControl* control, int& sign) const {
  for (int i = 0; i < kFieldCount; ++i) {
    if (control == nullptr) break;
    if (control == mMinus[i]) {
      sign = -1;
      return Field(i);
    }
    if (control == mPlus[i]) {
      sign = 1;
      return Field(i);
    }
  }
  return kFieldCount;
}

bool BridgeEditor::OnEvent(const XEvent& event) {
  // Clicks and value changes are both consumed here, even when no control matches; a value change
  // counts as the repeat of a held button.
  if (event.type == XEV_CLICK || event.type == XEV_VALUE_CHANGED) {
    int sign = 0;
    const Field field = ButtonField(event.sender, sign);
    if (field != kFieldCount) {
      float step;
      // Angles step by kRotationStep with or without Shift.
      if (field >= kAngle0 && field <= kAngle2) {
        step = kRotationStep;
      } else {
        const bool repeat = event.type == XEV_VALUE_CHANGED;
        // A click steps by 1, a repeat by 2; with Shift these become 5 and 10. A repeating minus
        // button with Shift thus gives -10.
        step = editorkeys::ShiftDown() ? (repeat ? 10.0f : 5.0f) : (repeat ? 2.0f : 1.0f);
      }
      StepField(field, float(sign) * step);
    } else if (event.type == XEV_CLICK && event.sender != nullptr && event.sender == mOk) {
      if (mPrototype != nullptr && mBox != nullptr) {
        // The prototype owns its box, so the old one is deleted before the copy takes its place.
        // release() empties mBox, and the reset below then finds nothing to delete; without a
        // prototype, that reset destroys the copy.
        delete mPrototype->mContainerVolume;
        mPrototype->mContainerVolume = mBox.release();
      }
      mBox.reset();
      if (mView != nullptr) mView->SetBox(nullptr);
      Close();
    } else if (event.type == XEV_CLICK && event.sender != nullptr && event.sender == mCancel) {
      mBox.reset();
      if (mView != nullptr) mView->SetBox(nullptr);
      Close();
    }
    return true;
  }
  if (event.type == XEV_SELECT) {
    for (int i = 0; i < kFieldCount; ++i) {
      if (event.sender == nullptr || event.sender != mFields[i]) continue;
      // A typed value is brought into its row's range and written back before it reaches the box:
      // 400 in an angle field becomes 360.
      BridgeSetField(mFields[i], std::clamp(BridgeFieldValue(mFields[i]), kBridgeFields[i].low, kBridgeFields[i].high));
      ApplyFields();
      return true;
    }
    return false;
  }
  return EditorTool::OnEvent(event);
}

void BridgeEditor::FrameUpdate() {
  if (mPrototype == nullptr || !IsShown()) return;
  const VisVector_cl origin(kOriginX, kOriginY, kOriginZ);
  // The model stands at this remote origin only while the preview is rendered; Hide at the end
  // takes it away again. The box and the bounds are relative to the model, so the origin is added
  // to both.
  mScene.Place(origin);
  const PreviewBox bounds = mScene.GetBoundingBox();
  if (mBox != nullptr) {
    const VisVector_cl e = mBox->mExtents;
    const VisVector_cl at = mBox->mCentre + origin;
    Vision::Game.DrawOrientedBoundingBox(VisBoundingBox_cl(-e, e), mBox->mRotation, at, VColorRef(255, 255, 255, 255), 1.0f);
    const VColorRef blue(0, 0, 255, 255);
    // Two blue slabs, 2 units thick, mark the ends of the box along its own x axis: with e.x = 10
    // they span -10 to -8 and 8 to 10.
    Vision::Game.DrawOrientedBoundingBox(VisBoundingBox_cl(-e, VisVector_cl(-e.x + 2.0f, e.y, e.z)), mBox->mRotation, at,
                                         blue, 4.0f);
    Vision::Game.DrawOrientedBoundingBox(VisBoundingBox_cl(VisVector_cl(e.x - 2.0f, -e.y, -e.z), e), mBox->mRotation, at,
                                         blue, 4.0f);
  }
  if (mView != nullptr && mView->IsVisible()) {
    // The distance follows the model's diagonal: bounds of 3 by 4 by 0 have a diagonal of 5 and
    // give 7.5.
    mView->SetBaseDistance(1.5f * (bounds.max - bounds.min).GetLength());
    mView->SetTarget((bounds.min + bounds.max) * 0.5f + origin);
    mView->RenderToTexture();
  }
  mScene.Hide();
}
