/*
 * Keeps the menus and their titles in parallel slots: the title of mMenus[i] is mChildren[i], and
 * an emptied slot stays empty until AddMenu fills it, so loops over either must expect nulls.
 * Taking a parent, or a resize of that parent, refits the bar and lines up the titles again.
 * Hotkeys are offered to the titles one by one, while Left and Right are turned into mouse leave
 * and enter events for them.
 */
#include "tools/xmenubar.h"

#include <new>

#include "app/stringsmetalist.h"
#include "baselib/core/colour.h"
#include "tools/xdesktop.h"
#include "tools/xfont.h"
#include "tools/xgui.h"
#include "tools/xmenupopup.h"
#include "tools/xmenutitle.h"
#include "tools/xskin.h"

namespace {

constexpr int kBarKeyLeft = 37, kBarKeyRight = 39;

}  // namespace

XMenuBar::XMenuBar() : XContainer(XRect(0.0f, 0.0f, 100.0f, 20.0f), "_XMenuBar_") {
  mColour = GetStyleEntry(kStyleMenuBar);
  mTextColour = 0xff000000u;
}

XMenuBar::~XMenuBar() {
  for (int i = 0; i < kMaxMenus; ++i) {
    XMenuPopup* menu = mMenus[i];
    mMenus[i] = nullptr;
    if (menu == nullptr) continue;
    // The title outlives its menu here, and its destructor asks the submenu for its owner, so the
    // pointer must go before the menu is deleted.
    if (auto* title = dynamic_cast<XMenuItem*>(mChildren[static_cast<size_t>(i)])) title->SetSubmenu(nullptr);
    menu->SetParent(nullptr);
    delete menu;
  }
}

// Counts the filled slots and is no bound for GetMenu: with slot 0 of three emptied, the result is
// 2 but the menus sit at 1 and 2.
int XMenuBar::GetMenuCount() const {
  int n = 0;
  for (XMenuPopup* menu : mMenus)
    if (menu != nullptr) ++n;
  return n;
}

void XMenuBar::Fit() {
  if (mParent == nullptr) return;
  const XRect client = mParent->GetClientRect();
  XControl::SetRect(XRect(0.0f, 0.0f, client.w, LineHeight(GetBoldFont()) + 6.0f));
  ArrangeTitles();
}

void XMenuBar::OnParentResized() { Fit(); }

void XMenuBar::SetParent(XContainer* parent) {
  XContainer::SetParent(parent);
  Fit();
}

void XMenuBar::Show(bool shown) {
  XContainer::Show(shown);
  if (!mVisible)
    if (XDesktop* desktop = XGUI::GetDesktop())
      for (XMenuPopup* menu : mMenus)
        if (menu != nullptr) desktop->ForgetControl(menu);
}

void XMenuBar::ArrangeTitles() {
  // Widths of 50 and 60 put the titles at 2 and 52 and leave mNextTitleX at 112; empty slots take
  // no room.
  float x = 2.0f;
  for (int i = 0; i < kMaxMenus && i < static_cast<int>(mChildren.size()); ++i) {
    XControl* title = mChildren[static_cast<size_t>(i)];
    if (title == nullptr) continue;
    title->MoveTo(mRect.x + x, mRect.y + 2.0f);
    x += title->GetRect().w;
  }
  mNextTitleX = x;
}

void XMenuBar::SetListener(XListener* listener) {
  XContainer::SetListener(listener);
  for (XMenuPopup* menu : mMenus)
    if (menu != nullptr && menu->GetListener() == nullptr) menu->SetListener(listener);
}

// Unlinks the popup without deleting it, so it is the caller's again; the title made for it is
// deleted. The test for null keeps a null popup from matching the empty slots.
void XMenuBar::RemoveMenu(XMenuPopup* popup) {
  for (int i = 0; i < kMaxMenus; ++i) {
    if (mMenus[i] != popup || popup == nullptr) continue;
    mMenus[i] = nullptr;
    if (XDesktop* desktop = XGUI::GetDesktop())
      if (desktop->GetPopup() == popup) desktop->ClosePopup(popup);
    popup->SetParent(nullptr);
    popup->SetOwner(nullptr);
    XControl* title = static_cast<size_t>(i) < mChildren.size() ? mChildren[static_cast<size_t>(i)] : nullptr;
    if (title != nullptr) {
      mChildren[static_cast<size_t>(i)] = nullptr;
      title->SetParent(nullptr);
      delete title;
    }
  }
  ArrangeTitles();
}

// Returns the popup even when all the slots are taken, so the result doesn't tell whether it was
// added.
XMenuPopup* XMenuBar::AddMenu(XMenuPopup* popup) {
  if (popup == nullptr) return nullptr;
  int index = -1;
  for (int i = 0; i < kMaxMenus; ++i)
    if (mMenus[i] == nullptr) {
      index = i;
      break;
    }
  if (index < 0) return popup;
  mMenus[index] = popup;
  if (popup->GetListener() == nullptr) popup->SetListener(mListener);
  popup->SetParent(this);
  auto* title = new (std::nothrow) XMenuTitle(popup->GetCaption().Text());
  if (title == nullptr) return popup;
  title->SetParent(this);
  title->MoveTo(mRect.x + mNextTitleX, mRect.y + 2.0f);
  title->SetAccelKey(0);
  title->SetHotkeyCode(popup->GetAccelKey() != 0 ? (popup->GetAccelKey() | XHK_ALT) : 0);
  mChildren[static_cast<size_t>(index)] = title;
  title->SetSubmenu(popup);
  popup->MoveTo(mRect.x + mNextTitleX, mRect.y + mRect.h + 2.0f);
  mNextTitleX += title->GetRect().w;
  return popup;
}

void XMenuBar::Draw() {
  XSkin* skin = XGUI::GetSkin();
  if (skin == nullptr) return;
  // The titles made before the string tables were loaded take their shown widths.
  if (mMeasuredRevision != StringsMetaList::GetRevision()) {
    // Storing the revision keeps this from running at each draw; a new width shifts the titles
    // after it, hence the new arrangement.
    mMeasuredRevision = StringsMetaList::GetRevision();
    for (XControl* child : mChildren)
      if (auto* title = dynamic_cast<XMenuItem*>(child)) title->Measure();
    ArrangeTitles();
  }
  skin->FillGradient(mRect, DarkenColor(mColour, 64), LightenColor(mColour, 64), 1);
  skin->DrawBevel(mRect, LightenColor(mColour, 64), DarkenColor(mColour, 64), 2);
  if (XFont* font = GetFont(); font != nullptr && !mRightText.IsEmpty()) {
    font->SetColor(0xff000000u);
    font->Draw(mRect.x + mRect.w - 10.0f - font->TextWidth(mRightText.Text()), mRect.y + 2.0f, mRightText.Text());
  }
  DrawChildren();
}

bool XMenuBar::HandleEvent(const XEvent& event) {
  // Hotkeys come before the IsShown test, so a hidden bar still offers them to its titles.
  if (event.type == XIN_HOTKEY) {
    for (XControl* title : mChildren)
      if (title != nullptr && title->HandleEvent(event)) return true;
    return false;
  }
  if (event.type != XIN_KEY_DOWN || !IsShown()) return false;
  const int key = event.GetInt();
  if (key != kBarKeyLeft && key != kBarKeyRight) return false;
  const int count = kMaxMenus;
  int n = -1;
  for (int i = 0; i < count; ++i)
    if (auto* title = dynamic_cast<XMenuItem*>(mChildren[static_cast<size_t>(i)]);
        title != nullptr && title->GetHighlight() > 0) {
      n = i;
      break;
    }
  const int step = key == kBarKeyRight ? 1 : -1;
  int next = -1;
  for (int tries = 1; tries <= count; ++tries) {
    // With no title highlighted the start is -1 going right and 0 going left, so the first try is
    // slot 0 or slot 31. The remainder of a negative number is not positive in C++, hence the
    // added count: going left from slot 0, -1 becomes 31. With a title highlighted, the last try
    // is its own slot.
    const int i = (((n < 0 ? (step > 0 ? -1 : 0) : n) + step * tries) % count + count) % count;
    auto* title = dynamic_cast<XMenuItem*>(mChildren[static_cast<size_t>(i)]);
    if (title != nullptr && title->IsActive() && !title->IsSeparator()) {
      next = i;
      break;
    }
  }
  if (next < 0) return true;  // nothing to stop on
  if (n >= 0) mChildren[static_cast<size_t>(n)]->HandleEvent(XEvent::Floats(XIN_MOUSE_LEAVE, this, 0.0f, 0.0f));
  auto* title = dynamic_cast<XMenuItem*>(mChildren[static_cast<size_t>(next)]);
  title->HandleEvent(XEvent::Floats(XIN_MOUSE_ENTER, this, 0.0f, 0.0f));
  if (XMenuPopup* menu = title->GetSubmenu())
    if (XDesktop* desktop = XGUI::GetDesktop()) desktop->SetFocus(menu);
  return true;
}
