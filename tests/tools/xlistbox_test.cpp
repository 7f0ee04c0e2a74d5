// List boxes (ids, selection by click and by code, multiple selection with Shift and Ctrl, the
// bars, the wheel, sorting) and drop lists (the popup, choosing, closing, ids across Clear).
#include "tools/xlistbox.h"

#include <gtest/gtest.h>

#include "tests/tools/toolkitfixture.h"
#include "tools/xdroplist.h"
#include "tools/xdroplistpopup.h"
#include "tools/xfont.h"
#include "tools/xscrollarea.h"
#include "tools/xscrollbar.h"
#include "tools/xwindow.h"

namespace {

// Fixture for the list box tests. The window carries the listener and the lists get none of their
// own, so the tests read the lists' events from owner.
class ListTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function. Without this check the
    // code below would go on and use a desktop that may not have been made.
    if (HasFatalFailure()) return;
    window = new XWindow(XRect(100.0f, 100.0f, 500.0f, 400.0f), "Lists", 0);
    window->SetListener(&owner);
    desktop->AddChild(window);
  }
  // Adds a list with lines "Item 0", "Item 1" and so on to the window. The item data is 100 plus
  // the number, so a mix-up of id and data shows: item 2 holds 102. Lists made in one test all
  // start at the same spot and overlap unless they are moved.
  XListBox* List(int flags, int items, float height = 120.0f) {
    auto* list = new XListBox(XRect(10.0f, 10.0f, 160.0f, height), flags);
    window->AddChild(list);
    for (int i = 0; i < items; ++i) list->AddItem(BLString::Printf("Item %d", i).Text(), 100 + i);
    return list;
  }
  // The height of one line: the normal font's height plus one pixel. The expected positions and
  // bar ranges below are worked out from it.
  float Pitch() const { return desktop->GetNormalFont()->GetHeight() + 1.0f; }
  // The screen point of a list box's line.
  void ClickLine(XListBox* list, int line) {
    const XRect c = list->GetClientRect();
    Click(static_cast<int>(c.x + 10), static_cast<int>(c.y + Pitch() * static_cast<float>(line) + 3));
  }
  tooltest::Listener owner;
  XWindow* window = nullptr;
};

TEST_F(ListTest, ItemsGetIdsInTheOrderTheyCameAndClearStartsAgain) {
  XListBox* list = List(0, 3);
  EXPECT_EQ(list->GetCount(), 3);
  // Ids and indexes agree only until an item is deleted; an index past the end gives -1, an
  // unknown id a null text.
  EXPECT_EQ(list->GetIdByIndex(2), 2);
  EXPECT_STREQ(list->GetItemText(1), "Item 1");
  EXPECT_EQ(list->GetItemText(7), nullptr);
  EXPECT_EQ(list->GetItemDataByIndex(2), 102);
  EXPECT_EQ(list->GetIdByIndex(3), -1);
  // Ids 0 and 2 remain, so index 1 now holds id 2. The next item gets 3: the freed id 1 is not
  // handed out again.
  list->DeleteItem(1);
  EXPECT_EQ(list->GetCount(), 2);
  EXPECT_EQ(list->GetIdByIndex(1), 2);  // a gap in the ids
  EXPECT_EQ(list->AddItem("after", 0), 3);
  // A user value holds a pointer.
  int marker = 0;
  // The 3 is an id, not an index: the item sits at index 2 after the deletion.
  list->SetItemData(3, reinterpret_cast<intptr_t>(&marker));
  EXPECT_EQ(reinterpret_cast<int*>(list->GetItemData(3)), &marker);
  // The search ignores case, and -1 means that nothing was found.
  EXPECT_EQ(list->FindItem("ITEM 2"), 2);
  EXPECT_EQ(list->FindItem("none"), -1);
  list->SetItemTextByIndex(0, "zero");
  EXPECT_STREQ(list->GetItemTextByIndex(0), "zero");
  // Data 102 belongs to id 2, which moved to index 1 when item 1 went, so the two getters below
  // give different numbers.
  EXPECT_TRUE(list->SelectByData(102, 0));
  EXPECT_EQ(list->GetSelected(), 2);
  EXPECT_EQ(list->GetSelectedIndex(), 1);
  list->Clear();
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_EQ(list->GetSelected(), -1);
  // Clear starts the ids at 0 again. A drop list differs here: it goes on counting after Clear.
  EXPECT_EQ(list->AddItem("again", 0), 0);
}

TEST_F(ListTest, AClickSelectsAndADoubleClickOnTheSelectedItemActivatesIt) {
  XListBox* list = List(0, 5);
  ClickLine(list, 2);
  EXPECT_EQ(list->GetSelected(), 2);
  ASSERT_EQ(owner.Count(XEV_SELECT), 1);
  EXPECT_EQ(owner.Last(XEV_SELECT)->Int(), 2);
  owner.heard.clear();
  ClickLine(list, 3);
  ClickLine(list, 3);  // a double click on the item the first press selected
  std::vector<uint32_t> types;
  for (uint32_t t : owner.Types())
    if (t != XEV_ACTIVATED) types.push_back(t);  // each press also brings the window forward
  EXPECT_EQ(types, (std::vector<uint32_t>{XEV_SELECT, XEV_DOUBLE_CLICK}));
  EXPECT_EQ(owner.Last(XEV_DOUBLE_CLICK)->Int(), 3);
  owner.heard.clear();
  // Lets time pass, so that the next click is not paired with the ones before it as a double
  // click.
  Frames(40);
  ClickLine(list, 8);  // below the last item: taken, nothing else
  EXPECT_EQ(owner.Count(XEV_SELECT), 0);
  EXPECT_EQ(list->GetSelected(), 3);
}

TEST_F(ListTest, ShiftAndCtrlBuildAMultipleSelection) {
  XListBox* list = List(XListBox::kMultiSelect | XListBox::kVerticalBar, 8, 200.0f);
  ClickLine(list, 2);
  Frames(40);
  Key(kVirtualKeyShift, true);
  ClickLine(list, 5);
  Key(kVirtualKeyShift, false);
  EXPECT_EQ(list->GetMultiSelection(), (std::vector<int>{2, 3, 4, 5}));
  // With four items selected there is no single id to give, so the result is -1. At the end of the
  // test, with only 5 selected, the same call gives 5.
  EXPECT_EQ(list->GetSelected(), -1);
  Frames(40);
  Key(kVirtualKeyControl, true);
  // Ctrl changes just the clicked item: 3 was selected and drops out, the other three stay.
  ClickLine(list, 3);
  Key(kVirtualKeyControl, false);
  EXPECT_EQ(list->GetMultiSelection(), (std::vector<int>{2, 4, 5}));
  std::vector<int> walked;
  // The list remembers the place of the walk between the two calls. The loop must compare with -1,
  // because 0 is a valid id.
  for (int id = list->GetFirstSelected(); id != -1; id = list->GetNextSelected()) walked.push_back(id);
  EXPECT_EQ(walked, (std::vector<int>{2, 4, 5}));
  // Despite its name this gives the number of selected items, here 3 for 2, 4 and 5.
  EXPECT_EQ(list->HasSelection(), 3);
  // Shift before the first selected id: from the click to the last one.
  Frames(40);
  Key(kVirtualKeyShift, true);
  ClickLine(list, 0);
  Key(kVirtualKeyShift, false);
  EXPECT_EQ(list->GetMultiSelection(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  Frames(40);
  // A click without a modifier key drops the six selected items and leaves only the clicked one.
  ClickLine(list, 6);
  EXPECT_EQ(list->GetMultiSelection(), (std::vector<int>{6}));
  // A double click in a multiple selection gives two selections.
  owner.heard.clear();
  Frames(40);
  ClickLine(list, 7);
  ClickLine(list, 7);
  EXPECT_EQ(owner.Count(XEV_SELECT), 2);
  EXPECT_EQ(owner.Count(XEV_DOUBLE_CLICK), 0);
  // An id of -1 stands for no single item; with mode 0 the whole selection is cleared.
  list->SetMultiSelect(-1, 0);
  EXPECT_EQ(list->HasSelection(), 0);
  list->Select(4, 1);
  list->Select(5, 1);
  // Mode 2 takes the selected item 4 out again and leaves 5 alone.
  list->SetMultiSelect(4, 2);
  EXPECT_EQ(list->GetMultiSelection(), (std::vector<int>{5}));
  EXPECT_EQ(list->GetSelected(), 5);
}

TEST_F(ListTest, TheVerticalBarAppearsWhenTheLinesDoNotFitAndTheWheelMovesIt15) {
  const float pitch = Pitch();
  // The list's height is the client height plus 6, so the client gets 3 * pitch - 8: three lines
  // miss fitting by 8 pixels.
  XListBox* list = List(0, 3, 6.0f + 3.0f * pitch - 8.0f);  // the client is 8 pixels short
  // The client area as it would be without a bar: 4 pixels off at the left, right and bottom and 2
  // at the top. The width is 160 - 8 = 152.
  const XRect client(list->GetRect().x + 4.0f, list->GetRect().y + 2.0f, 152.0f, list->GetRect().h - 6.0f);
  ASSERT_NE(list->GetScrollArea()->GetVerticalBar(), nullptr);
  // The range is the 8 missing pixels plus 14 more, so about 22.
  EXPECT_EQ(list->GetScrollArea()->GetVerticalMaximum(), static_cast<int>(3.0f * pitch - client.h + 14.0f));
  // The bar takes 14 pixels and gives 2 back: 152 - 14 + 2 = 140.
  EXPECT_EQ(list->GetClientRect().w, client.w - 14.0f + 2.0f);  // the bar's room, less its offset
  XListBox* fits = List(0, 2, 200.0f);
  EXPECT_EQ(fits->GetScrollArea()->GetVerticalBar(), nullptr);
  XListBox* none = List(XListBox::kNoScrollBars, 30);
  EXPECT_EQ(none->GetScrollArea()->GetVerticalBar(), nullptr);
  XListBox* many = List(XListBox::kVerticalBar, 30);
  // The lists made above lie on the same rectangle. Moving this one aside makes sure the wheel and
  // the click reach it and not another.
  many->MoveBy(200.0f, 0.0f);
  PointAt(static_cast<int>(many->GetClientRect().x + 5), static_cast<int>(many->GetClientRect().y + 5));
  // A wheel step of -120 scrolls down by 15 pixels, so the -240 below adds 30 and ends at 45.
  Wheel(-120);
  EXPECT_EQ(many->GetScrollArea()->GetVerticalValue(), 15);
  // The bar's value changes with the wheel event itself; the top line is read after a draw. It is
  // the number of whole lines scrolled away, so a part of a line does not count.
  Draw();
  EXPECT_EQ(many->GetTopLine(), static_cast<int>(15.0f / pitch));
  Wheel(-240);
  EXPECT_EQ(many->GetScrollArea()->GetVerticalValue(), 45);
  // The click below the scrolled lines counts from the first visible one.
  owner.heard.clear();
  Click(static_cast<int>(many->GetClientRect().x + 5), static_cast<int>(many->GetClientRect().y + 2));
  EXPECT_EQ(many->GetSelected(), static_cast<int>((2.0f + 45.0f) / pitch));
}

TEST_F(ListTest, TheHorizontalBarFollowsTheWidestItemAsItemsComeGoAndChange) {
  XListBox* list = List(0, 2, 200.0f);
  EXPECT_FALSE(list->GetScrollArea()->HasHorizontal());
  const BLString wide("An item far too wide to be shown in the hundred and fifty pixels of this list");
  const int id = list->AddItem(wide.Text(), 7);
  ASSERT_TRUE(list->GetScrollArea()->HasHorizontal());
  // The range depends on the font's text widths, so it is kept for the later comparisons and not
  // written as a number.
  const int maximum = list->GetScrollArea()->GetHorizontalMaximum();
  EXPECT_GT(maximum, 0);
  // A second item of the same width, then one of them goes: the bar stays as it was.
  const int twin = list->AddItem(wide.Text(), 8);
  // The twin is just as wide, so the widest width must survive the deletion. A list that dropped
  // it together with the first wide item would lose its bar here.
  list->DeleteItem(id);
  ASSERT_TRUE(list->GetScrollArea()->HasHorizontal());
  EXPECT_EQ(list->GetScrollArea()->GetHorizontalMaximum(), maximum);
  // Shortened, the last wide item takes the bar with it; widened again, it brings it back.
  list->SetItemText(twin, "Short");
  EXPECT_FALSE(list->GetScrollArea()->HasHorizontal());
  list->SetItemText(twin, wide.Text());
  ASSERT_TRUE(list->GetScrollArea()->HasHorizontal());
  EXPECT_EQ(list->GetScrollArea()->GetHorizontalMaximum(), maximum);
  list->Clear();
  EXPECT_FALSE(list->GetScrollArea()->HasHorizontal());
}

TEST_F(ListTest, SortingMovesTextsWhileIdsStayInPlace) {
  XListBox* list = List(0, 0);
  for (const char* text : {"pear", "Apple", "fig", "banana"}) list->AddItem(text, 0);
  // Selects id 1, which is "Apple" before the sorting.
  list->Select(1, 0);
  list->Sort(true);
  const char* expected[] = {"Apple", "banana", "fig", "pear"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_STREQ(list->GetItemTextByIndex(i), expected[i]) << i;
    // After sorting the ids still run 0 to 3 from the top: only the texts changed places.
    EXPECT_EQ(list->GetIdByIndex(i), i);
  }
  // Id 1 now carries "banana", so the selection stays with the line and not with the text. A drop
  // list does the opposite and follows the text.
  EXPECT_EQ(list->GetSelected(), 1);  // the selected id keeps its place
  list->Sort(false);
  EXPECT_STREQ(list->GetItemTextByIndex(0), "pear");
}

TEST_F(ListTest, SelectedLinesAreBoldOnTheSelectionColourAndSeparatorsAreLines) {
  XListBox* list = List(0, 0);
  list->AddItem("one", 0);
  list->AddItem("--", 0);
  list->AddItem("three", 0);
  list->Select(2, 0);
  // Drops what was recorded so far, so that only the list's own drawing is counted.
  painter->Clear();
  list->Draw();
  EXPECT_GT(painter->QuadsWith(desktop->GetBoldFont()->GetTexture()), 0);
  bool bar = false, separator = false;
  for (const auto& call : painter->calls) {
    // The selection bar and the separator share one colour, so the kind of call tells them apart:
    // a fill is the bar, a line with equal y at both ends is the separator.
    bar = bar || (call.kind == RecordingPainter::kFill && call.c[0] == 0xff000050u);
    separator = separator || (call.kind == RecordingPainter::kLine && call.y0 == call.y1 && call.c[0] == 0xff000050u);
  }
  EXPECT_TRUE(bar);
  EXPECT_TRUE(separator);
  // With kPlain no quad uses the bold font's texture, although id 2 was selected before.
  list->SetFlags(XListBox::kPlain);
  painter->Clear();
  list->Draw();
  EXPECT_EQ(painter->QuadsWith(desktop->GetBoldFont()->GetTexture()), 0);
}

// Adds drop lists to the window and listener of ListTest, so their events are read from the same
// owner.
class DropListTest : public ListTest {
 protected:
  XDropList* Drop(const char* caption) {
    auto* drop = new XDropList(XRect(200.0f, 10.0f, 120.0f, 20.0f), caption);
    window->AddChild(drop);
    return drop;
  }
  // The centre of a control in whole pixels, as Click takes them. A control at x 200 with a width
  // of 120 gives 260.
  static int CX(const XControl* c) { return static_cast<int>(c->GetRect().x + c->GetRect().w / 2); }
  static int CY(const XControl* c) { return static_cast<int>(c->GetRect().y + c->GetRect().h / 2); }
};

TEST_F(DropListTest, TheCaptionGivesTheItems) {
  XDropList* drop = Drop("Red|Green|Blue");
  EXPECT_EQ(drop->GetCount(), 3);
  EXPECT_STREQ(drop->GetItemText(1), "Green");
  EXPECT_EQ(drop->FindItem("blue"), 2);
  EXPECT_EQ(drop->GetSelected(), -1);
  EXPECT_EQ(Drop("Only")->GetCount(), 1);
  // Two bars in a row still enclose an item, so the empty text between them counts: "a", "" and
  // "b".
  EXPECT_EQ(Drop("a||b")->GetCount(), 3);
}

TEST_F(DropListTest, AClickOpensTheListAndAChoiceClosesIt) {
  XDropList* drop = Drop("Red|Green|Blue");
  Click(CX(drop), CY(drop));
  ASSERT_TRUE(drop->IsPopupOpen());
  XDropListPopup* popup = drop->GetPopup();
  // The popup is a child of the desktop and not of the window, and while open it is the last of
  // the modal controls.
  EXPECT_EQ(popup->GetParent(), desktop);
  EXPECT_EQ(desktop->GetModals().back(), popup);
  EXPECT_EQ(popup->GetRect().x, drop->GetRect().x);
  EXPECT_EQ(popup->GetRect().y, drop->GetRect().y + drop->GetRect().h);
  // Three lines and 8 pixels around them.
  EXPECT_EQ(popup->GetRect().h, Pitch() * 3.0f + 8.0f);
  const XRect c = popup->GetClientRect();
  // One and a half pitches down is the middle of the second line, which is index 1.
  Click(static_cast<int>(c.x + 5), static_cast<int>(c.y + Pitch() * 1.5f));
  EXPECT_FALSE(drop->IsPopupOpen());
  EXPECT_EQ(drop->GetSelected(), 1);
  ASSERT_EQ(owner.Count(XEV_SELECT), 1);
  EXPECT_EQ(owner.Last(XEV_SELECT)->Int(), 1);
  // The event names the drop list as its sender, not the popup in which the click fell.
  EXPECT_EQ(owner.Last(XEV_SELECT)->sender, drop);
  EXPECT_TRUE(desktop->GetModals().empty());
}

TEST_F(DropListTest, TwelveItemsOpenEightLinesWithABarAndAClickOutsideCloses) {
  XDropList* drop = Drop("a|b|c|d|e|f|g|h|i|j|k|l");
  drop->Select(4);
  Click(CX(drop), CY(drop));
  ASSERT_TRUE(drop->IsPopupOpen());
  // The popup stops growing at eight lines; the other four items are reached with the bar.
  EXPECT_EQ(drop->GetPopup()->GetRect().h, Pitch() * 8.0f + 8.0f);
  Draw();
  EXPECT_GT(drop->GetPopup()->GetScrollBar()->GetMaximum(), 0);
  // The window covers 100 to 600 across and 100 to 500 down, so this point lies outside it and
  // outside the popup.
  Click(700, 500);
  EXPECT_FALSE(drop->IsPopupOpen());
  EXPECT_EQ(drop->GetSelected(), 4);
  // Neither Select from code nor closing without a choice sends a selection event.
  EXPECT_EQ(owner.Count(XEV_SELECT), 0);
}

TEST_F(DropListTest, ClearKeepsCountingAndSortingKeepsTheSelectionWithItsText) {
  XDropList* drop = Drop("pear|apple|fig");
  drop->Select(0);
  drop->Sort(true);
  EXPECT_STREQ(drop->GetItemTextByIndex(0), "apple");
  EXPECT_STREQ(drop->GetItemTextByIndex(2), "pear");
  // "pear" moved from index 0 to 2 and the selection went with it. In a list box the selected id
  // would have kept its place.
  EXPECT_EQ(drop->GetSelected(), 2);
  EXPECT_STREQ(drop->GetItemText(drop->GetSelected()), "pear");
  // An id that does not exist clears the selection.
  drop->Select(9);
  EXPECT_EQ(drop->GetSelected(), -1);
  EXPECT_FALSE(drop->SelectByIndex(5));
  EXPECT_TRUE(drop->SelectByIndex(1));
  EXPECT_EQ(drop->GetSelected(), 1);
  drop->Clear();
  EXPECT_EQ(drop->GetCount(), 0);
  EXPECT_EQ(drop->GetSelected(), -1);
  // Ids 0 to 2 were used before Clear, so the next one is 3 and not 0. The item is at index 0, but
  // its data is asked for by id 3.
  EXPECT_EQ(drop->AddItem("next", 7), 3);
  EXPECT_EQ(drop->GetItemData(3), 7);
  // A drop list without items does not open.
  drop->Clear();
  Click(CX(drop), CY(drop));
  EXPECT_FALSE(drop->IsPopupOpen());
}

TEST_F(DropListTest, SelectingByValueFindsTheFirstItemHoldingIt) {
  XDropList* drop = Drop("");
  ASSERT_EQ(drop->GetCount(), 1) << "an empty caption gives one empty item";
  drop->Clear();
  // The ids are taken from the return values because Clear does not restart them: the empty item
  // used 0, so these are 1 and 2.
  const int none = drop->AddItem("none", 10);
  const int bronze = drop->AddItem("bronze", 20);
  drop->AddItem("bronze again", 20);
  const struct {
    intptr_t value;
    bool found;
    // The value 20 is held by two items and the first one added is chosen. The values 30 and 0 are
    // held by none, which gives false and clears the selection.
    int selected;
  } cases[] = {{20, true, bronze}, {10, true, none}, {30, false, -1}, {0, false, -1}};
  for (const auto& c : cases) {
    // Gives each case a selection to start from, so that a failed search must really clear it to
    // pass.
    drop->Select(none);
    EXPECT_EQ(drop->SelectByData(c.value), c.found) << c.value;
    EXPECT_EQ(drop->GetSelected(), c.selected) << c.value;
  }
}

}  // namespace
