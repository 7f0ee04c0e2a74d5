/*
 * Turns mouse and hotkey events into highlights, open submenus and clicks for one menu entry.
 * Entering an entry closes the submenu a sibling left open in the parent popup, then records and
 * shows its own, if it has one; releasing the button notifies the listener. A change of caption or
 * visibility makes the parent popup arrange its entries again. An entry and its submenu point at
 * each other, but the entry never deletes the submenu.
 */
#include "tools/xmenuitem.h"

#include "baselib/core/colour.h"
#include "tools/xdesktop.h"
#include "tools/xfont.h"
#include "tools/xgui.h"
#include "tools/xmenupopup.h"
#include "tools/xskin.h"

XMenuItem::XMenuItem(const char* caption) : XControl(XRect(0.0f, 0.0f, 100.0f, 16.0f), "") {
  mColour = GetStyleEntry(kStyleMenuItem);
  mTextColour = GetStyleEntry(kStyleMenuText);
  // Names the class's own version, as a subclass's override can't run yet during construction.
  XMenuItem::SetCaption(caption);
}

XMenuItem::~XMenuItem() {
  // The popup may have been given to another entry since; that link must stay.
  if (mSubmenu != nullptr && mSubmenu->GetOwner() == this) mSubmenu->SetOwner(nullptr);
}

XMenuPopup* XMenuItem::ParentPopup() const { return dynamic_cast<XMenuPopup*>(mParent); }

void XMenuItem::UpdateLayout() { mClientRect = XRect(mRect.x + 4.0f, mRect.y + 1.0f, mRect.w - 3.0f, mRect.h - 1.0f); }

void XMenuItem::Show(bool shown) {
  XControl::Show(shown);
  if (XMenuPopup* popup = ParentPopup()) popup->Arrange();
}

void XMenuItem::SetCaption(const char* text) {
  XControl::SetCaption(text);
  if (mCaption == "-") {
    mSeparator = true;
    mRect.w = 100.0f;
    mRect.h = 4.0f;
    mActive = false;
  } else {
    Measure();
  }
  UpdateLayout();
  if (XMenuPopup* popup = ParentPopup()) popup->Arrange();
}

void XMenuItem::Measure() {
  // Separators and image entries get their size in SetCaption; measuring text would overwrite it.
  if (mSeparator || IsIconItem()) return;
  XFont* bold = GetBoldFont();
  mRect.h = LineHeight(bold) + 3.0f;
  // Measured in bold because the highlighted caption is drawn in bold, and hovering doesn't
  // measure again. A caption 50 wide and a hotkey text 40 wide give 120.
  mRect.w = (bold != nullptr ? bold->TextWidth(GetShownCaption().Text()) : 0.0f) + 30.0f;
  if (!mHotkeyText.IsEmpty() && bold != nullptr) mRect.w += bold->TextWidth(mHotkeyText.Text());
  UpdateLayout();
}

void XMenuItem::MoveBy(float dx, float dy) {
  XControl::MoveBy(dx, dy);
  if (mSubmenu == nullptr) return;
  if (mTitle)
    mSubmenu->MoveTo(mRect.x, mRect.y + mRect.h + 1.0f);
  else
    mSubmenu->MoveTo(mRect.x + mRect.w, mRect.y);
}

// Null only drops the pointer held here; the former popup keeps its owner.
void XMenuItem::SetSubmenu(XMenuPopup* submenu) {
  mSubmenu = submenu;
  if (submenu != nullptr) submenu->SetOwner(this);
}

void XMenuItem::Draw() {
  XSkin* skin = XGUI::GetSkin();
  if (skin == nullptr) return;
  if (mSeparator) {
    const uint32_t line = GetStyleEntry(kStyleMenuSeparator);
    skin->DrawLine(mRect.x, mRect.y + 1.0f, mRect.x + mRect.w, mRect.y + 1.0f, DarkenColor(line, 64),
                   LightenColor(line, 64));
    skin->DrawLine(mRect.x, mRect.y + 2.0f, mRect.x + mRect.w, mRect.y + 2.0f, LightenColor(line, 64),
                   DarkenColor(line, 64));
    return;
  }
  const uint32_t text = mActive ? mTextColour : WithAlpha(mTextColour, 0x40);
  XFont* normal = GetFont();
  if (mHighlight == kHovered || mHighlight == kSubmenuOpen) {
    skin->FillGradient(mRect, LightenColor(mColour, 64), DarkenColor(mColour, 96), 1);
    skin->DrawBevel(mRect, LightenColor(mColour, 96), DarkenColor(mColour, 96), 2);
    if (XFont* bold = GetBoldFont()) {
      bold->SetColor(0xffffffffu);
      bold->Draw(mClientRect.x - 1.0f, mClientRect.y - 2.0f, GetShownCaption().Text());
      // The black text goes over a white copy one pixel up and to the left; in the other order the
      // white would cover it.
      bold->SetColor(0xff000000u);
      bold->Draw(mClientRect.x, mClientRect.y - 1.0f, GetShownCaption().Text());
    }
  } else if (normal != nullptr) {
    normal->SetColor(text);
    normal->Draw(mClientRect.x, mClientRect.y - 1.0f, GetShownCaption().Text());
  }
  if (!mHotkeyText.IsEmpty() && normal != nullptr) {
    normal->SetColor(text);
    // The width must be taken with the same flag the text is drawn with, or an "&" in it could
    // shift the right-aligned text.
    const float width = normal->TextWidth(mHotkeyText.Text(), XFont::kLiteralAmpersand);
    normal->Draw(mClientRect.x + mClientRect.w - 4.0f - width, mClientRect.y - 1.0f, mHotkeyText.Text(),
                 XFont::kLiteralAmpersand);
  }
  if (!mTitle && mSubmenu != nullptr)
    skin->DrawArrowRight(mClientRect.x + mClientRect.w - 10.0f, mClientRect.y + 3.0f, text);
}

void XMenuItem::ClickAtClient() {
  if (XDesktop* desktop = XGUI::GetDesktop())
    desktop->SimulateClick(static_cast<int>(mClientRect.x + 2.0f), static_cast<int>(mClientRect.y + 2.0f));
}

bool XMenuItem::HandleItemEvent(const XEvent& event) {
  XMenuPopup* popup = ParentPopup();
  switch (event.type) {
    case XIN_MOUSE_ENTER:
      // An entry already highlighted ignores further enters, so its submenu isn't shown and
      // flipped again.
      if (mSeparator || mHighlight != kNormal) return false;
      if (mSubmenu != nullptr) {
        mHighlight = kSubmenuOpen;
        if (popup != nullptr) {
          XMenuPopup* open = popup->GetChildPopup();
          // The popup records one child at a time, so a sibling's submenu must close before this
          // one takes its place.
          if (open != nullptr && open != mSubmenu) open->Show(false);
          popup->SetChildPopup(mSubmenu);
        }
        mSubmenu->Show(true);
        if (popup != nullptr && popup->OpensLeftwards()) mSubmenu->FlipHorizontally();
      } else {
        mHighlight = kHovered;
        if (popup != nullptr) {
          if (XMenuPopup* open = popup->GetChildPopup()) open->Show(false);
          popup->SetChildPopup(nullptr);
        }
      }
      return true;
    case XIN_MOUSE_LEAVE:
      if (mSeparator) return false;
      // The highlight stays while the submenu is open, so the pointer can move into it; this
      // method doesn't reset that state.
      if (mHighlight == kSubmenuOpen) return true;
      if (mHighlight == kHovered) {
        mHighlight = kNormal;
        if (mSubmenu != nullptr) mSubmenu->Show(false);
        return true;
      }
      return false;
    case XIN_LEFT_UP:
      if (mSeparator) return false;
      NotifyFloats(XEV_CLICK, 0.0f, 0.0f);
      return true;
    case XIN_HOTKEY:
      if (MatchesHotkey(event)) {
        // An entry that isn't shown has no place to click, so its hotkey notifies the listener
        // directly and works while the menu is closed.
        if (IsShown())
          ClickAtClient();
        else
          NotifyFloats(XEV_CLICK, 0.0f, 0.0f);
        return true;
      }
      return mSubmenu != nullptr && mSubmenu->HandleEvent(event);
    default: return false;
  }
}

bool XMenuItem::HandleEvent(const XEvent& event) { return HandleItemEvent(event); }
