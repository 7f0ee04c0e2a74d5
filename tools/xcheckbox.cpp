/*
 * Keeps, draws and flips a check mark whose control is as wide as its caption. Both constructors
 * and SetCaption end in FitToCaption, so the size follows the text. A hotkey does not flip the
 * state itself but asks the desktop for a click.
 */
#include "tools/xcheckbox.h"

#include "tools/xdesktop.h"
#include "tools/xfont.h"
#include "tools/xgui.h"
#include "tools/xskin.h"

XCheckBox::XCheckBox() {
  mColour = GetStyleEntry(kStyleCheckBox);
  mTextColour = GetStyleEntry(kStyleCheckBoxText);
  FitToCaption();
}

XCheckBox::XCheckBox(const XRect& rect, const char* caption) : XControl(rect, caption) {
  mColour = GetStyleEntry(kStyleCheckBox);
  mTextColour = GetStyleEntry(kStyleCheckBoxText);
  FitToCaption();
}

// Replaces the size given to the constructor; its position remains. A caption 60 wide gives a
// width of 80, and without a font the text counts as 0 wide.
void XCheckBox::FitToCaption() {
  XFont* font = GetFont();
  mRect.w = (font != nullptr ? font->TextWidth(GetShownCaption().Text()) : 0.0f) + 20.0f;
  mRect.h = LineHeight(font) + 2.0f;
  UpdateLayout();
}

void XCheckBox::SetCaption(const char* text) {
  XControl::SetCaption(text);
  FitToCaption();
}

void XCheckBox::DrawCaption() {
  XFont* font = GetFont();
  if (font == nullptr) return;
  font->SetColor(mActive ? mTextColour : WithAlpha(mTextColour, 0x80));
  font->Draw(mRect.x + 18.0f, mRect.y - 1.0f, GetShownCaption().Text());
}

bool XCheckBox::ClickForHotkey(const XEvent& event) {
  if (!MatchesHotkey(event) || !IsShown()) return false;
  if (XDesktop* desktop = XGUI::GetDesktop())
    desktop->SimulateClick(static_cast<int>(mClientRect.x + 2.0f), static_cast<int>(mClientRect.y + 2.0f));
  // The key counts as used even if there is no desktop to click on.
  return true;
}

void XCheckBox::Draw() {
  // Just the state 1 draws the mark; any other value that SetState stored looks unchecked.
  if (XSkin* skin = XGUI::GetSkin()) skin->DrawCheck(mRect.x, mRect.y, mChecked == 1, GlyphColour());
  DrawCaption();
}

bool XCheckBox::HandleEvent(const XEvent& event) {
  if (event.type == XIN_LEFT_DOWN) {
    // Flipped before the click is sent, so a listener that calls IsChecked reads the new state.
    mChecked = mChecked == 1 ? 0 : 1;
    NotifyFloats(XEV_CLICK, event.GetFloat(), event.GetFloat2());
    return true;
  }
  if (event.type == XIN_HOTKEY) return ClickForHotkey(event);
  return false;
}
