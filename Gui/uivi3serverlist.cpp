/*
 * Shows the server records as rows and keeps the selection on its server while records are added
 * or sorted. New answers go into mRecords and mark the list dirty, so the next Update redraws the
 * rows; a sort redraws at once. Each row fetches its record by index in SetItem and sends presses
 * back to the list, as a selection and, for two quick presses, as a double-click event.
 */
#include "Gui/uivi3serverlist.h"

#include "Gui/uivi3wheelevent.h"
#include "app/stringsmetalist.h"
#include "baselib/console/console.h"
#include "ui/uidefine.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimanager.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"

namespace {

// The clock for both the records and the double clicks; it stands at 0 without a manager.
float ServerListNow() {
  UIManager* manager = UIManager::GetExisting();
  return manager != nullptr ? manager->GetTime() : 0.0f;
}

// The colour from the row's define, or opaque white if the define or its value is absent.
Colour RowDefineColour(UIContainer& row, const char* name) {
  if (UIDefine* define = row.FindDefine(BLString(name), false))
    if (const char16_t* value = define->FindAttribute(u"value")) return Colour(value);
  return Colour(static_cast<uint8_t>(255), 255, 255, 255);
}

void ShowOrHide(UIElement* element, bool shown) {
  if (element == nullptr) return;
  if (shown) element->Show();
  else element->Hide();
}

}  // namespace

// --- the list

void UIVi3ServerList::Update() {
  UIList::Update();
  // However many answers arrive between two updates, they cost one redraw.
  if (mDirty) {
    Refresh(true);
    mDirty = false;
  }
}

void UIVi3ServerList::Clear() {
  mRecords.Clear();
  mDirty = false;
  UIList::Clear();
}

bool UIVi3ServerList::AddOrUpdateServer(const ServerListRecord& answer) {
  // Without a selection the new servers of a frame wait and join at the next read.
  const int selected = GetSelection();
  const int at = mRecords.AddOrUpdate(answer, ServerListNow(), selected < 0);
  if (at == ServerListRecords::kRefused) return false;
  // A server added at or before the selected row (row 0 too) moves the selection with its server.
  if (at >= 0 && selected >= 0 && selected >= at) SetSelection(selected + 1);
  mDirty = true;
  return true;
}

void UIVi3ServerList::ClearServers() {
  mRecords.Clear();
  ClearSelection();
  mDirty = true;
}

std::string UIVi3ServerList::GetSelectedAddress() const {
  const ServerListRecord* record = mRecords.Get(GetSelection());
  return record != nullptr ? record->address : std::string();
}

void UIVi3ServerList::SortKeepingSelection() {
  // Sorting changes the indices, so the address identifies the server; it has to be read before
  // the sort.
  const std::string selected = GetSelectedAddress();
  mRecords.Sort();
  if (!selected.empty()) SetSelection(mRecords.FindByAddress(selected));
  Refresh(true);
}

void UIVi3ServerList::SortBy(int key) {
  // The sort keys and directions are static in ServerListRecords, so every list shares them. A
  // call that reports no change skips the sort.
  if (ServerListRecords::MoveKeyToFront(key)) SortKeepingSelection();
}

void UIVi3ServerList::SetSortDirection(int direction) {
  if (ServerListRecords::SetFirstDirection(direction)) SortKeepingSelection();
}

bool UIVi3ServerList::OnEvent(const UIEvent& event) {
  if (const int step = UIVi3WheelEvent::ScrollStepWithin(event, *this); step != 0) {
    const auto* wheel = dynamic_cast<const UIVi3WheelEvent*>(&event);
    // A wheel event within the list is consumed in any case, but it scrolls for a positive amount
    // only.
    if (wheel != nullptr && wheel->GetAmount() > 0.0f) Scroll(step);
    return true;
  }
  return UIList::OnEvent(event);
}

// --- a row

bool UIVi3ServerListElement::Initialize() {
  // The casts turn a child of the wrong type into null, so it counts as missing below.
  auto button = [&](const char* id) { return dynamic_cast<UIGeneralButton*>(FindElementById(id)); };
  auto bitmap = [&](const char* id) { return dynamic_cast<UIStaticBitmap*>(FindElementById(id)); };
  auto text = [&](const char* id) { return dynamic_cast<UIStaticText*>(FindElementById(id)); };
  mSelect = button("btnSelect");
  mDoubleSelect = button("btnDoubleSelect");
  mLock = bitmap("bmpLock");
  mLockHelp = button("btnLockHelp");
  mName = text("textServerName");
  mSlots = text("textSlots");
  mGameMode = text("textGameMode");
  mPing = text("textPing");
  mHighlight = bitmap("bmpHighlight");
  // Both defines are required here, so the white fallback is left for a define without a value.
  const bool defines = FindDefine(BLString("colorOpen"), false) != nullptr &&
                       FindDefine(BLString("colorRunning"), false) != nullptr;
  if (mSelect == nullptr || mDoubleSelect == nullptr || mLock == nullptr || mLockHelp == nullptr || mName == nullptr ||
      mSlots == nullptr || mGameMode == nullptr || mPing == nullptr || mHighlight == nullptr || !defines) {
    LogPrintf("?UIVi3ServerListElement: the row needs btnSelect, btnDoubleSelect, bmpLock, btnLockHelp, "
              "textServerName, textSlots, textGameMode, textPing, bmpHighlight, colorOpen and colorRunning");
    return false;
  }
  mOpenColour = RowDefineColour(*this, "colorOpen");
  mRunningColour = RowDefineColour(*this, "colorRunning");
  return UIListElement::Initialize();
}

void UIVi3ServerListElement::Clear() {
  mList = nullptr;
  mSelect = mDoubleSelect = mLockHelp = nullptr;
  mLock = mHighlight = nullptr;
  mName = mSlots = mGameMode = mPing = nullptr;
  UIListElement::Clear();
}

void UIVi3ServerListElement::SetItem(UIList* list, int item, int row, bool selected) {
  mList = dynamic_cast<UIVi3ServerList*>(list);
  const ServerListRecord* record = mList != nullptr ? mList->GetRecord(item) : nullptr;
  // Testing mName covers the other parts too: Initialize accepts no row without all of them, and
  // Clear drops them together.
  if (record != nullptr && mName != nullptr) {
    const Colour& colour = record->running ? mRunningColour : mOpenColour;
    ShowOrHide(mLock, record->locked);
    ShowOrHide(mLockHelp, record->locked);
    mName->SetText(record->name);
    mSlots->SetText(BLString::Printf("%d/%d", record->numPlayers, record->maxPlayers).ToWide());
    StringsMetaList* strings = StringsMetaList::GetInstance();
    auto localised = [&](const char* id) { return strings != nullptr ? strings->GetString(id) : BLString(id).ToWide(); };
    // Modes other than 3 and 4 show a question mark.
    if (record->gameMode == 3) mGameMode->SetText(localised("ID_FREEPLAY_NEVERENDING"));
    else if (record->gameMode == 4) mGameMode->SetText(localised("ID_FREEPLAY_CHALLENGE"));
    else mGameMode->SetText(BLWString(u"?"));
    // A negative ping means there is no value to show; 0 is printed as a number.
    mPing->SetText(record->ping < 0 ? BLWString(u"-") : BLString::Printf("%d", record->ping).ToWide());
    for (UIStaticText* text : {mName, mSlots, mGameMode, mPing}) text->SetColour(colour);
    // The selected row shows the highlight in place of btnSelect. The second click of a double
    // click therefore comes from btnDoubleSelect, which is why OnEvent runs the test for both
    // buttons.
    ShowOrHide(mHighlight, selected);
    ShowOrHide(mSelect, !selected);
  }
  UIListElement::SetItem(list, item, row, selected);
}

void UIVi3ServerListElement::DoubleClickTest() {
  const float now = ServerListNow();
  const float last = mLastClick;
  // Stored on every click, so each is compared with the one before: clicks at 10.0, 10.2 and 10.4
  // post two events. The very low start value keeps a row's first click from counting as a second.
  mLastClick = now;
  if (now - last <= kDoubleClickSeconds && mList != nullptr)
    if (UIManager* manager = UIManager::GetExisting()) manager->PostEvent(UIEvent(UIVi3ServerList::kDoubleClickEvent, mList));
}

bool UIVi3ServerListElement::OnEvent(const UIEvent& event) {
  if (event.GetType() == UIE_PRESSED && event.GetSender() != nullptr) {
    if (event.GetSender() == mSelect) {
      // The selection is set before the test, so whoever handles the double click finds this
      // server selected.
      if (mList != nullptr) mList->SetSelection(mItem);
      DoubleClickTest();
      return true;
    }
    if (event.GetSender() == mDoubleSelect) {
      DoubleClickTest();
      return true;
    }
  }
  return UIListElement::OnEvent(event);
}
