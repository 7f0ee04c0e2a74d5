/*
 * Stacks a menu's items in one box, sizes the box to them, finds it a place on the desktop and
 * walks it by key. An added item goes through PutItem, which gives it a slot and calls Arrange;
 * Show then fits the finished box to the desktop, and hiding puts it back. Popups form a chain:
 * mOwner is the item that opens this one, mChildPopup the popup open below it, and hiding and
 * classifying follow the chain downwards. mChildren can hold null slots, so loops over it must
 * allow for them.
 */
#include "tools/xmenupopup.h"

#include <new>

#include "app/stringsmetalist.h"
#include "baselib/core/colour.h"
#include "tools/xdesktop.h"
#include "tools/xgui.h"
#include "tools/xmenuiconitem.h"
#include "tools/xmenuitem.h"
#include "tools/xskin.h"

namespace {

constexpr int kKeyReturn = 13, kMenuKeyLeft = 37, kKeyUp = 38, kMenuKeyRight = 39, kKeyDown = 40;

}  // namespace

XMenuPopup::XMenuPopup(const char* caption) : XContainer(XRect(0.0f, 0.0f, 100.0f, 4.0f), caption) {
  mColour = GetStyleEntry(kStyleMenuPopup);
  mTextColour = GetStyleEntry(kStyleMenuText);
  mVisible = false;
  UpdateLayout();
}

// Deletes a submenu only while this popup is its parent, which AddSubmenu arranges; a submenu with
// another parent is left alone. Both links are cut before the delete, so the submenu's own
// destructor finds nothing to clear in its owner.
XMenuPopup::~XMenuPopup() {
  for (XControl* child : mChildren) {
    auto* item = dynamic_cast<XMenuItem*>(child);
    XMenuPopup* submenu = item != nullptr ? item->GetSubmenu() : nullptr;
    if (submenu == nullptr || submenu->GetParent() != this) continue;
    item->SetSubmenu(nullptr);
    submenu->SetParent(nullptr);
    delete submenu;
  }
  // Here the popup goes first and its owner item lives on, so the item must not keep a pointer to
  // it.
  if (mOwner != nullptr && mOwner->GetSubmenu() == this) mOwner->SetSubmenu(nullptr);
}

// Insets the client area by 3 pixels at each side and 2 above and below: the starting 100 x 4 box
// leaves 94 x 0. It has to run again when mRect changes size, since Arrange lays the items out
// from mClientRect.
void XMenuPopup::UpdateLayout() { mClientRect = XRect(mRect.x + 3.0f, mRect.y + 2.0f, mRect.w - 6.0f, mRect.h - 4.0f); }

// Null for an index out of range as well as for an empty slot, so HandleEvent can pass in the -1
// from HighlightedItem as it is.
XMenuItem* XMenuPopup::GetItem(int index) const {
  if (index < 0 || index >= static_cast<int>(mChildren.size())) return nullptr;
  return dynamic_cast<XMenuItem*>(mChildren[static_cast<size_t>(index)]);
}

// Counts slots, empty ones included: a bound for GetItem, not the number of items.
int XMenuPopup::GetItemCount() const { return static_cast<int>(mChildren.size()); }

XRect XMenuPopup::DesktopRect() const {
  if (XDesktop* desktop = XGUI::GetDesktop()) return desktop->GetRect();
  return XRect(0.0f, 0.0f, static_cast<float>(XGUI::GetScreenWidth()), static_cast<float>(XGUI::GetScreenHeight()));
}

void XMenuPopup::Show(bool shown) {
  // Set before the early return, so showing a visible popup again restarts its fade.
  mShowTime = XGUI::GetTickCount();
  if (shown == mVisible) return;
  if (shown) {
    // Items made before the string tables were loaded take their shown widths.
    if (mMeasuredRevision != StringsMetaList::GetRevision()) {
      mMeasuredRevision = StringsMetaList::GetRevision();
      for (XControl* child : mChildren)
        if (auto* item = dynamic_cast<XMenuItem*>(child)) item->Measure();
      // Arrange reads the widths just measured and FitToScreen needs the final size, so the three
      // steps keep this order.
      Arrange();
    }
    FitToScreen();
    XContainer::Show(true);
    if (mOwner != nullptr) mOwner->SetHighlight(XMenuItem::kSubmenuOpen);
    return;
  }
  XContainer::Show(false);
  // Undoes the flips and pushes, so the next showing tests the fit afresh from the original place.
  RestorePosition();
  for (XControl* child : mChildren)
    if (auto* item = dynamic_cast<XMenuItem*>(child)) item->SetHighlight(XMenuItem::kNormal);
  if (mOwner != nullptr) mOwner->SetHighlight(XMenuItem::kNormal);
  if (mChildPopup != nullptr) {
    XMenuPopup* child = mChildPopup;
    // The link is dropped first; the child then hides its own child in the same way, down to the
    // end of the chain.
    mChildPopup = nullptr;
    child->Show(false);
  }
}

void XMenuPopup::Activate(bool active) {
  XControl::Activate(active);
  if (mOwner != nullptr) mOwner->Activate(active);
}

// Works in two passes, as the common width is known only once the widest visible item is found.
// Items of 60 x 20 and 40 x 20 give a box of 65 x 45 and a client width of 59, which both items
// then take. Hidden items take no room in the stack but still get the width.
void XMenuPopup::Arrange() {
  float y = mClientRect.y, widest = 0.0f, height = 0.0f;
  for (XControl* child : mChildren) {
    if (child == nullptr || !child->IsVisible()) continue;
    const XRect r = child->GetRect();
    child->MoveTo(mClientRect.x, y);
    y += r.h + 1.0f;
    height += r.h + 1.0f;
    if (r.w > widest) widest = r.w;
  }
  mRect.w = widest + 5.0f;
  mRect.h = height + 3.0f;
  UpdateLayout();
  for (XControl* child : mChildren) {
    if (child == nullptr) continue;
    XRect r = child->GetRect();
    r.w = mClientRect.w;
    child->SetRectRaw(r);
    child->UpdateLayout();
  }
}

// Touching the edge still fits: on a desktop from 0 to 600, a popup 100 high fits at 500 but not
// at 501. The flips pass a rectangle to test a place before moving there.
bool XMenuPopup::FitsVertically(const XRect* rect) const {
  const XRect r = rect != nullptr ? *rect : mRect;
  const XRect d = DesktopRect();
  return r.y >= d.y && r.y + r.h <= d.y + d.h;
}

bool XMenuPopup::FitsHorizontally(const XRect* rect) const {
  const XRect r = rect != nullptr ? *rect : mRect;
  const XRect d = DesktopRect();
  return r.x >= d.x && r.x + r.w <= d.x + d.w;
}

// Moves the popup only if it fits at the new place; false leaves it where it was. A popup 100 high
// under a title 18 high moves by -120, over the title. Beside an item, its bottom edge comes to
// where its first item's bottom edge was.
bool XMenuPopup::FlipVertically() {
  if (mOwner == nullptr) return false;
  float distance;
  if (mOwner->IsTitle()) {
    distance = -(mRect.h + mOwner->GetRect().h + 2.0f);
  } else {
    XMenuItem* first = nullptr;
    for (XControl* child : mChildren)
      if ((first = dynamic_cast<XMenuItem*>(child)) != nullptr) break;
    // True although nothing moved, which keeps FitToScreen from pushing an empty popup.
    if (first == nullptr) return true;
    const XRect f = first->GetRect();
    distance = (f.y + f.h) - (mRect.y + mRect.h);
  }
  // The distance is worked out for a popup that opens down; one already flipped takes the same
  // step back.
  if (!mOpensDown) distance = -distance;
  XRect moved = mRect;
  moved.y += distance;
  if (!FitsVertically(&moved)) return false;
  // Only the first move saves the place, so later moves cannot overwrite the one to return to; -1
  // means none is saved.
  if (mSavedY == -1.0f) mSavedY = mRect.y;
  MoveBy(0.0f, distance);
  mOpensDown = !mOpensDown;
  return true;
}

// An item's popup changes sides: with the item at x 100, 60 wide, a popup at 160, 80 wide, moves
// by -140 and ends at the item's left edge. A title's popup lines up with the title's right edge
// instead, which is refused unless it moves the popup left.
bool XMenuPopup::FlipHorizontally() {
  if (mOwner == nullptr) return false;
  const XRect o = mOwner->GetRect();
  float distance;
  if (mOwner->IsTitle()) {
    if (mOpensLeft) {
      distance = o.x - mRect.x;
    } else {
      distance = (o.x + o.w) - (mRect.x + mRect.w);
      if (!(distance < 0.0f)) return false;
    }
  } else {
    distance = mOpensLeft ? (o.x + o.w) - mRect.x : o.x - (mRect.x + mRect.w);
  }
  XRect moved = mRect;
  moved.x += distance;
  if (!FitsHorizontally(&moved)) return false;
  if (mSavedX == -1.0f) mSavedX = mRect.x;
  MoveBy(distance, 0.0f);
  mOpensLeft = !mOpensLeft;
  return true;
}

void XMenuPopup::RestorePosition() {
  mOpensDown = true;
  mOpensLeft = false;
  if (mSavedX != -1.0f || mSavedY != -1.0f)
    MoveTo(mSavedX != -1.0f ? mSavedX : mRect.x, mSavedY != -1.0f ? mSavedY : mRect.y);
  mSavedX = mSavedY = -1.0f;
}

void XMenuPopup::FitToScreen() {
  const XRect d = DesktopRect();
  if (!FitsVertically() && !FlipVertically()) {
    if (mSavedY == -1.0f) mSavedY = mRect.y;
    if (mRect.y < d.y)
      mOpensDown = false;
    else if (mRect.y + mRect.h > d.y + d.h)
      mOpensDown = true;
    // The flag chosen above picks the edge: on a desktop from 0 to 600, a popup at 550, 100 high,
    // is pushed up to 499.
    MoveTo(mRect.x, mOpensDown ? d.y + d.h - 1.0f - mRect.h : d.y + 1.0f);
  }
  if (!FitsHorizontally() && !FlipHorizontally()) {
    if (mSavedX == -1.0f) mSavedX = mRect.x;
    if (mRect.x < d.x)
      mOpensLeft = true;
    else if (mRect.x + mRect.w > d.x + d.w)
      mOpensLeft = false;
    MoveTo(mOpensLeft ? d.x + 1.0f : d.x + d.w - 1.0f - mRect.w, mRect.y);
  }
}

// The add methods end here. A failed allocation arrives as null and is returned as null; an item
// that already has a listener keeps it.
XMenuItem* XMenuPopup::PutItem(XMenuItem* item) {
  if (item == nullptr) return nullptr;
  item->SetParent(this);
  if (item->GetListener() == nullptr) item->SetListener(mListener);
  bool placed = false;
  for (XControl*& slot : mChildren)
    if (slot == nullptr) {
      slot = item;
      placed = true;
      break;
    }
  if (!placed) {
    const size_t first = mChildren.size();
    // Any new slots beyond the first stay null until later items fill them, lowest index first.
    mChildren.resize(first + kSlotGrowth, nullptr);
    mChildren[first] = item;
  }
  Arrange();
  return item;
}

XMenuItem* XMenuPopup::AddItem(const char* caption) { return PutItem(new (std::nothrow) XMenuItem(caption)); }

XMenuItem* XMenuPopup::AddIconItem(const char* file) { return PutItem(new (std::nothrow) XMenuIconItem(file)); }

XMenuPopup* XMenuPopup::AddSubmenu(XMenuPopup* popup) {
  if (popup == nullptr) return nullptr;
  auto* item = new (std::nothrow) XMenuItem(popup->GetCaption().Text());
  // The popup comes back unattached: its parent is not set, so this popup's destructor will not
  // delete it.
  if (item == nullptr) return popup;
  item->SetSubmenu(popup);
  item->SetAccelKey(popup->GetAccelKey());
  if (!popup->GetHotkeyText().IsEmpty()) item->SetHotkey(popup->GetHotkeyText().Text());
  popup->SetListener(mListener);
  // Makes the submenu this popup's to delete, and gives the Left key its way back up through
  // mParent.
  popup->SetParent(this);
  PutItem(item);
  item->MoveBy(0.0f, 0.0f);  // places the submenu beside the item
  return popup;
}

bool XMenuPopup::AcceptsKey(const XEvent& event) const {
  if (event.type != XIN_KEY_DOWN) return false;
  for (XControl* child : mChildren)
    if (child != nullptr && child->GetAccelKey() != 0 && child->GetAccelKey() == event.GetInt()) return true;
  return false;
}

// Searches this popup, then the open chain below it. An item in a submenu that is not linked
// through mChildPopup counts as kOutside.
int XMenuPopup::Classify(const XControl* control) const {
  if (control == nullptr) return kOutside;
  if (control == this || (mChildPopup != nullptr && control == mChildPopup)) return kPopup;
  for (XControl* child : mChildren) {
    if (child == nullptr || child != control) continue;
    auto* item = dynamic_cast<XMenuItem*>(child);
    if (item == nullptr) return kPlainItem;
    if (item->IsSeparator()) return kSeparator;
    return item->GetSubmenu() != nullptr ? kSubmenuItem : kPlainItem;
  }
  return mChildPopup != nullptr ? mChildPopup->Classify(control) : kOutside;
}

void XMenuPopup::Draw() {
  XSkin* skin = XGUI::GetSkin();
  if (skin == nullptr) return;
  const int alpha = skin->GetAlpha();
  const uint32_t elapsed = XGUI::GetTickCount() - mShowTime;
  // The age in milliseconds serves as the alpha: 60 ms gives 60, and from 240 ms on it stays at
  // 240.
  skin->SetAlpha(static_cast<int>(elapsed < kFadeInMilliseconds ? elapsed : kFadeInMilliseconds));
  skin->FillGradient(mRect, DarkenColor(mColour, 64), LightenColor(mColour, 96), 2);
  skin->DrawBevel(mRect, LightenColor(mColour, 96), DarkenColor(mColour, 96), 2);
  DrawChildren();
  // Without this, whatever the skin draws next would carry this popup's fade.
  skin->SetAlpha(alpha);
}

int XMenuPopup::HighlightedItem() const {
  for (int i = 0; i < static_cast<int>(mChildren.size()); ++i) {
    XMenuItem* item = GetItem(i);
    if (item != nullptr && item->GetHighlight() > 0) return i;
  }
  return -1;
}

int XMenuPopup::NextSelectable(int n, int step) const {
  const int count = static_cast<int>(mChildren.size());
  if (count == 0) return -1;
  int i = n;
  for (int tries = 0; tries < count; ++tries) {
    // With nothing highlighted, the walk starts at the first slot going down or the last going up.
    // Adding count keeps the remainder from being negative: from 0 by -1 in 4 slots, (-1 + 4) % 4
    // = 3. From a valid n the last try lands on n itself, so a lone selectable item is found
    // again.
    i = n < 0 && tries == 0 ? (step > 0 ? 0 : count - 1) : ((i + step) % count + count) % count;
    XMenuItem* item = GetItem(i);
    if (item != nullptr && item->IsActive() && !item->IsSeparator() && item->IsVisible()) return i;
  }
  return -1;
}

bool XMenuPopup::HandleEvent(const XEvent& event) {
  if (event.type == XIN_HOTKEY) {
    for (XControl* child : mChildren)
      if (child != nullptr && child->HandleEvent(event)) return true;
    return false;
  }
  if (event.type != XIN_KEY_DOWN) return false;
  const int key = event.GetInt();
  const int n = HighlightedItem();
  XMenuItem* current = GetItem(n);
  // Keys move the highlight by sending the items the mouse's own leave and enter events, so both
  // go through the same item code.
  const XEvent leave = XEvent::Floats(XIN_MOUSE_LEAVE, this, 0.0f, 0.0f);
  const XEvent enter = XEvent::Floats(XIN_MOUSE_ENTER, this, 0.0f, 0.0f);
  XDesktop* desktop = XGUI::GetDesktop();
  switch (key) {
    case kKeyDown:
    case kKeyUp: {
      const int next = NextSelectable(n, key == kKeyDown ? 1 : -1);
      if (next < 0) return true;  // nothing to stop on: the highlight stays
      if (current != nullptr) current->HandleEvent(leave);
      if (XMenuItem* item = GetItem(next)) item->HandleEvent(enter);
      return true;
    }
    case kKeyReturn:
      if (current == nullptr) return false;
      if (desktop != nullptr) {
        const XRect c = current->GetClientRect();
        // Return becomes a click 2 pixels inside the item's client area, so it takes the mouse's
        // path.
        desktop->SimulateClick(static_cast<int>(c.x + 2.0f), static_cast<int>(c.y + 2.0f));
      }
      return true;
    case kMenuKeyRight: {
      if (current == nullptr || current->GetSubmenu() == nullptr) return false;
      XMenuPopup* submenu = current->GetSubmenu();
      current->HandleEvent(leave);
      if (desktop != nullptr) desktop->SetFocus(submenu);
      // Starting from -1 gives the first selectable item; if there is none, GetItem turns the -1
      // into null.
      const int first = submenu->NextSelectable(-1, 1);
      if (XMenuItem* item = submenu->GetItem(first)) item->HandleEvent(enter);
      return true;
    }
    case kMenuKeyLeft: {
      auto* parent = dynamic_cast<XMenuPopup*>(mParent);
      if (parent == nullptr) return false;
      bool found = false;
      for (XControl* child : parent->mChildren) {
        auto* item = dynamic_cast<XMenuItem*>(child);
        // Left works only when this popup hangs from an item of the parent popup that is no title;
        // otherwise the key is left unhandled.
        if (item != nullptr && !item->IsTitle() && item->GetSubmenu() == this) found = true;
      }
      if (!found) return false;
      if (current != nullptr) current->HandleEvent(leave);
      if (desktop != nullptr) desktop->SetFocus(parent);
      return true;
    }
    default: return false;
  }
}
