/*
 * Turns mouse and hotkey input into clicks and timed repeats. HandleEvent keeps the press state
 * and Draw sends the repeats through RunRepeat, so a held button repeats only while it is being
 * drawn. mArmed remembers that a press began here, while mPressed drops when the pointer leaves.
 * The listener's answer to a repeat sets the next wait and decides whether the release still
 * counts as a click.
 */
#include "tools/xbutton.h"

#include "tools/xbuttonlook.h"
#include "tools/xgui.h"
#include "tools/xmousestate.h"

XButton::XButton() {
  mColour = GetStyleEntry(kStyleButton);
  mTextColour = GetStyleEntry(kStyleButtonText);
  UpdateLayout();
}

XButton::XButton(const XRect& rect, const char* caption) : XControl(rect, caption) {
  mColour = GetStyleEntry(kStyleButton);
  mTextColour = GetStyleEntry(kStyleButtonText);
  UpdateLayout();
}

void XButton::UpdateLayout() { mClientRect = XRect(mRect.x + 2.0f, mRect.y + 2.0f, mRect.w - 4.0f, mRect.h - 4.0f); }

void XButton::RunRepeat() {
  if (mPressed == 0) return;
  // The frame that handled the press only draws it: however long that frame took, a repeat
  // needs the button still held in a later frame.
  if (!mPressDrawn) {
    mPressDrawn = true;
    return;
  }
  const uint32_t now = XGUI::GetTickCount();
  const uint32_t wait = static_cast<uint32_t>(mRepeatAccepted ? mInterval : mFirstDelay);
  // The unsigned difference stays right when the tick counter wraps: from 0xfffffff0 to 0x10 is
  // 32.
  if (now - mLastRepeat <= wait) return;
  // The next wait counts from this moment, so a slow frame yields one repeat and not a burst.
  mLastRepeat = now;
  mRepeatAccepted = NotifyInts(XEV_VALUE_CHANGED, static_cast<int>(now - mPressTime), 0);
}

void XButton::Draw() {
  // Runs before the state is read, so this frame already shows what the listener changed.
  RunRepeat();
  const bool down = mPressed != 0;
  xbuttonlook::DrawFace(mRect, mColour, down, false);
  xbuttonlook::DrawCaption(mRect, GetShownCaption().Text(), GetFont(),
                           mActive ? mTextColour : WithAlpha(mTextColour, 0x40), down);
}

bool XButton::HandleEvent(const XEvent& event) {
  switch (event.type) {
    case XIN_LEFT_DOWN:
      mPressed = 1;
      mArmed = true;
      mPressTime = mLastRepeat = XGUI::GetTickCount();
      mRepeatAccepted = false;
      mPressDrawn = false;
      return true;
    case XIN_LEFT_UP: {
      // Worked out before the flags are cleared. A release after the pointer moved off finds
      // mPressed at 0 and sends nothing.
      const bool click = mPressed != 0 && !mRepeatAccepted;
      mPressed = 0;
      mArmed = false;
      mRepeatAccepted = false;
      if (click) NotifyFloats(XEV_CLICK, event.GetFloat(), event.GetFloat2());
      return true;
    }
    case XIN_MOUSE_MOVE:
      if (mRect.Contains(event.GetFloat(), event.GetFloat2())) {
        // Coming back over the button presses it again; mPressTime still counts from the first
        // press.
        if (mArmed && mPressed == 0) mPressed = 1;
      } else if (mPressed != 0) {
        mPressed = 0;
      }
      return true;
    case XIN_MOUSE_LEAVE: mPressed = 0; return true;
    case XIN_MOUSE_ENTER: {
      XMouseState* mouse = XGUI::GetMouseState();
      // If the mouse button was let go outside, no release arrived here, so the arming ends now.
      if (mArmed && mouse != nullptr && mouse->IsButtonDown(0))
        mPressed = 1;
      else
        mArmed = false;
      return true;
    }
    case XIN_HOTKEY:
      if (MatchesHotkey(event) && IsShown()) {
        NotifyFloats(XEV_CLICK, 0.0f, 0.0f);
        return true;
      }
      return false;
    default: return false;
  }
}
