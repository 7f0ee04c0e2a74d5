#pragma once
// XColumnList: a table with a header row and data rows of cells. The user drags the column
// boundaries in the header (no column narrower than 10 pixels), selects a row with a press
// (XEV_SELECT) and opens it with a double click (XEV_DOUBLE_CLICK), both with the row's id and
// the column under the cursor; the owner fills, sorts, selects and deletes rows by id. Row ids
// count from 1 and are not reused until Clear.
#include "tools/xcolumnlayout.h"
#include "tools/xcontainer.h"

class XColumnListRow;
class XScrollArea;

class XColumnList : public XContainer {
 public:
  // The column headers separated by "|".
  XColumnList(const XRect& rect, const char* caption, float rowHeight);
  XColumnList(const XRect& rect, int columns, float rowHeight);
  ~XColumnList() override;

  void UpdateLayout() override;
  void Draw() override;
  bool HandleEvent(const XEvent& event) override;
  XControl* HitTest(float x, float y) override;
  void SetListener(XListener* listener) override;

  // The width of both layouts becomes the client width; the column's left edge that share of it.
  virtual void SetColumn(int index, float fraction, int cellType, const char* header);
  virtual int AddRow();
  // A row whose first cell shows the text.
  virtual int AddItem(const char* text);
  virtual void Select(int rowIndex, int column);
  virtual void SelectById(int id, int column);
  // A new row right after the data row of the id (before the first data row for -1); last when
  // no row has the id.
  virtual int InsertRowAfter(int id);
  virtual void DeleteRow(int id);
  virtual void Clear();
  virtual bool FindCell(XControl* control, int* rowIndex, int* column) const;
  // Any row by id, the header (0) included.
  virtual XColumnListRow* FindRow(int id) const;
  // Rows by the column's captions (without case) or check marks; not for button columns.
  void Sort(int column, bool ascending);
  // The columns from a caption of headers separated by "|".
  void SetColumns(const char* text);

  int GetRowCount() const { return mRowCount; }
  int GetSelectedRow() const { return mSelectedRow; }
  int GetSelectedColumn() const { return mSelectedColumn; }
  XColumnListRow* GetHeaderRow() const;
  // Data row k (0 = the first).
  XColumnListRow* GetDataRow(int index) const;
  const XColumnLayout& GetDataLayout() const { return mDataLayout; }
  const XColumnLayout& GetHeaderLayout() const { return mHeaderLayout; }
  float GetRowHeight() const { return mRowHeight; }
  float GetHeaderHeight() const { return mRowHeight + 2.0f; }
  int GetResizing() const { return mResizing; }
  void SetLastColumnResizable(bool on) { mLastColumnResizable = on; }
  XScrollArea* GetScrollArea() const { return mScrollArea; }
  int GetNextId() const { return mNextId; }

 private:
  void Init(int columns);
  // Places the header and the data rows by the scroll values (drawing and hit testing need them).
  void LayoutRows();
  void UpdateVerticalBar();
  void MakeHeader();
  void SwapRows(int a, int b);

  int mSelectedRow = -1;
  int mSelectedColumn = -1;
  XColumnLayout mDataLayout;
  XColumnLayout mHeaderLayout;
  float mRowHeight;
  XScrollArea* mScrollArea = nullptr;
  int mRowCount = 0;
  int mNextId = 1;
  int mResizing = 0;
  bool mLastColumnResizable = true;
};
