/*
 * Wraps a target control in a frame that the mouse or the arrow keys can move and that the mouse
 * can resize by its grips. The frame's rectangle leads: SetTarget takes it once from the target,
 * and from then on UpdateLayout gives the target the frame less its margin. A press picks the drag
 * mode, later moves apply the table row for that mode to the distance since the last event, and a
 * release ends the drag and frees the cursor.
 */
#include "tools/xselectionframe.h"

#include "tools/xgui.h"
#include "tools/xmousestate.h"
#include "tools/xskin.h"

namespace {

constexpr int kFrameKeyLeft = 37, kFrameKeyUp = 38, kFrameKeyRight = 39, kFrameKeyDown = 40;

// Per grip: which axis the cursor keeps (1 x locked, 2 y locked).
constexpr int kGripLock[XSelectionFrame::kGripCount] = {0, 1, 0, 2, 2, 0, 1, 0};

// The change of x, y, width and height per unit of mouse motion, by drag mode.
struct FrameChange {
  float x, y, w, h;  // factors of dx (x, w) and dy (y, h)
};
// A grip on the left or top moves the corner and takes the same amount off the size, so the
// opposite edge stays put: with {1, 1, -1, -1}, a drag of 5 and 3 turns 100 x 50 at 10, 10 into 95
// x 47 at 15, 13.
constexpr FrameChange kFrameChanges[10] = {
    {0, 0, 0, 0},   {1, 1, 0, 0},  {1, 1, -1, -1}, {0, 1, 0, -1}, {0, 1, 1, -1},
    {1, 0, -1, 0},  {0, 0, 1, 0},  {1, 0, -1, 1},  {0, 0, 0, 1},  {0, 0, 1, 1},
};

}  // namespace

XSelectionFrame::XSelectionFrame(const XRect& rect) : XControl(rect, "") {}

void XSelectionFrame::UpdateLayout() {
  XControl::UpdateLayout();
  if (mTarget != nullptr)
    mTarget->SetRect(XRect(mRect.x + kMargin, mRect.y + kMargin, mRect.w - 2.0f * kMargin, mRect.h - 2.0f * kMargin));
}

void XSelectionFrame::SetTarget(XControl* target) {
  mTarget = target;
  if (target == nullptr) return;
  const XRect r = target->GetRect();
  mRect = XRect(r.x - kMargin, r.y - kMargin, r.w + 2.0f * kMargin, r.h + 2.0f * kMargin);
  UpdateLayout();
}

XRect XSelectionFrame::GetGrip(int index) const {
  const float x = mRect.x, y = mRect.y, w = mRect.w, h = mRect.h, g = kGripSize;
  // Grips run row by row, 0 to 2 at the top, 3 and 4 at the sides, 5 to 7 below; kGripLock follows
  // the same order.
  switch (index) {
    case 0: return XRect(x, y, g, g);
    case 1: return XRect(x + w / 2.0f - 3.0f, y, g, g);
    case 2: return XRect(x + w - g, y, g, g);
    case 3: return XRect(x, y + h / 2.0f - 3.0f, g, g);
    case 4: return XRect(x + w - g, y + h / 2.0f - 3.0f, g, g);
    case 5: return XRect(x, y + h - g, g, g);
    case 6: return XRect(x + w / 2.0f - 3.0f, y + h - g, g, g);
    case 7: return XRect(x + w - g, y + h - g, g, g);
    default: return XRect();
  }
}

void XSelectionFrame::Draw() {
  if (mTarget != nullptr) mTarget->Draw();
  if (!mFocused) return;
  if (XSkin* skin = XGUI::GetSkin())
    for (int i = 0; i < kGripCount; ++i) skin->FillRect(GetGrip(i), 0xff000000u);
}

XControl* XSelectionFrame::HitTest(float x, float y) {
  if (mTarget != nullptr) {
    XControl* hit = mTarget->HitTest(x, y);
    // A hit on the target itself counts as the frame, so only the controls inside the target are
    // reached through it.
    if (hit != nullptr && hit != mTarget) return hit;
  }
  return mRect.Contains(x, y) ? this : nullptr;
}

void XSelectionFrame::DragTo(float x, float y) {
  const FrameChange& c = kFrameChanges[mDragMode];
  const float dx = x - mLastX, dy = y - mLastY;
  MoveBy(c.x * dx, c.y * dy);
  float w = mRect.w + c.w * dx, h = mRect.h + c.h * dy;
  if (w < kGripSize) w = kGripSize;
  if (h < kGripSize) h = kGripSize;
  if (w != mRect.w || h != mRect.h) SetSize(w, h);
}

bool XSelectionFrame::HandleEvent(const XEvent& event) {
  XMouseState* mouse = XGUI::GetMouseState();
  const float x = event.GetFloat(), y = event.GetFloat2();
  switch (event.type) {
    case XIN_LEFT_DOWN: {
      mDragMode = kNoDrag;
      for (int i = 0; i < kGripCount && mDragMode == kNoDrag; ++i)
        if (GetGrip(i).Contains(x, y)) {
          mDragMode = kFirstGrip + i;
          if (mouse != nullptr) {
            mouse->LockX(kGripLock[i] == 1);
            mouse->LockY(kGripLock[i] == 2);
          }
        }
      if (mDragMode == kNoDrag) {
        if (!mRect.Contains(x, y)) return false;
        if (mTarget != nullptr) {
          XControl* hit = mTarget->HitTest(x, y);
          // The press goes to the inner control and no drag starts, so later moves are refused
          // here.
          if (hit != nullptr && hit != mTarget) return hit->HandleEvent(event);
        }
        mDragMode = kMove;
        NotifyInts(XEV_CLICK, 0, 0);
      }
      mLastX = x;
      mLastY = y;
      return true;
    }
    case XIN_LEFT_UP:
      mDragMode = kNoDrag;
      if (mouse != nullptr) {
        mouse->LockX(false);
        mouse->LockY(false);
      }
      return true;
    // Enter and leave count as motion too, so a drag goes on when the cursor crosses the frame's
    // edge.
    case XIN_MOUSE_ENTER:
    case XIN_MOUSE_LEAVE:
    case XIN_MOUSE_MOVE:
      if (mDragMode == kNoDrag) return false;
      if (mouse != nullptr && mouse->IsButtonDown(0)) DragTo(x, y);
      // The position is kept up even without the button, so that the next step is measured from
      // here and doesn't jump.
      mLastX = x;
      mLastY = y;
      return true;
    case XIN_KEY_DOWN:
      switch (event.GetInt()) {
        case kFrameKeyLeft: MoveBy(-1.0f, 0.0f); return true;
        case kFrameKeyUp: MoveBy(0.0f, -1.0f); return true;
        case kFrameKeyRight: MoveBy(1.0f, 0.0f); return true;
        case kFrameKeyDown: MoveBy(0.0f, 1.0f); return true;
        default: return false;
      }
    default: return false;
  }
}
