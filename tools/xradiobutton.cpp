/*
 * A left press checks the button and a second press leaves it checked, since nothing here clears
 * mChecked; a hotkey goes through ClickForHotkey instead.
 */
#include "tools/xradiobutton.h"

#include "tools/xgui.h"
#include "tools/xskin.h"

XRadioButton::XRadioButton(const XRect& rect, const char* caption) : XCheckBox(rect, caption) {}

void XRadioButton::Draw() {
  if (XSkin* skin = XGUI::GetSkin()) skin->DrawRadio(mRect.x, mRect.y, mChecked == 1, GlyphColour());
  DrawCaption();
}

bool XRadioButton::HandleEvent(const XEvent& event) {
  if (event.type == XIN_LEFT_DOWN) {
    mChecked = 1;
    return true;
  }
  if (event.type == XIN_HOTKEY) return ClickForHotkey(event);
  return false;
}
