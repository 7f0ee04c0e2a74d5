/*
 * Shows a scrolling list of texts, each with an id and a caller's value, and turns presses into
 * selection events. Ids name items for good, while an index is a position in the item map's order.
 * Changes to items adjust the width counts and mark the layout dirty; EnsureLayout rebuilds it
 * before drawing, input or GetClientRect uses it. mSelectedId holds the single selection, -1 for
 * none, and mMultiSelection the multiple one; kMultiSelect decides which of them a left press
 * fills.
 */
#include "tools/xlistbox.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "baselib/core/colour.h"
#include "input/inputmanager.h"
#include "tools/xfont.h"
#include "tools/xgui.h"
#include "tools/xpainter.h"
#include "tools/xscrollarea.h"
#include "tools/xskin.h"

namespace {

bool ListKeyDown(int virtualKey) {
  InputManager* input = InputManager::GetExisting();
  return input != nullptr && input->IsKeyDown(virtualKey);
}

}  // namespace

int XListBox::FlagsOfScrollbarAttribute(int value) {
  switch (value) {
    case 0: return kNoScrollBars;
    case 1: return kVerticalBar;
    case 2: return kHorizontalBar;
    case 3: return kVerticalBar | kHorizontalBar;
    // An unknown value names no bar, which SetFlags takes as both bars allowed, the same result as
    // for 3.
    default: return 0;
  }
}

XListBox::XListBox(const XRect& rect, int flags)
    : XControl(rect, ""), mSelectionColour(GetStyleEntry(kStyleListBoxSelection)) {
  mColour = GetStyleEntry(kStyleListBox);
  mTextColour = GetStyleEntry(kStyleListBoxText);
  mScrollArea = new (std::nothrow) XScrollArea(true, true);
  SetFlags(flags);
  // SetFlags leaves early when the flags equal the current ones, so the layout is computed here in
  // any case.
  UpdateLayout();
}

XListBox::~XListBox() { delete mScrollArea; }

// One pixel separates the lines. Draw works out the same pitch by itself; the two must agree, or
// clicks would land on the wrong lines.
float XListBox::LinePitch() const { return LineHeight(GetFont()) + 1.0f; }

// Keeps how many items have each width, so that the widest is simply the last key of the map. Of
// the widths 40, 90 and 90, removing one 90 leaves 90 as the widest; removing the other erases the
// key and leaves 40. An item must be taken out with the same widths it was counted with.
void XListBox::CountWidths(const Item& item, int change) {
  for (auto [counts, width] : {std::pair{&mWidths, item.width}, std::pair{&mBoldWidths, item.boldWidth}}) {
    int& count = (*counts)[width];
    count += change;
    if (count <= 0) counts->erase(width);
  }
}

void XListBox::Measure(Item& item) {
  XFont* font = GetFont();
  XFont* bold = GetBoldFont();
  // The last measurement is reused while text and fonts stay the same, which spares runs of equal
  // texts; a negative width means there is none yet.
  if (mMeasuredWidth < 0.0f || font != mMeasuredFont || bold != mMeasuredBold || std::strcmp(item.text.Text(), mMeasuredText.Text()) != 0) {
    mMeasuredWidth = font != nullptr ? font->TextWidth(item.text.Text()) : 0.0f;
    mMeasuredBoldWidth = bold != nullptr ? bold->TextWidth(item.text.Text()) : 0.0f;
    mMeasuredText = item.text;
    mMeasuredFont = font;
    mMeasuredBold = bold;
  }
  item.width = mMeasuredWidth;
  item.boldWidth = mMeasuredBoldWidth;
}

void XListBox::EnsureLayout() const {
  // The cast lets const readers bring the layout up to date on demand, so adding many items in a
  // row costs one layout instead of one per item.
  if (mLayoutDirty) const_cast<XListBox*>(this)->UpdateLayout();
}

XRect XListBox::GetClientRect() const {
  EnsureLayout();
  return mClientRect;
}

void XListBox::UpdateLayout() {
  mLayoutDirty = false;
  mClientRect = XRect(mRect.x + 4.0f, mRect.y + 2.0f, mRect.w - 8.0f, mRect.h - 6.0f);
  if (mScrollArea == nullptr) return;
  const float content = LinePitch() * static_cast<float>(mItemCount);
  // With a pitch of 14, 20 items need 280 pixels; a client height of 200 leaves 186, so a bar is
  // requested with the maximum 280 - 200 + 14 = 94. The 14 pixels are set aside even if no
  // horizontal bar follows, as that is decided later.
  if (content > mClientRect.h - 14.0f) {
    mScrollArea->SetVerticalMargins(2.0f, 0.0f, 2.0f);
    mScrollArea->CreateVertical(-1);
    mScrollArea->SetVerticalMaximum(static_cast<int>(content - mClientRect.h + 14.0f));
  } else {
    mScrollArea->RemoveVertical();
  }
  // Selected lines are drawn bold, so the bold widths count unless kPlain is set, whether or not
  // anything is selected; selecting a line therefore never changes the bars.
  const std::map<float, int>& widths = (mFlags & kPlain) != 0 ? mWidths : mBoldWidths;
  const float widest = widths.empty() ? 0.0f : std::max(0.0f, widths.rbegin()->first);
  // The vertical bar must be settled first because it narrows the room for text: a widest line of
  // 190 fits a width of 200, but not the 186 left beside the bar, and then scrolls by up to 4.
  const float v = mScrollArea->HasVertical() ? 14.0f : 0.0f;
  if (widest > mClientRect.w - v) {
    mScrollArea->SetHorizontalMargins(-2.0f, 2.0f, 4.0f);
    mScrollArea->CreateHorizontal(-1);
    mScrollArea->SetHorizontalMaximum(static_cast<int>(widest - mClientRect.w + v));
  } else {
    mScrollArea->RemoveHorizontal();
  }
  mScrollArea->Layout(mClientRect);
}

bool XListBox::IsSelected(int id) const {
  if (id == mSelectedId) return true;
  return std::find(mMultiSelection.begin(), mMultiSelection.end(), id) != mMultiSelection.end();
}

void XListBox::Draw() {
  EnsureLayout();
  XSkin* skin = XGUI::GetSkin();
  XPainter* painter = XGUI::GetPainter();
  if (skin == nullptr || painter == nullptr) return;
  skin->FillGradient(mRect, LightenColor(mColour, 32), DarkenColor(mColour, 32), 2);
  skin->DrawBevel(mRect, LightenColor(mColour, 96), DarkenColor(mColour, 96), 2);
  XFont* font = GetFont();
  XFont* bold = GetBoldFont();
  if (font != nullptr) font->SetColor(mTextColour);
  if (bold != nullptr) bold->SetColor(GetStyleEntry(kStyleSelectedText));
  painter->PushClip(mClientRect);
  const float lineHeight = LineHeight(font);
  const float pitch = lineHeight + 1.0f;
  const int scrollY = mScrollArea != nullptr ? mScrollArea->GetVerticalValue() : 0;
  const int scrollX = mScrollArea != nullptr ? mScrollArea->GetHorizontalValue() : 0;
  if (mScrollArea != nullptr && mScrollArea->HasVertical())
    mTopLine = static_cast<int>(static_cast<float>(scrollY) / pitch);
  int index = 0;
  bool previousSelected = false;
  for (const auto& entry : mItems) {
    const Item& item = entry.second;
    // Relative to the client rectangle's top. With a line height of 13 and a scroll value of 30,
    // item 2 lies at 28 - 30 = -2 and is drawn in part, while item 1 at -16 is skipped.
    const float y = pitch * static_cast<float>(index) - static_cast<float>(scrollY);
    const bool selected = (mFlags & kPlain) == 0 && IsSelected(item.id);
    ++index;
    const bool visible = y > -lineHeight && y < mClientRect.h;
    if (visible) {
      const float tx = mClientRect.x - static_cast<float>(scrollX), ty = mClientRect.y + y;
      // The text "--" is drawn as a separator line, without highlight even when selected.
      if (item.text == "--") {
        skin->DrawLine(mClientRect.x - 1.0f - static_cast<float>(scrollX), ty + lineHeight / 2.0f,
                       mClientRect.x + mClientRect.w + 1.0f, ty + lineHeight / 2.0f, mSelectionColour,
                       mSelectionColour);
      } else if (!selected) {
        if (font != nullptr) font->Draw(tx, ty, item.text.Text());
      } else {
        // Below another selected line the fill starts one pixel higher, covering the gap so that
        // the highlight runs on unbroken.
        const float top = previousSelected ? ty - 1.0f : ty;
        skin->FillRect(XRect(mClientRect.x - 1.0f, top, mClientRect.w + 1.0f, lineHeight + (ty - top)),
                       mSelectionColour);
        if (bold != nullptr) bold->Draw(tx, ty, item.text.Text());
      }
    }
    // Also kept for lines scrolled out of view, so that the first visible line knows about the one
    // above it.
    previousSelected = selected;
  }
  painter->PopClip();
  if (mScrollArea != nullptr) mScrollArea->Draw();
}

// Reverses the position formula of Draw: with a pitch of 14 and a scroll value of 30, a press 5
// pixels below the client top gives 35 / 14 = 2.5, hence index 2.
int XListBox::ClickedId(float y) const {
  EnsureLayout();
  const int scrollY = mScrollArea != nullptr ? mScrollArea->GetVerticalValue() : 0;
  const float line = (y - mClientRect.y + static_cast<float>(scrollY)) / LinePitch();
  // Tested before the cast, which would truncate -0.5 to index 0.
  if (line < 0.0f) return -1;
  const int index = static_cast<int>(line);
  const Item* item = index < mItemCount ? ItemAt(index) : nullptr;
  return item != nullptr ? item->id : -1;
}

// Extends the selection to the clicked id, measured from its first and last entries. With 3, 4 and
// 5 selected, a click on 8 gives 3 to 8, on 4 gives 3 to 4, and on 1 gives 1 to 5. With nothing
// selected the range starts at id 0.
void XListBox::ShiftRange(int clicked) {
  const bool none = mMultiSelection.empty();
  const int first = none ? 0 : mMultiSelection.front();
  const int last = none ? 0 : mMultiSelection.back();
  int from = first, to = clicked;
  if (!none && clicked < first) {
    from = clicked;
    to = last;
  }
  mMultiSelection.clear();
  // Walking the items, not the numbers, leaves out the ids of deleted items.
  for (const auto& entry : mItems)
    if (entry.first >= from && entry.first <= to) mMultiSelection.push_back(entry.first);
}

bool XListBox::HandleEvent(const XEvent& event) {
  EnsureLayout();
  // The scroll bars come first, so a press on them never selects the line beneath.
  if (mScrollArea != nullptr && mScrollArea->IsOverBars(event)) return mScrollArea->HandleEvent(event);
  const float x = event.GetFloat(), y = event.GetFloat2();
  if (event.type == XIN_LEFT_DOWN && mClientRect.Contains(x, y)) {
    const int clicked = ClickedId(y);
    // A press on the empty area is consumed but keeps the selection and sends no event.
    if (clicked < 0) return true;
    if ((mFlags & kMultiSelect) != 0) {
      // Shift (0x10) selects a range, Control (0x11) toggles the clicked id, and a plain press
      // selects that id alone.
      if (ListKeyDown(0x10)) {
        ShiftRange(clicked);
      } else if (ListKeyDown(0x11)) {
        auto it = std::find(mMultiSelection.begin(), mMultiSelection.end(), clicked);
        if (it != mMultiSelection.end())
          mMultiSelection.erase(it);
        else
          mMultiSelection.push_back(clicked);
      } else {
        mMultiSelection.assign(1, clicked);
      }
      // The event below then carries -1, so a listener reads a multiple selection through
      // GetFirstSelected and GetNextSelected.
      mSelectedId = -1;
    } else {
      mSelectedId = clicked;
    }
    NotifyInts(XEV_SELECT, mSelectedId, 0);
    return true;
  }
  if (event.type == XIN_DOUBLE_CLICK && mClientRect.Contains(x, y)) {
    const int clicked = ClickedId(y);
    if (clicked < 0) return false;
    // Only a double click on the item already in mSelectedId is reported as one; on another item
    // it counts as a selection.
    const bool again = clicked == mSelectedId;
    mSelectedId = clicked;
    NotifyInts(again ? XEV_DOUBLE_CLICK : XEV_SELECT, clicked, 0);
    return true;
  }
  return false;
}

// Mode 0 makes the id the whole selection, 1 adds it unless it is already there, and 2 removes it.
// The id -1 clears the selection whatever the mode.
void XListBox::SetMultiSelect(int id, int mode) {
  if ((mFlags & kMultiSelect) == 0) return;
  if (id == -1) {
    mMultiSelection.clear();
    return;
  }
  auto it = std::find(mMultiSelection.begin(), mMultiSelection.end(), id);
  switch (mode) {
    case 0: mMultiSelection.assign(1, id); break;
    case 1:
      if (it == mMultiSelection.end()) mMultiSelection.push_back(id);
      break;
    case 2:
      if (it != mMultiSelection.end()) mMultiSelection.erase(it);
      mSelectedId = mMultiSelection.empty() ? -1 : mMultiSelection.front();
      break;
    default: break;
  }
}

int XListBox::AddItem(const char* text, intptr_t value) {
  Item item;
  item.text = text != nullptr ? text : "";
  item.value = value;
  // The counter only grows until Clear, so the id of a deleted item is not given to a new one
  // before that.
  item.id = mNextId++;
  Measure(item);
  CountWidths(item, 1);
  mItems[item.id] = item;
  ++mItemCount;
  mLayoutDirty = true;
  return item.id;
}

void XListBox::DeleteItem(int id) {
  auto it = mItems.find(id);
  if (it == mItems.end()) return;
  // Must come before the erase, while the item's widths can still be read.
  CountWidths(it->second, -1);
  mItems.erase(it);
  --mItemCount;
  // The single selection is dropped whichever item goes; a caller that wants to keep it has to
  // select again.
  mSelectedId = -1;
  mMultiSelection.erase(std::remove(mMultiSelection.begin(), mMultiSelection.end(), id), mMultiSelection.end());
  mLayoutDirty = true;
}

void XListBox::SetItemData(int id, intptr_t value) {
  auto it = mItems.find(id);
  if (it != mItems.end()) it->second.value = value;
}

void XListBox::SetItemText(int id, const char* text) {
  auto it = mItems.find(id);
  if (it == mItems.end()) return;
  it->second.text = text != nullptr ? text : "";
  // The old widths leave the counts before Measure overwrites them; otherwise they would stay
  // counted and could keep the horizontal bar alive.
  CountWidths(it->second, -1);
  Measure(it->second);
  CountWidths(it->second, 1);
  mLayoutDirty = true;
}

const XListBox::Item* XListBox::ItemAt(int index) const {
  if (index < 0 || index >= static_cast<int>(mItems.size())) return nullptr;
  auto it = mItems.begin();
  // Steps through the map from its start, so the cost grows with the index.
  std::advance(it, index);
  return &it->second;
}

XListBox::Item* XListBox::ItemAt(int index) {
  return const_cast<Item*>(static_cast<const XListBox*>(this)->ItemAt(index));
}

void XListBox::SetItemTextByIndex(int index, const char* text) {
  if (const Item* item = ItemAt(index)) SetItemText(item->id, text);
}

intptr_t XListBox::GetItemData(int id) const {
  auto it = mItems.find(id);
  return it != mItems.end() ? it->second.value : 0;
}

intptr_t XListBox::GetItemDataByIndex(int index) const {
  const Item* item = ItemAt(index);
  return item != nullptr ? item->value : 0;
}

int XListBox::GetIdByIndex(int index) const {
  const Item* item = ItemAt(index);
  return item != nullptr ? item->id : -1;
}

const char* XListBox::GetItemText(int id) const {
  auto it = mItems.find(id);
  // The pointer belongs to the item's own text, so it must not be kept past a change or deletion
  // of the item.
  return it != mItems.end() ? it->second.text.Text() : nullptr;
}

const char* XListBox::GetItemTextByIndex(int index) const {
  const Item* item = ItemAt(index);
  return item != nullptr ? item->text.Text() : nullptr;
}

void XListBox::SetFlags(int flags) {
  if (flags == mFlags) return;
  mFlags = flags;
  if (mScrollArea != nullptr) {
    if ((flags & kNoScrollBars) != 0) {
      mScrollArea->SetWanted(false, false);
    } else {
      // Naming neither bar allows both; naming one allows only that one.
      const bool both = (flags & (kVerticalBar | kHorizontalBar)) == 0;
      mScrollArea->SetWanted(both || (flags & kHorizontalBar) != 0, both || (flags & kVerticalBar) != 0);
    }
  }
  UpdateLayout();
}

void XListBox::Clear() {
  mItems.clear();
  mWidths.clear();
  mBoldWidths.clear();
  // Ids start again at 0, so an id kept from before Clear may later name a different item.
  mNextId = 0;
  mItemCount = 0;
  mSelectedId = -1;
  mMultiSelection.clear();
  mSelectionIterator = 0;
  if (mScrollArea != nullptr) {
    mScrollArea->RemoveHorizontal();
    mScrollArea->RemoveVertical();
  }
  mTopLine = 0;
  UpdateLayout();
}

// Counts whole lines only: a height of 200 with a pitch of 14 gives 14.
int XListBox::GetVisibleLines() const { return static_cast<int>(GetClientRect().h / LinePitch()); }

int XListBox::GetSelectedIndex() const {
  if (mItems.empty()) return 0;
  int index = 0;
  for (const auto& entry : mItems) {
    if (entry.first == mSelectedId) return index;
    ++index;
  }
  // No selection is reported as the item count, 3 in a list of three, and not as -1; an empty list
  // gives 0 above.
  return mItemCount;
}

int XListBox::FindItem(const char* text) const {
  const BLString wanted(text != nullptr ? text : "");
  for (const auto& entry : mItems)
    if (entry.second.text == wanted) return entry.first;
  return -1;
}

void XListBox::Select(int id, int mode) {
  // An id without an item clears the single selection; the mode matters only with kMultiSelect.
  mSelectedId = mItems.count(id) != 0 ? id : -1;
  SetMultiSelect(id, mode);
}

bool XListBox::SelectByIndex(int index, int mode) {
  const Item* item = ItemAt(index);
  // An index out of range passes -1, which clears the multiple selection too.
  Select(item != nullptr ? item->id : -1, mode);
  return item != nullptr;
}

bool XListBox::SelectByData(intptr_t value, int mode) {
  for (const auto& entry : mItems)
    if (entry.second.value == value) {
      Select(entry.first, mode);
      return true;
    }
  return false;
}

// A bubble sort that stops after a pass without swaps. It exchanges the contents of the items
// while their ids stay in place: "b" under id 0 and "a" under id 1 become "a" under 0 and "b"
// under 1. Ids held by the caller, and the selection, then refer to other texts.
void XListBox::Sort(bool ascending) {
  std::vector<Item*> items;
  for (auto& entry : mItems) items.push_back(&entry.second);
  bool swapped = true;
  for (size_t pass = 0; swapped && pass <= items.size(); ++pass) {
    swapped = false;
    for (size_t i = 0; i + 1 < items.size(); ++i) {
      Item& a = *items[i];
      Item& b = *items[i + 1];
      const bool outOfOrder = ascending ? a.text > b.text : a.text < b.text;
      if (!outOfOrder) continue;
      std::swap(a.text, b.text);
      std::swap(a.value, b.value);
      // The widths move with their text so that DeleteItem later lowers the right counts; the
      // counts themselves do not change, so no new layout is needed.
      std::swap(a.width, b.width);
      std::swap(a.boldWidth, b.boldWidth);
      swapped = true;
    }
  }
}

int XListBox::GetFirstSelected() {
  // Restarts the walk that GetNextSelected continues until -1. The position is an index into the
  // selection, so changing the selection during the walk can skip entries.
  mSelectionIterator = 0;
  if ((mFlags & kMultiSelect) == 0) return mSelectedId;
  return GetNextSelected();
}

int XListBox::GetNextSelected() {
  if ((mFlags & kMultiSelect) == 0) return -1;
  if (mSelectionIterator >= mMultiSelection.size()) return -1;
  return mMultiSelection[mSelectionIterator++];
}

int XListBox::HasSelection() const {
  // Gives the number of selected ids, not just 1, in multi-select mode.
  if ((mFlags & kMultiSelect) != 0) return static_cast<int>(mMultiSelection.size());
  return mSelectedId != -1 ? 1 : 0;
}
