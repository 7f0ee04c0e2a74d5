/*
 * Turns left drags into moves of a box that belongs to someone else. The press sets an anchor on a
 * horizontal plane, each move shifts the box and carries the anchor along, and the release calls
 * the callback. The base view sees input first.
 */
#include "editor/bridgeeditorview.h"

#include "editor/editorkeys.h"
#include "tools/xevent.h"
#include "world/geometry/orientedbox.h"

BridgeEditorView::BridgeEditorView(const XRect& rect) : PreviewView(rect, "View", kTextureFile) {}

bool BridgeEditorView::OnInput(const XEvent& event) {
  if (PreviewView::OnInput(event)) return true;
  if (mBox == nullptr) return false;
  const float x = event.GetFloat() - mRect.x, y = event.GetFloat2() - mRect.y;
  switch (event.type) {
    case XIN_LEFT_DOWN: {
      VisVector_cl point;
      if (PointOnHorizontalPlane(x, y, point)) {
        mAnchor = point;
        mDragging = true;
      }
      return true;
    }
    case XIN_MOUSE_MOVE: {
      VisVector_cl point;
      // If the mouse misses the plane, the anchor stays and the next hit covers the whole
      // distance.
      if (!mDragging || !PointOnHorizontalPlane(x, y, point)) return true;
      const float dx = (point.x - mAnchor.x) * kDragScale, dy = (point.y - mAnchor.y) * kDragScale;
      const VisVector_cl move = editorkeys::AltDown() ? VisVector_cl(0.0f, 0.0f, dy) : VisVector_cl(dx, dy, 0.0f);
      mBox->SetCentre(mBox->mCentre + move);
      mAnchor = point;
      return true;
    }
    case XIN_LEFT_UP:
      mDragging = false;
      if (mOnDragEnd) mOnDragEnd();
      return true;
    default: return false;
  }
}
