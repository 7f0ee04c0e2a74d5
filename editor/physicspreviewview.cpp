/*
 * Turns mouse input over the preview into changes of the owner's current geom. The base view sees
 * each event first, and what it consumes never reaches the geom. A button press sets the owner's
 * anchor; each later move with that button held reads a value, lets the owner drag it and writes
 * it back, then pushes the records into the geoms and updates the controls.
 */
#include "editor/physicspreviewview.h"

#include "editor/editorkeys.h"
#include "editor/physicseditor.h"
#include "input/inputmanager.h"
#include "tools/xevent.h"

PhysicsPreviewView::PhysicsPreviewView(const XRect& rect, PhysicsEditor* owner)
    : PreviewView(rect, "", kTextureFile), mOwner(owner) {}

VisVector_cl PhysicsPreviewView::RotationAxis() {
  if (editorkeys::ShiftDown()) return VisVector_cl(1.0f, 0.0f, 0.0f);
  if (editorkeys::ControlDown()) return VisVector_cl(0.0f, 1.0f, 0.0f);
  return VisVector_cl(0.0f, 0.0f, 1.0f);
}

void PhysicsPreviewView::FrameAndRender(float diagonal, const VisVector_cl& centre) {
  if (!IsVisible()) return;
  SetBaseDistance(1.5f * diagonal);
  SetTarget(centre);
  RenderToTexture();
}

bool PhysicsPreviewView::OnInput(const XEvent& event) {
  if (PreviewView::OnInput(event)) return true;
  if (mOwner == nullptr) return false;
  // The owner expects coordinates relative to the view's corner: an event at x 130 in a view
  // starting at 100 gives 30.
  const float x = event.GetFloat() - mRect.x, y = event.GetFloat2() - mRect.y;
  switch (event.type) {
    case XIN_LEFT_DOWN: mOwner->BeginDrag(x, y); return true;
    case XIN_RIGHT_DOWN: mOwner->BeginRotate(x, y, RotationAxis()); return true;
    case XIN_MOUSE_MOVE:
      if ((GetButtons() & kLeft) != 0) {
        const bool space = InputManager::GetExisting() != nullptr && InputManager::GetExisting()->IsKeyDown(0x20);
        if (editorkeys::AltDown()) {
          VisVector_cl v = mOwner->GetGeomPosition();
          mOwner->DragVector(x, y, v, 4);
          mOwner->SetGeomPosition(v);
        } else if (space || editorkeys::ShiftDown() || editorkeys::LeftControlDown()) {
          VisVector_cl v = mOwner->GetGeomSize();
          // Space wins over Shift, and Shift over left Ctrl; the mask lets one axis change.
          mOwner->DragVector(x, y, v, space ? 4 : editorkeys::ShiftDown() ? 1 : 2);
          mOwner->SetGeomSize(v);
        } else {
          VisVector_cl v = mOwner->GetGeomPosition();
          mOwner->DragVector(x, y, v, 3);
          mOwner->SetGeomPosition(v);
        }
      } else if ((GetButtons() & kRight) != 0) {
        mOwner->DragRotate(x, y, RotationAxis());
      } else {
        // Without a button nothing has changed, so the apply and refresh below are skipped.
        return true;
      }
      mOwner->ApplyRecords();
      mOwner->RefreshControls();
      return true;
    case XIN_LEFT_UP:
    case XIN_RIGHT_UP: return true;
    default: return false;
  }
}
