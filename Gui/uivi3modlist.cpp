/*
 * Shows the modifications delivered by the mods link and lets the usable ones be selected. Fill
 * copies the entries and refreshes the rows; SetItem then binds a row to one entry, and a press on
 * its button is turned into a selection on the list. IsModVersionUsable is asked both when a row
 * is drawn and when it is pressed, so that look and behaviour agree.
 */
#include "Gui/uivi3modlist.h"

#include "Gui/uivi3wheelevent.h"
#include "baselib/console/console.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimanager.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"

// --- the list

void UIVi3ModList::Fill() {
  mItems.clear();
  // Without a listMods function the list simply stays empty, and the refresh below still removes
  // the old rows' contents.
  if (GetModsLink().listMods != nullptr) mItems = GetModsLink().listMods();
  Refresh(true);
}

const GuiModEntry* UIVi3ModList::GetEntry(int item) const {
  if (item < 0 || item >= static_cast<int>(mItems.size())) return nullptr;
  return &mItems[static_cast<size_t>(item)];
}

void UIVi3ModList::Clear() {
  mItems.clear();
  UIList::Clear();
}

bool UIVi3ModList::OnEvent(const UIEvent& event) {
  if (const int step = UIVi3WheelEvent::ScrollStepWithin(event, *this); step != 0) {
    const auto* wheel = dynamic_cast<const UIVi3WheelEvent*>(&event);
    if (wheel != nullptr && wheel->GetAmount() > 0.0f) {
      Scroll(step);
      // After a scroll a row can stand for another entry, so the focus and tooltip gained from the
      // former one are dropped.
      if (UIManager* manager = UIManager::GetExisting()) {
        manager->ResetFocus();
        manager->HideTooltipNow();
      }
    }
    return true;
  }
  return UIList::OnEvent(event);
}

// --- a row

bool UIVi3ModListElement::Initialize() {
  mSelect = dynamic_cast<UIGeneralButton*>(FindElementById("btnSelect"));
  mIcon = dynamic_cast<UIStaticBitmap*>(FindElementById("bmpIcon"));
  mNameNormal = dynamic_cast<UIStaticText*>(FindElementById("textNameNormal"));
  mNameSelected = dynamic_cast<UIStaticText*>(FindElementById("textNameSelected"));
  mSelectedBackground = dynamic_cast<UIStaticBitmap*>(FindElementById("bmpSelectedBG"));
  if (mSelect == nullptr || mIcon == nullptr || mNameNormal == nullptr || mNameSelected == nullptr ||
      mSelectedBackground == nullptr) {
    LogPrintf("?UIVi3ModListElement: the row needs btnSelect, bmpIcon, textNameNormal, textNameSelected and "
              "bmpSelectedBG");
    return false;
  }
  return UIListElement::Initialize();
}

void UIVi3ModListElement::Clear() {
  mList = nullptr;
  mSelect = nullptr;
  mIcon = nullptr;
  mNameNormal = mNameSelected = nullptr;
  mSelectedBackground = nullptr;
  // Forgetting the name makes the next SetItem set a bitmap again, which the newly found mIcon
  // needs.
  mShownIcon = BLWString();
  UIListElement::Clear();
}

void UIVi3ModListElement::SetItem(UIList* list, int item, int row, bool selected) {
  mList = dynamic_cast<UIVi3ModList*>(list);
  const GuiModEntry* entry = mList != nullptr ? mList->GetEntry(item) : nullptr;
  if (entry != nullptr && mSelect != nullptr) {
    const bool usable = IsModVersionUsable(entry->major, entry->minor);
    // The icon is loaded only when the row shows another modification's.
    if (mShownIcon.IsEmpty() || !(mShownIcon == entry->icon)) {
      // The default icon covers both an entry that names no icon and one whose icon cannot be
      // loaded.
      if (entry->icon.IsEmpty() || !mIcon->SetBitmap(entry->icon, false))
        mIcon->SetBitmap(BLWString(UIVi3ModList::kDefaultIcon), false);
      // Keeps the name asked for, even if the default was shown instead, so a named icon that
      // failed is not tried again each time the row is set.
      mShownIcon = entry->icon.IsEmpty() ? BLWString(u"-") : entry->icon;
    }
    const BLWString name = BLWString::Printf(u"%s", entry->name.c_str());
    // OnEvent refuses to select an unusable entry, but if it becomes selected by another route the
    // row is still drawn in its normal form.
    if (selected && usable) {
      mNameNormal->Hide();
      mNameSelected->SetText(name);
      mNameSelected->Show();
      mSelectedBackground->Show();
    } else {
      mNameNormal->SetText(name);
      mNameNormal->Show();
      mNameSelected->Hide();
      mSelectedBackground->Hide();
    }
    // A row can be given a different entry later, so the button must be switched both ways; the
    // tests keep Enable and Disable to real changes.
    if (usable) {
      if (mSelect->IsDisabled()) mSelect->Enable();
    } else if (!mSelect->IsDisabled()) {
      mSelect->Disable();
    }
  }
  UIListElement::SetItem(list, item, row, selected);
}

bool UIVi3ModListElement::OnEvent(const UIEvent& event) {
  if (event.GetType() == UIE_PRESSED && event.GetSender() != nullptr && event.GetSender() == mSelect &&
      mList != nullptr) {
    // A row of a modification this program cannot run is never selected.
    const GuiModEntry* entry = mList->GetEntry(mItem);
    if (entry != nullptr && IsModVersionUsable(entry->major, entry->minor)) mList->SetSelection(mItem);
    // A press on an unusable row is handled as well, so it does not reach the base class.
    return true;
  }
  return UIListElement::OnEvent(event);
}
