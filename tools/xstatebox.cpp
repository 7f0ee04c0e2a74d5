/*
 * Keeps the state between 0 and the last one and maps it to a glyph character that the skin draws;
 * a press advances it before the click is reported, so a listener reads the new state.
 */
#include "tools/xstatebox.h"

#include "tools/xgui.h"
#include "tools/xskin.h"

XStateBox::XStateBox(const XRect& rect, const char* caption) : XCheckBox(rect, caption) {
  mColour = GetStyleEntry(kStyleStateBox);
  mTextColour = GetStyleEntry(kStyleStateBoxText);
}

char XStateBox::GlyphOf(int state) {
  if (state <= 0) return ' ';
  if (state == 1) return '.';
  if (state == 2) return '+';
  // State 3 gives 97, 'a', and the highest state, 25, gives 119, 'w'.
  return static_cast<char>(state + 94);
}

void XStateBox::SetState(int state) {
  if (state >= 0) mState = state;
  if (mState > mStateCount - 1) mState = mStateCount - 1;
}

int XStateBox::NextState() {
  ++mState;
  if (mState >= mStateCount) mState = 0;
  return mState;
}

int XStateBox::SetStateCount(int count) {
  if (count > 2) mStateCount = count;
  if (mStateCount > kMaxStates) mStateCount = kMaxStates;
  // -1 sets nothing but still applies the limit: with state 7, a new count of 4 leaves state 3.
  SetState(-1);
  return mStateCount;
}

void XStateBox::Draw() {
  if (XSkin* skin = XGUI::GetSkin()) skin->DrawStateGlyph(mRect.x, mRect.y, GlyphColour(), GlyphOf(mState));
  DrawCaption();
}

bool XStateBox::HandleEvent(const XEvent& event) {
  if (event.type == XIN_LEFT_DOWN) {
    NextState();
    NotifyFloats(XEV_CLICK, event.GetFloat(), event.GetFloat2());
    return true;
  }
  if (event.type == XIN_HOTKEY) return ClickForHotkey(event);
  return false;
}
