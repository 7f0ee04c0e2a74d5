// The column list: columns from the caption, resizing the boundaries, selecting and opening rows,
// rows by id, inserting, deleting, clearing and sorting.
#include "tools/xcolumnlist.h"

#include <gtest/gtest.h>

#include "tests/tools/toolkitfixture.h"
#include "tools/xcheckbox.h"
#include "tools/xcolumnlistrow.h"
#include "tools/xscrollarea.h"
#include "tools/xwindow.h"

namespace {

// Each test works on one table of three columns, added to a window whose listener records what the
// table reports. The mouse helpers take positions relative to the table's client area and turn
// them into screen positions, so a test that has scrolled the view must subtract the scroll
// itself. Data rows are addressed in two ways, by an index that follows their order and by an id
// that stays with the row; the header is a row too, but is left out of the index.
class ColumnListTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    if (HasFatalFailure()) return;
    window = new XWindow(XRect(50.0f, 50.0f, 600.0f, 400.0f), "Table", 0);
    window->SetListener(&owner);
    desktop->AddChild(window);
    // The width of 308 leaves a client area of 300, so the three columns start at the round
    // positions 0, 100 and 200. The last argument is the row height that ClickRow counts with.
    table = new XColumnList(XRect(10.0f, 10.0f, 308.0f, 200.0f), "Name|Kind|Size", 14.0f);
    window->AddChild(table);
    Draw();
  }
  // A press on the header at a position within the table's columns.
  void PressHeader(float px) {
    const XRect c = table->GetClientRect();
    PointAt(static_cast<int>(c.x + px), static_cast<int>(c.y + 5));
    // The button stays down, so that the caller can drag; the caller must release it.
    Button(0, true);
  }
  // Row 2 is clicked 2 * 14 + 5 = 33 pixels below the header. The row need not exist, which lets a
  // test click below the last one. The sum takes no account of vertical scrolling.
  void ClickRow(int row, float px = 20.0f) {
    const XRect c = table->GetClientRect();
    Click(static_cast<int>(c.x + px),
          static_cast<int>(c.y + table->GetHeaderHeight() + 14.0f * static_cast<float>(row) + 5.0f));
  }
  std::string CellText(int row, int column) const {
    return table->GetDataRow(row)->GetCell(column)->GetCaption().Text();
  }

  tooltest::Listener owner;
  XWindow* window = nullptr;
  XColumnList* table = nullptr;
};

TEST_F(ColumnListTest, TheCaptionMakesEvenlySpacedLabelColumns) {
  const XColumnLayout& layout = table->GetDataLayout();
  ASSERT_EQ(layout.count, 3);
  EXPECT_EQ(table->GetClientRect().w, 300.0f);
  EXPECT_FLOAT_EQ(layout.positions[0], 0.0f);
  EXPECT_FLOAT_EQ(layout.positions[1], 100.0f);
  EXPECT_FLOAT_EQ(layout.positions[2], 200.0f);
  // The last column is 2 pixels narrower than the spacing of 100.
  EXPECT_FLOAT_EQ(layout.ColumnWidth(2), 98.0f);
  for (int type : layout.types) EXPECT_EQ(type, XColumnLayout::kLabel);
  EXPECT_EQ(std::string(table->GetHeaderRow()->GetCell(2)->GetCaption().Text()), "Size");
  EXPECT_EQ(table->GetHeaderRow()->GetId(), 0);
  EXPECT_TRUE(table->GetHeaderRow()->IsHeader());
}

TEST_F(ColumnListTest, BoundariesDragButNoColumnGetsNarrowerThan10) {
  PressHeader(99.0f);
  // GetResizing gives the number of the boundary being dragged: 1 is the one where column 1
  // starts, 3 the right edge of the last column, and 0 means no drag.
  EXPECT_EQ(table->GetResizing(), 1);
  struct Case {
    float px, position;
  };
  // A position that would make a neighbour too narrow is refused and not clamped, so each case
  // builds on the one before. 5 and 9 would squeeze column 0 and leave 150 standing; 195 would
  // leave column 1 only 5 pixels before 200, so 11 stays; 189 leaves it 11 and is accepted.
  for (const Case& c : {Case{150.0f, 150.0f}, Case{5.0f, 150.0f}, Case{9.0f, 150.0f}, Case{11.0f, 11.0f},
                        Case{195.0f, 11.0f}, Case{189.0f, 189.0f}}) {
    PointAt(static_cast<int>(table->GetClientRect().x + c.px), static_cast<int>(table->GetClientRect().y + 5));
    EXPECT_FLOAT_EQ(table->GetDataLayout().positions[1], c.position) << c.px;
    // Header and data rows have a layout each, and a drag must move both or the captions would no
    // longer stand over their cells.
    EXPECT_FLOAT_EQ(table->GetHeaderLayout().positions[1], c.position) << c.px;
  }
  // The cursor stays in the header strip while it drags.
  PointAt(static_cast<int>(table->GetClientRect().x + 100), 500);
  EXPECT_LE(mouse->GetY(), static_cast<int>(table->GetClientRect().y + table->GetHeaderHeight()));
  Button(0, false);
  EXPECT_EQ(table->GetResizing(), 0);
  EXPECT_EQ(owner.Count(XEV_SELECT), 0);  // the header selects nothing
}

TEST_F(ColumnListTest, TheLastEdgeDragsPastTheClientAndTheViewFollows) {
  // Columns as wide as the client leave no room for a vertical bar: the horizontal one is there.
  EXPECT_TRUE(table->GetScrollArea()->HasHorizontal());
  const float edge = table->GetDataLayout().width - 3.0f;  // the last column's right edge
  PressHeader(edge - 1.0f);
  EXPECT_EQ(table->GetResizing(), 3);
  PointAt(static_cast<int>(table->GetClientRect().x + 260), static_cast<int>(table->GetClientRect().y + 5));
  EXPECT_FLOAT_EQ(table->GetDataLayout().width, 260.0f);
  EXPECT_EQ(table->GetScrollArea()->GetHorizontalValue(), 0);
  // Past the layout's width the view follows the edge.
  PointAt(static_cast<int>(table->GetClientRect().x + 299), static_cast<int>(table->GetClientRect().y + 5));
  EXPECT_FLOAT_EQ(table->GetDataLayout().width, 299.0f);
  // That is a scroll of 13 pixels, set during the drag itself, before the next draw.
  EXPECT_EQ(table->GetScrollArea()->GetHorizontalValue(), 299 - 300 + 14);
  Button(0, false);
  EXPECT_EQ(table->GetResizing(), 0);
  Draw();
  // The maximum is the same 13, so the view already stood at the end of its range.
  EXPECT_EQ(table->GetScrollArea()->GetHorizontalMaximum(), 299 - 300 + 14);
  // The last column cannot go narrower than 10.
  Frames(40);  // a second quick press would be a double click, which the header swallows
  // The press is given in client positions, while the edge is known in layout positions. With a
  // scroll of 13, the point 299 - 4 = 295 in the layout is pressed at 282.
  const float scroll = static_cast<float>(table->GetScrollArea()->GetHorizontalValue());
  PressHeader(table->GetDataLayout().width - 4.0f - scroll);
  ASSERT_EQ(table->GetResizing(), 3);
  // 205 in the layout would leave the last column, which starts at 200, only 5 pixels wide, so the
  // drag is refused and the width stays 299.
  PointAt(static_cast<int>(table->GetClientRect().x + 205 - scroll), static_cast<int>(table->GetClientRect().y + 5));
  Button(0, false);
  EXPECT_FLOAT_EQ(table->GetDataLayout().width, 299.0f);
  EXPECT_FALSE(console.Mentions("?")) << console.All();
}

TEST_F(ColumnListTest, APressSelectsARowAndADoubleClickOpensIt) {
  for (const char* name : {"alpha", "beta", "gamma"}) table->AddItem(name);
  // 150 lies between the boundaries at 100 and 200, hence column 1 in the notification.
  ClickRow(1, 150.0f);
  EXPECT_EQ(table->GetSelectedRow(), 1);
  EXPECT_TRUE(table->GetDataRow(1)->IsSelected());
  ASSERT_EQ(owner.Count(XEV_SELECT), 1);
  // The notification carries the id and not the index: the row at index 1 was added second and has
  // the id 2.
  EXPECT_EQ(owner.Last(XEV_SELECT)->Int(), 2);   // the row's id
  EXPECT_EQ(owner.Last(XEV_SELECT)->Int2(), 1);  // the column under the cursor
  ClickRow(1, 150.0f);
  ASSERT_EQ(owner.Count(XEV_DOUBLE_CLICK), 1);
  EXPECT_EQ(owner.Last(XEV_DOUBLE_CLICK)->Int(), 2);
  Frames(40);
  ClickRow(2);
  EXPECT_FALSE(table->GetDataRow(1)->IsSelected());
  owner.heard.clear();
  Frames(40);
  ClickRow(6);  // below the last row
  EXPECT_EQ(owner.Count(XEV_SELECT), 0);
  EXPECT_EQ(table->GetSelectedRow(), 2);
  table->SelectById(-1, 0);
  EXPECT_EQ(table->GetSelectedRow(), -1);
  table->SelectById(1, 2);
  EXPECT_EQ(table->GetSelectedRow(), 0);
  EXPECT_EQ(table->GetSelectedColumn(), 2);
  // An id that does not exist clears the selection; it does not keep the old one.
  table->SelectById(99, 0);
  EXPECT_EQ(table->GetSelectedRow(), -1);
}

TEST_F(ColumnListTest, RowsByIdInsertDeleteAndClear) {
  const int a = table->AddItem("a");
  const int b = table->AddItem("b");
  const int c = table->InsertRowAfter(a);
  const int d = table->InsertRowAfter(-1);  // before the first data row, never before the header
  const int e = table->InsertRowAfter(42);  // no such row: last
  EXPECT_EQ(table->GetHeaderRow()->GetId(), 0);
  // The rows go from a, b to a, c, b, then d, a, c, b, and e goes last. The ids follow the order
  // of creation, so they say nothing about a row's place.
  const int order[] = {d, a, c, b, e};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(table->GetDataRow(k)->GetId(), order[k]) << k;
  EXPECT_EQ(table->FindRow(0), table->GetHeaderRow());
  EXPECT_EQ(table->FindRow(77), nullptr);
  table->DeleteRow(c);
  EXPECT_EQ(table->GetRowCount(), 4);
  EXPECT_EQ(table->GetDataRow(2)->GetId(), b);
  table->DeleteRow(77);
  EXPECT_EQ(table->GetRowCount(), 4);
  int row = -1, column = -1;
  // FindCell writes the index among the data rows and the column. It returns false for a cell of
  // the header.
  EXPECT_TRUE(table->FindCell(table->GetDataRow(3)->GetCell(2), &row, &column));
  EXPECT_EQ(row, 3);
  EXPECT_EQ(column, 2);
  EXPECT_FALSE(table->FindCell(table->GetHeaderRow()->GetCell(0), &row, &column));
  // A row's user value holds a pointer.
  table->FindRow(a)->SetUserValue(reinterpret_cast<intptr_t>(&row));
  EXPECT_EQ(reinterpret_cast<int*>(table->FindRow(a)->GetUserValue()), &row);
  // Clear keeps the header but restarts the ids, so an id remembered from before may afterwards
  // name a different row.
  table->Clear();
  EXPECT_EQ(table->GetRowCount(), 0);
  EXPECT_EQ(table->AddRow(), 1);  // ids start again
  EXPECT_NE(table->GetHeaderRow(), nullptr);
}

TEST_F(ColumnListTest, CellTypesComeFromTheColumnsAndTheirClicksFromTheCells) {
  // The second argument is a fraction of the client width: 0.4 of 300 puts the column at 120, as
  // checked at the end. The types are set before the row is added, and its cells are made to match
  // them.
  table->SetColumn(1, 0.4f, XColumnLayout::kCheckBox, "Done");
  table->SetColumn(2, 0.7f, XColumnLayout::kButton, "Go");
  table->SetListener(&owner);
  const int id = table->AddItem("task");
  XColumnListRow* row = table->FindRow(id);
  auto* box = dynamic_cast<XCheckBox*>(row->GetCell(1));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetListener(), &owner);
  Draw();
  Click(static_cast<int>(box->GetRect().x + 4), static_cast<int>(box->GetRect().y + 5));
  EXPECT_TRUE(box->IsChecked());
  ASSERT_EQ(owner.Count(XEV_CLICK), 1);
  int r = -1, c = -1;
  // The sender is the cell's own control, and FindCell turns it back into a row and a column. The
  // cast is needed because the notification holds a const pointer.
  EXPECT_TRUE(table->FindCell(const_cast<XControl*>(owner.Last(XEV_CLICK)->sender), &r, &c));
  EXPECT_EQ(c, 1);
  EXPECT_FLOAT_EQ(table->GetDataLayout().positions[1], 120.0f);
}

TEST_F(ColumnListTest, SortingComparesCaptionsOrCheckMarks) {
  // The thirds keep the columns at 100 and 200, so only their types and captions change.
  table->SetColumn(1, 1.0f / 3.0f, XColumnLayout::kCheckBox, "Done");
  table->SetColumn(2, 2.0f / 3.0f, XColumnLayout::kButton, "Go");
  const char* names[] = {"pear", "Apple", "fig"};
  const bool done[] = {true, false, true};
  for (int i = 0; i < 3; ++i) {
    table->AddItem(names[i]);
    dynamic_cast<XCheckBox*>(table->GetDataRow(i)->GetCell(1))->SetChecked(done[i]);
  }
  // Selects a row so that the check after the sort can show that sorting drops the selection.
  table->Select(1, 0);
  table->Sort(0, true);
  EXPECT_EQ(CellText(0, 0), "Apple");
  EXPECT_EQ(CellText(1, 0), "fig");
  EXPECT_EQ(CellText(2, 0), "pear");
  EXPECT_EQ(table->GetSelectedRow(), -1);
  table->Sort(0, true);  // twice the same way: the same order
  EXPECT_EQ(CellText(0, 0), "Apple");
  table->Sort(0, false);
  EXPECT_EQ(CellText(0, 0), "pear");
  table->Sort(1, true);  // clear boxes first
  EXPECT_EQ(CellText(0, 0), "Apple");
  table->Sort(1, false);  // set boxes first
  // "pear" and "fig" are both checked and tie, so the test only asks that the one clear row is not
  // first.
  EXPECT_NE(CellText(0, 0), "Apple");
  const std::string first = CellText(0, 0);
  table->Sort(2, true);  // a button column: nothing
  // A column number past the last one is ignored as well, and the order stays.
  table->Sort(9, true);
  EXPECT_EQ(CellText(0, 0), first);
}

TEST_F(ColumnListTest, ManyRowsBringTheVerticalBar) {
  EXPECT_FALSE(table->GetScrollArea()->HasVertical());
  for (int i = 0; i < 20; ++i) table->AddItem("row");
  EXPECT_TRUE(table->GetScrollArea()->HasVertical());
  Draw();
  // Twenty rows of 14 make 280 pixels, and the header is added because it counts as content of the
  // scroll area. The maximum is what does not fit in the client height.
  const float content = 20.0f * 14.0f + table->GetHeaderHeight();
  EXPECT_EQ(table->GetScrollArea()->GetVerticalMaximum(), static_cast<int>(content - table->GetClientRect().h));
  // DeleteRow takes ids, which run from 1 to 20 here and do not shift as rows go, so counting
  // upwards reaches every row.
  for (int i = 0; i < 20; ++i) table->DeleteRow(i + 1);
  EXPECT_FALSE(table->GetScrollArea()->HasVertical());
}

}  // namespace
