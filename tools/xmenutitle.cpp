#include "tools/xmenutitle.h"

#include "tools/xdesktop.h"
#include "tools/xfont.h"
#include "tools/xgui.h"
#include "tools/xmenupopup.h"

namespace {

// The focus to come back to when the menus close: the press that opens a menu has just brought
// the title itself to the front, so the focus before it is the one to keep.
void RememberFocusForMenu(XDesktop* desktop, XControl* title) {
  if (desktop->GetSavedFocus() != nullptr) return;
  desktop->SaveFocus();
  if (desktop->GetSavedFocus() == title) desktop->SetSavedFocus(desktop->GetPreviousFocus());
}

}  // namespace

XMenuTitle::XMenuTitle(const char* caption) : XMenuItem("") {
  mTitle = true;
  XMenuTitle::SetCaption(caption);
}

void XMenuTitle::SetCaption(const char* text) {
  XControl::SetCaption(text);
  mSeparator = false;
  Measure();
}

void XMenuTitle::Measure() {
  XFont* bold = GetBoldFont();
  mRect.w = (bold != nullptr ? bold->TextWidth(GetShownCaption().Text()) : 0.0f) + 20.0f;
  mRect.h = LineHeight(bold) + 3.0f;
  UpdateLayout();
}

bool XMenuTitle::HandleEvent(const XEvent& event) {
  XDesktop* desktop = XGUI::GetDesktop();
  switch (event.type) {
    case XIN_MOUSE_ENTER: {
      if (mHighlight != kNormal) return false;
      XControl* open = desktop != nullptr ? desktop->GetPopup() : nullptr;
      if (open != nullptr && mSubmenu != nullptr && open != mSubmenu && open->GetParent() == mParent) {
        desktop->OpenPopup(mSubmenu);
        mHighlight = kSubmenuOpen;
        RememberFocusForMenu(desktop, this);
        desktop->SetFocus(mSubmenu);
      } else {
        mHighlight = kHovered;
      }
      return true;
    }
    case XIN_LEFT_DOWN:
      if (mSubmenu == nullptr || desktop == nullptr) return false;
      desktop->OpenPopup(mSubmenu);
      RememberFocusForMenu(desktop, this);
      desktop->SetFocus(mSubmenu);
      return true;
    case XIN_HOTKEY:
      if (!MatchesHotkey(event)) return HandleItemEvent(event);  // on into its menu
      if (IsShown() && desktop != nullptr) {
        ClickAtClient();
        RememberFocusForMenu(desktop, this);
      }
      return true;
    default: return HandleItemEvent(event);
  }
}
