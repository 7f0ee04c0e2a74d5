/*
 * Shows rows of cells under a header, with scrolling, selection, sorting and column borders that
 * can be dragged. Slot 0 of mChildren is the header and data row k lies in slot k + 1, without
 * gaps. The header and the data rows use separate layouts, whose positions and width are changed
 * together. Rows have an id, which goes to the listener, and an index, which changes when rows
 * move. LayoutRows places the rows from the scroll values before both hit testing and drawing.
 */
#include "tools/xcolumnlist.h"

#include <cmath>
#include <new>

#include "baselib/core/colour.h"
#include "tools/xcheckbox.h"
#include "tools/xcolumnlistrow.h"
#include "tools/xgui.h"
#include "tools/xmousestate.h"
#include "tools/xpainter.h"
#include "tools/xscrollarea.h"
#include "tools/xskin.h"

XColumnList::XColumnList(const XRect& rect, const char* caption, float rowHeight)
    : XContainer(rect, ""), mRowHeight(rowHeight) {
  // One column is enough to begin with, as SetColumns sets the real count from the text and builds
  // the header.
  Init(1);
  SetColumns(caption);
}

XColumnList::XColumnList(const XRect& rect, int columns, float rowHeight)
    : XContainer(rect, ""), mRowHeight(rowHeight) {
  Init(columns);
  MakeHeader();
}

// The scroll area is created before UpdateLayout, which places it, and the widths are set after,
// because UpdateLayout computes mClientRect.
void XColumnList::Init(int columns) {
  mColour = GetStyleEntry(kStyleColumnList);
  mTextColour = GetStyleEntry(kStyleColumnListText);
  mDataLayout.Resize(columns);
  mHeaderLayout.Resize(columns);
  mDataLayout.rowHeight = mRowHeight;
  mHeaderLayout.rowHeight = GetHeaderHeight();
  mScrollArea = new (std::nothrow) XScrollArea(true, true);
  UpdateLayout();
  mDataLayout.width = mHeaderLayout.width = mClientRect.w;
}

XColumnList::~XColumnList() {
  // The rows go before the layouts they point to.
  for (XControl*& slot : mChildren) {
    XControl* row = slot;
    // The slot is emptied and the parent cut before the delete, so nothing that runs during it can
    // reach the row through the list.
    slot = nullptr;
    if (row == nullptr) continue;
    row->SetParent(nullptr);
    delete row;
  }
  delete mScrollArea;
}

void XColumnList::UpdateLayout() {
  mClientRect = XRect(mRect.x + 4.0f, mRect.y + 4.0f, mRect.w - 8.0f, mRect.h - 8.0f);
  if (mScrollArea != nullptr) mScrollArea->Layout(mClientRect);
}

XColumnListRow* XColumnList::GetHeaderRow() const {
  return mChildren.empty() ? nullptr : dynamic_cast<XColumnListRow*>(mChildren[0]);
}

// Takes a row index, not an id. Index -1, which means no selection, gives null, so callers can
// pass mSelectedRow unchecked.
XColumnListRow* XColumnList::GetDataRow(int index) const {
  if (index < 0 || index >= mRowCount || static_cast<size_t>(index) + 1 >= mChildren.size()) return nullptr;
  return dynamic_cast<XColumnListRow*>(mChildren[static_cast<size_t>(index) + 1]);
}

// Replaces the header in slot 0, which has to exist already. The header reports to the list
// itself, unlike the data rows, which report to the list's listener.
void XColumnList::MakeHeader() {
  if (XColumnListRow* old = GetHeaderRow()) {
    mChildren[0] = nullptr;
    old->SetParent(nullptr);
    delete old;
  }
  auto* header = new (std::nothrow) XColumnListRow(0, &mHeaderLayout);
  if (header == nullptr) return;
  header->SetListener(this);
  header->SetParent(this);
  mChildren[0] = header;
  header->SetColor(DarkenColor(mColour, 48));
}

// Splits the text at '|' into column headings of equal width: "Name|Size|Type" gives three columns
// starting at 0, 1/3 and 2/3 of the width. Null or empty text becomes one blank column.
void XColumnList::SetColumns(const char* text) {
  const char* columns = text != nullptr && *text != 0 ? text : " ";
  SetCaption(columns);
  const BLString all(columns);
  int count = 1;
  for (int i = 0; i < all.Length(); ++i)
    if (all[i] == '|') ++count;
  // Both layouts get the new count before the header is built on one of them.
  mDataLayout.Resize(count);
  mHeaderLayout.Resize(count);
  MakeHeader();
  int start = 0, column = 0;
  // Runs one past the last character, so the piece after the last '|' is stored too.
  for (int i = 0; i <= all.Length(); ++i)
    if (i == all.Length() || all[i] == '|') {
      SetColumn(column, static_cast<float>(column) / static_cast<float>(count), XColumnLayout::kLabel,
                all.Mid(start, i - start).Text());
      ++column;
      start = i + 1;
    }
}

// Places a column at a fraction of the client width: 1/3 of 300 is 100. The total width returns to
// the client width, which undoes a dragged last edge. The cell type goes to the data rows' layout
// alone.
void XColumnList::SetColumn(int index, float fraction, int cellType, const char* header) {
  if (index < 0 || index >= mDataLayout.count) return;
  mDataLayout.width = mHeaderLayout.width = mClientRect.w;
  const float position = mDataLayout.width * fraction;
  mDataLayout.positions[static_cast<size_t>(index)] = position;
  mHeaderLayout.positions[static_cast<size_t>(index)] = position;
  mDataLayout.types[static_cast<size_t>(index)] = cellType;
  if (XColumnListRow* row = GetHeaderRow())
    if (XControl* cell = row->GetCell(index)) cell->SetCaption(header);
}

void XColumnList::UpdateVerticalBar() {
  if (mScrollArea == nullptr) return;
  const float content = static_cast<float>(mRowCount) * mRowHeight + GetHeaderHeight();
  // The 14 pixels count as needed space: with a client height of 200 the bar appears once the
  // content is higher than 186, and content of 220 gives a range of 34.
  const float excess = content - mClientRect.h + 14.0f;
  if (excess > 0.0f) {
    mScrollArea->SetVerticalMargins(2.0f, -2.0f, 4.0f);
    mScrollArea->CreateVertical(static_cast<int>(excess));
  } else {
    mScrollArea->RemoveVertical();
  }
}

// Appends a row and returns its id, or -1 if it could not be created. Ids count up and are not
// given out again after DeleteRow; Clear starts them anew.
int XColumnList::AddRow() {
  const int id = mNextId++;
  auto* row = new (std::nothrow) XColumnListRow(id, &mDataLayout);
  if (row == nullptr) return -1;
  row->SetListener(mListener);
  AddChild(row);
  row->SetColor(mColour);
  ++mRowCount;
  UpdateVerticalBar();
  return id;
}

int XColumnList::AddItem(const char* text) {
  const int id = AddRow();
  if (XColumnListRow* row = FindRow(id))
    if (XControl* cell = row->GetCell(0)) cell->SetCaption(text);
  return id;
}

// Selects by index and sends no event. An index outside the rows, such as -1, just removes the old
// selection.
void XColumnList::Select(int rowIndex, int column) {
  if (XColumnListRow* current = GetDataRow(mSelectedRow)) current->Deselect();
  mSelectedRow = rowIndex;
  mSelectedColumn = column;
  if (XColumnListRow* row = GetDataRow(rowIndex)) row->Select(column);
}

void XColumnList::SelectById(int id, int column) {
  if (XColumnListRow* current = GetDataRow(mSelectedRow)) current->Deselect();
  mSelectedColumn = column;
  // Set first, so an unknown id ends with no row selected.
  mSelectedRow = -1;
  if (id == -1) return;
  for (int k = 0; k < mRowCount; ++k)
    if (XColumnListRow* row = GetDataRow(k); row != nullptr && row->GetId() == id) {
      mSelectedRow = k;
      row->Select(column);
      return;
    }
}

// Adds a row at the end and then moves it behind the row with the given id; -1 or 0 makes it the
// first. An unknown id leaves it at the end.
int XColumnList::InsertRowAfter(int id) {
  const int newId = AddRow();
  const int from = IndexOf(FindRow(newId));
  if (from < 0) return newId;
  int to = -1;
  if (id == -1 || id == 0) {
    to = 1;
  } else if (XColumnListRow* after = FindRow(id); after != nullptr && after->GetId() != newId) {
    to = IndexOf(after) + 1;
  }
  if (to < 1 || to >= from) return newId;
  XControl* moved = mChildren[static_cast<size_t>(from)];
  // Shifts from the back so that no pointer is overwritten before it is copied. Inserting after A
  // in header, A, B, C moves the new row from slot 4 to 2 and B and C up to 3 and 4.
  for (int i = from; i > to; --i) mChildren[static_cast<size_t>(i)] = mChildren[static_cast<size_t>(i) - 1];
  mChildren[static_cast<size_t>(to)] = moved;
  return newId;
}

void XColumnList::DeleteRow(int id) {
  int slot = -1;
  for (int k = 0; k < mRowCount; ++k)
    if (XColumnListRow* row = GetDataRow(k); row != nullptr && row->GetId() == id) slot = k + 1;
  if (slot < 0) return;
  XControl* row = mChildren[static_cast<size_t>(slot)];
  mChildren[static_cast<size_t>(slot)] = nullptr;
  row->SetParent(nullptr);
  delete row;
  // Closes the gap, because GetDataRow finds rows by slot and counts on them being contiguous.
  for (size_t i = static_cast<size_t>(slot); i + 1 < mChildren.size(); ++i) mChildren[i] = mChildren[i + 1];
  mChildren.back() = nullptr;
  --mRowCount;
  // The indices behind the deleted row have changed, so the selection is dropped instead of
  // passing to a neighbour.
  mSelectedRow = mSelectedColumn = -1;
  UpdateVerticalBar();
}

// Removes the data rows and keeps the header, hence the start at slot 1. Ids begin at 1 again, so
// an id kept from before may name a new row.
void XColumnList::Clear() {
  for (size_t i = 1; i < mChildren.size(); ++i) {
    XControl* row = mChildren[i];
    mChildren[i] = nullptr;
    if (row == nullptr) continue;
    row->SetParent(nullptr);
    delete row;
  }
  mRowCount = 0;
  mNextId = 1;
  mSelectedRow = mSelectedColumn = -1;
  UpdateVerticalBar();
}

// Finds the data row and column of a cell by comparing pointers. Either output may be null, and
// both stay untouched if the cell is not found.
bool XColumnList::FindCell(XControl* control, int* rowIndex, int* column) const {
  if (control == nullptr) return false;
  for (int k = 0; k < mRowCount; ++k) {
    XColumnListRow* row = GetDataRow(k);
    if (row == nullptr) continue;
    for (int c = 0; c < mDataLayout.count; ++c)
      if (row->GetCell(c) == control) {
        if (rowIndex != nullptr) *rowIndex = k;
        if (column != nullptr) *column = c;
        return true;
      }
  }
  return false;
}

// Searches the header as well, which has id 0.
XColumnListRow* XColumnList::FindRow(int id) const {
  for (XControl* child : mChildren)
    if (auto* row = dynamic_cast<XColumnListRow*>(child); row != nullptr && row->GetId() == id) return row;
  return nullptr;
}

// Takes data row indices and does not check them; the rows themselves stay as they are and just
// change slots.
void XColumnList::SwapRows(int a, int b) {
  std::swap(mChildren[static_cast<size_t>(a) + 1], mChildren[static_cast<size_t>(b) + 1]);
}

// A bubble sort that stops after a pass without a swap. The comparisons are strict, so rows with
// equal cells keep their order. Button columns have nothing to compare and are left alone.
void XColumnList::Sort(int column, bool ascending) {
  if (column < 0 || column >= mDataLayout.count) return;
  const int type = mDataLayout.types[static_cast<size_t>(column)];
  if (type == XColumnLayout::kButton) return;
  // The selection is kept as an index, which would point to a different row after sorting.
  Select(-1, -1);
  bool swapped = true;
  for (int pass = 0; swapped && pass <= mRowCount; ++pass) {
    swapped = false;
    for (int k = 0; k + 1 < mRowCount; ++k) {
      XColumnListRow* a = GetDataRow(k);
      XColumnListRow* b = GetDataRow(k + 1);
      if (a == nullptr || b == nullptr || a->IsHeader() || b->IsHeader()) continue;
      XControl* ca = a->GetCell(column);
      XControl* cb = b->GetCell(column);
      if (ca == nullptr || cb == nullptr) continue;
      bool outOfOrder = false;
      if (type == XColumnLayout::kCheckBox) {
        auto* boxA = dynamic_cast<XCheckBox*>(ca);
        auto* boxB = dynamic_cast<XCheckBox*>(cb);
        const bool checkedA = boxA != nullptr && boxA->IsChecked(), checkedB = boxB != nullptr && boxB->IsChecked();
        // Ascending puts unchecked boxes before checked ones.
        outOfOrder = ascending ? (checkedA && !checkedB) : (!checkedA && checkedB);
      } else {
        // Captions are compared as strings, not as numbers.
        const BLString ta = ca->GetCaption(), tb = cb->GetCaption();
        outOfOrder = ascending ? ta > tb : ta < tb;
      }
      if (!outOfOrder) continue;
      SwapRows(k, k + 1);
      swapped = true;
    }
  }
}

// The header is left out, since its events have to keep coming to the list.
void XColumnList::SetListener(XListener* listener) {
  XControl::SetListener(listener);
  for (int k = 0; k < mRowCount; ++k)
    if (XColumnListRow* row = GetDataRow(k)) row->SetListener(listener);
}

// Scrolling sideways moves header and rows, scrolling down the rows alone. With rows and header 20
// high and a scroll of 30, row 2 starts at 40 + 20 - 30 = 30. The width grows by sx so that the
// right edge stays put, and a row is one pixel lower than its pitch to leave a gap.
void XColumnList::LayoutRows() {
  const float sx = mScrollArea != nullptr ? static_cast<float>(mScrollArea->GetHorizontalValue()) : 0.0f;
  const float sy = mScrollArea != nullptr ? static_cast<float>(mScrollArea->GetVerticalValue()) : 0.0f;
  const float headerHeight = GetHeaderHeight();
  if (XColumnListRow* header = GetHeaderRow()) header->SetRect(XRect(-sx, 0.0f, sx + mClientRect.w, headerHeight));
  for (int k = 0; k < mRowCount; ++k)
    if (XColumnListRow* row = GetDataRow(k))
      row->SetRect(XRect(-sx, static_cast<float>(k) * mRowHeight + headerHeight - sy, sx + mClientRect.w,
                         mRowHeight - 1.0f));
}

XControl* XColumnList::HitTest(float x, float y) {
  LayoutRows();
  // The header is tested first, because scrolled rows can lie beneath it.
  if (XColumnListRow* header = GetHeaderRow(); header != nullptr && header->GetRect().Contains(x, y)) return header;
  return XContainer::HitTest(x, y);
}

void XColumnList::Draw() {
  XSkin* skin = XGUI::GetSkin();
  XPainter* painter = XGUI::GetPainter();
  if (skin == nullptr || painter == nullptr) return;
  skin->FillGradient(mRect, LightenColor(mColour, 32), DarkenColor(mColour, 32), 2);
  skin->DrawBevel(mRect, LightenColor(mColour, 96), DarkenColor(mColour, 96), 2);
  if (mScrollArea != nullptr) {
    // The same 14 pixels as for the vertical bar: a width of 300 in a client of 300 already gets a
    // bar, with a range of 14.
    if (mDataLayout.width > mClientRect.w - 14.0f) {
      mScrollArea->SetHorizontalMargins(-2.0f, 2.0f, 4.0f);
      mScrollArea->CreateHorizontal(static_cast<int>(mDataLayout.width - mClientRect.w + 14.0f));
    } else {
      mScrollArea->RemoveHorizontal();
    }
  }
  UpdateLayout();
  const float sy = mScrollArea != nullptr ? static_cast<float>(mScrollArea->GetVerticalValue()) : 0.0f;
  const float headerHeight = GetHeaderHeight();
  LayoutRows();
  painter->PushClip(mClientRect);
  if (XColumnListRow* header = GetHeaderRow()) header->Draw();
  painter->PopClip();
  const XRect rows(mClientRect.x, mClientRect.y + headerHeight, mClientRect.w, mClientRect.h - headerHeight);
  // A second clip below the header keeps scrolled rows from being painted over it.
  painter->PushClip(rows);
  for (int k = 0; k < mRowCount; ++k) {
    XColumnListRow* row = GetDataRow(k);
    const float y = static_cast<float>(k) * mRowHeight + headerHeight - sy;
    // Rows more than one row height outside the visible part are skipped.
    if (row != nullptr && y > -mRowHeight && y < rows.h + mRowHeight && row->IsVisible()) row->Draw();
  }
  painter->PopClip();
  if (mScrollArea != nullptr) {
    const float content = static_cast<float>(mRowCount) * mRowHeight + headerHeight;
    mScrollArea->SetVerticalMaximum(static_cast<int>(content > mClientRect.h ? content - mClientRect.h : content));
    mScrollArea->Draw();
  }
}

bool XColumnList::HandleEvent(const XEvent& event) {
  // The bars come first, as they lie over the rows.
  if (mScrollArea != nullptr && mScrollArea->IsOverBars(event)) return mScrollArea->HandleEvent(event);
  const float x = event.GetFloat(), y = event.GetFloat2();
  const float sx = mScrollArea != nullptr ? static_cast<float>(mScrollArea->GetHorizontalValue()) : 0.0f;
  const float sy = mScrollArea != nullptr ? static_cast<float>(mScrollArea->GetVerticalValue()) : 0.0f;
  // The pointer in content coordinates, which the column positions use: x = 150 with the client at
  // 100 and a scroll of 30 gives 80.
  const float px = sx + (x - mClientRect.x);
  const int count = mDataLayout.count;
  XMouseState* mouse = XGUI::GetMouseState();
  switch (event.type) {
    case XIN_MOUSE_MOVE: {
      // 0 means no drag, 1 to count - 1 the left border of that column, and count the right edge
      // of the last one.
      const int b = mResizing;
      if (b > 0 && b < count) {
        const float left = mDataLayout.positions[static_cast<size_t>(b) - 1];
        const float right = mDataLayout.positions[static_cast<size_t>(b)] + mDataLayout.ColumnWidth(b);
        // Keeps more than 10 pixels for the columns on both sides: with borders at 0, 100 and 200,
        // the middle one can move between 10 and 190.
        if (px > left + 10.0f && px < right - 10.0f)
          mDataLayout.positions[static_cast<size_t>(b)] = mHeaderLayout.positions[static_cast<size_t>(b)] = px;
      } else if (b == count && px > mDataLayout.positions[static_cast<size_t>(count) - 1] + 10.0f) {
        // Scrolls along while the last column grows, so the dragged edge stays in view.
        if (px > mDataLayout.width && mScrollArea != nullptr)
          mScrollArea->SetHorizontalValue(static_cast<int>(px - mClientRect.w + 14.0f));
        mDataLayout.width = mHeaderLayout.width = px;
      }
      return true;
    }
    case XIN_LEFT_DOWN:
    case XIN_DOUBLE_CLICK: {
      XColumnListRow* header = GetHeaderRow();
      if (event.type == XIN_LEFT_DOWN && header != nullptr && header->GetRect().Contains(x, y)) {
        for (int i = 1; i < count; ++i)
          if (std::fabs(mDataLayout.positions[static_cast<size_t>(i)] - 1.0f - px) <= 3.0f) mResizing = i;
        if (mResizing == 0 && mLastColumnResizable) {
          const int last = count - 1;
          // The last column ends at width - 2, so with a width of 300 its edge is caught from 294
          // to 297.
          const float edge = mDataLayout.positions[static_cast<size_t>(last)] + mDataLayout.ColumnWidth(last) - 1.0f;
          if (px <= edge && px >= edge - 3.0f) mResizing = count;
        }
        // Holds the pointer in the header strip during the drag; the release lifts this again.
        if (mResizing != 0 && mouse != nullptr)
          mouse->SetClipRect(XRect(mClientRect.x, mClientRect.y, mClientRect.w, GetHeaderHeight()));
        return true;
      }
      // Turns the height into a row number: 45 below the client's top, with header and rows 20
      // high and a scroll of 30, gives 2.75 and so row 2. A press outside the rows is used up
      // without an event.
      const float line = (y - mClientRect.y - GetHeaderHeight() + sy) / mRowHeight;
      if (line < 0.0f || line >= static_cast<float>(mRowCount)) return true;
      const int k = static_cast<int>(line);
      int column = 0;
      // The last column that starts left of the pointer is the one that was hit.
      for (int i = 0; i < count; ++i)
        if (mDataLayout.positions[static_cast<size_t>(i)] < px) column = i;
      // Selected before the listener is told, so it finds the new selection. The list marks no
      // column, but the event carries the one that was hit along with the row's id.
      Select(k, -1);
      XColumnListRow* row = GetDataRow(k);
      if (row != nullptr) NotifyInts(event.type == XIN_LEFT_DOWN ? XEV_SELECT : XEV_DOUBLE_CLICK, row->GetId(), column);
      return true;
    }
    case XIN_LEFT_UP:
      // A release that ends no drag is left to others.
      if (mResizing == 0) return false;
      mResizing = 0;
      if (mouse != nullptr) mouse->ResetClipRect();
      return true;
    default: return false;
  }
}
