/*
 * Flips its down value on a left press and then sends the click, so a listener reads the new
 * value; a hotkey asks the desktop for a simulated click instead of flipping it here.
 */
#include "tools/xtogglebutton.h"

#include "tools/xbuttonlook.h"
#include "tools/xdesktop.h"
#include "tools/xgui.h"

XToggleButton::XToggleButton(const XRect& rect, const char* caption) : XControl(rect, caption) {
  mColour = GetStyleEntry(kStyleToggleButton);
  mTextColour = GetStyleEntry(kStyleToggleButtonText);
  UpdateLayout();
}

void XToggleButton::UpdateLayout() {
  mClientRect = XRect(mRect.x + 2.0f, mRect.y + 2.0f, mRect.w - 4.0f, mRect.h - 4.0f);
}

void XToggleButton::Draw() {
  const bool down = mDown == 1;
  xbuttonlook::DrawFace(mRect, mColour, down, true);
  xbuttonlook::DrawCaption(mRect, GetShownCaption().Text(), down ? GetBoldFont() : GetFont(),
                           mActive ? mTextColour : WithAlpha(mTextColour, 0x40), down);
}

bool XToggleButton::HandleEvent(const XEvent& event) {
  if (event.type == XIN_LEFT_DOWN) {
    // Only 1 counts as down: another value given to SetDown is drawn as up, and a press turns it
    // into 1.
    mDown = mDown == 1 ? 0 : 1;
    NotifyFloats(XEV_CLICK, event.GetFloat(), event.GetFloat2());
    return true;
  }
  if (event.type == XIN_HOTKEY && MatchesHotkey(event) && IsShown()) {
    if (XDesktop* desktop = XGUI::GetDesktop())
      desktop->SimulateClick(static_cast<int>(mClientRect.x + 2.0f), static_cast<int>(mClientRect.y + 2.0f));
    return true;
  }
  return false;
}
