// The list: its rows from the template, scrolling by buttons and by slider, hidden controls and
// rows, the selection and its limits, the layout's mistakes, and the pick of a row whose texts
// and pictures lie over its buttons.
#include <gtest/gtest.h>

#include <new>

#include "tests/ui/uifixture.h"
#include "ui/uibutton.h"
#include "ui/uielementcreator.h"
#include "ui/uilist.h"
#include "ui/uilistelement.h"
#include "ui/uislider.h"

namespace {

// A list of a count the test sets, with rows that remember what they show.
class TestList : public UIList {
 public:
  const char* GetElementTypeName() const override { return "UITestListRow"; }
  int GetItemCount() const override { return items; }
  int items = 0;
};

class TestListRow : public UIListElement {
 public:
  void SetItem(UIList* list, int item, int row, bool selected) override {
    UIListElement::SetItem(list, item, row, selected);
    ++fills;
  }
  int fills = 0;
};

class ListTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    if (HasFatalFailure()) return;
    RegisterUIElementClass("UITestList", []() -> NamedObject* { return new (std::nothrow) TestList(); });
    RegisterUIElementClass("UITestListRow", []() -> NamedObject* { return new (std::nothrow) TestListRow(); });
  }
  TestList* Load(const char* attributes, const char* controls, int items) {
    Open(std::string("<dialog id=\"d\" version=\"1\"><TestList id=\"l\" x=\"100\" y=\"100\" width=\"200\" ") +
         "height=\"100\" " + attributes + ">" + controls +
         "<element height=\"20\"><Box id=\"cell\" width=\"180\" height=\"20\"/></element></TestList></dialog>");
    list = Find<TestList>("l");
    if (list != nullptr) {
      list->items = items;
      list->Refresh(true);
    }
    return list;
  }
  TestListRow* Row(int i) { return static_cast<TestListRow*>(list->GetRow(i)); }
  TestList* list = nullptr;
};

const char* const kButtons = R"(<prev x="180" y="0" width="20" height="20"><normal image="save:square16.dds"/></prev>
    <next x="180" y="80" width="20" height="20"><normal image="save:square16.dds"/></next>)";
const char* const kSlider = R"(<slider x="180" y="0" width="20" height="100" orientation="vertical" knobHeight="10">
    <normal image="save:square16.dds"/></slider>)";

TEST_F(ListTest, RowsFollowTheTemplateOneBelowTheOtherCentred) {
  ASSERT_NE(Load("", kButtons, 10), nullptr);
  ASSERT_EQ(list->GetRowCount(), 5);
  EXPECT_FLOAT_EQ(list->GetContentTopEdge(), 0);
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(Row(i)->GetY(), 20.0f * i) << i;
    EXPECT_EQ(Row(i)->GetItemIndex(), i);
    EXPECT_NE(Row(i)->FindElementById("cell"), nullptr);
  }
  // Three rows in 100 units: the rows are centred.
  list->GetParent()->AsWindow()->Close();
  ASSERT_NE(Load("numDisplayElements=\"3\"", kButtons, 10), nullptr);
  EXPECT_FLOAT_EQ(list->GetContentTopEdge(), 20);
}

TEST_F(ListTest, FewerItemsThanRowsHideTheControlsAndTheSpareRows) {
  ASSERT_NE(Load("", kButtons, 3), nullptr);
  EXPECT_TRUE(list->GetPrevButton()->IsSleeping());
  EXPECT_TRUE(list->GetNextButton()->IsSleeping());
  EXPECT_FALSE(Row(2)->IsSleeping());
  EXPECT_TRUE(Row(3)->IsSleeping());
  EXPECT_TRUE(Row(4)->IsSleeping());
  list->SetFirstVisible(2);
  EXPECT_EQ(list->GetFirstVisible(), 0);
  list->items = 12;
  list->Refresh(false);
  EXPECT_FALSE(list->GetNextButton()->IsSleeping());
}

TEST_F(ListTest, TheButtonsScrollAndTheEndLimitsIt) {
  ASSERT_NE(Load("", kButtons, 7), nullptr);
  Frame();
  Click(285, 190);  // next
  Frame();
  EXPECT_EQ(list->GetFirstVisible(), 1);
  Click(285, 190);
  Click(285, 190);
  Frame();
  EXPECT_EQ(list->GetFirstVisible(), 2);  // n - rows
  EXPECT_EQ(Row(0)->GetItemIndex(), 2);
  Click(285, 110);  // prev
  Frame();
  EXPECT_EQ(list->GetFirstVisible(), 1);
  const int fills = Row(0)->fills;
  list->Refresh(false);  // nothing changed: no row is filled again
  EXPECT_EQ(Row(0)->fills, fills);
  list->Refresh(true);
  EXPECT_EQ(Row(0)->fills, fills + 1);
}

TEST_F(ListTest, DraggingTheSliderScrollsAndSettingItFromTheListDoesNotFeedBack) {
  ASSERT_NE(Load("", kSlider, 25), nullptr);
  UISlider* slider = list->GetSlider();
  ASSERT_NE(slider, nullptr);
  EXPECT_FLOAT_EQ(slider->GetKnobHeight(), 20);  // 5 of 25 items of a 100 long track
  slider->SetValue(0.5f);
  Frame();
  EXPECT_EQ(list->GetFirstVisible(), 10);
  list->SetFirstVisible(20);
  EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f);
  EXPECT_EQ(list->GetFirstVisible(), 20);
  list->Scroll(-5);
  EXPECT_EQ(list->GetFirstVisible(), 15);
  EXPECT_FLOAT_EQ(slider->GetValue(), 0.75f);
}

TEST_F(ListTest, ASelectionThatScrollsOutOfViewIsDroppedUnlessEnforced) {
  ASSERT_NE(Load("canselect=\"true\"", kButtons, 20), nullptr);
  list->SetSelection(7);
  list->Refresh(false);
  EXPECT_EQ(list->GetSelection(), 7);
  list->SetFirstVisible(10);  // any item counts without "in display"
  EXPECT_EQ(list->GetSelection(), 7);
  list->items = 5;
  list->Refresh(false);
  EXPECT_EQ(list->GetSelection(), -1);
  EXPECT_FALSE(Row(0)->IsSelected());

  list->GetParent()->AsWindow()->Close();
  ASSERT_NE(Load("enforceSelectionInDisplay=\"true\"", kButtons, 20), nullptr);
  list->SetSelection(12);  // scrolls so that it shows
  list->Refresh(false);
  EXPECT_EQ(list->GetFirstVisible(), 8);
  EXPECT_TRUE(Row(4)->IsSelected());
  list->SetFirstVisible(0);  // only within the display: dropped
  EXPECT_EQ(list->GetSelection(), -1);

  list->GetParent()->AsWindow()->Close();
  ASSERT_NE(Load("enforceselection=\"true\" enforceSelectionInDisplay=\"true\"", kButtons, 20), nullptr);
  list->SetSelection(12);
  list->Refresh(false);
  list->SetFirstVisible(0);  // kept at the nearest visible row
  EXPECT_EQ(list->GetSelection(), 4);

  list->GetParent()->AsWindow()->Close();
  ASSERT_NE(Load("enforceselection=\"true\"", kButtons, 20), nullptr);
  list->SetSelection(30);
  list->Refresh(false);
  EXPECT_EQ(list->GetSelection(), 19);
  list->ClearSelection();  // refused while enforced
  EXPECT_EQ(list->GetSelection(), 19);

  list->GetParent()->AsWindow()->Close();
  ASSERT_NE(Load("", kButtons, 20), nullptr);
  list->SetSelection(3);  // a list that cannot select keeps none
  list->Refresh(false);
  EXPECT_EQ(list->GetSelection(), -1);
}

TEST_F(ListTest, LayoutMistakesOfListsAreReported) {
  struct {
    const char* attributes;
    const char* controls;
    const char* line;
  } cases[] = {
      {"height=\"10\"", kButtons, "UIList::SetDefaults(): Not enough space for elements."},
      {"elementHeight=\"0\"", kButtons, "?UIList 'l': Invalid elementHeight '0'"},
      {"numDisplayElements=\"5000\"", kButtons, "?UIList 'l': Invalid number '5000' in attribute 'numDisplayElements'"},
      {"height=\"1e9\"", kButtons, "?UIList::SetDefaults(): UIList 'l' would have 5e+07 rows, at most 1024"},
      {"", "<next/>", "?UIList::SetDefaults(): missing tag 'prev'"},
  };
  for (const auto& c : cases) {
    console.printed.clear();
    Open(std::string("<dialog id=\"d\" version=\"1\"><TestList id=\"l\" x=\"100\" y=\"100\" width=\"200\" ") +
             "height=\"100\" " + c.attributes + ">" + c.controls + "<element height=\"20\"/></TestList></dialog>",
         "mistake.xml");
    EXPECT_EQ(Find<TestList>("l"), nullptr) << c.attributes;
    EXPECT_TRUE(console.Printed(c.line)) << c.line << "\n" << console.All();
    ui->GetRoot().FirstChild()->Close();
  }
  struct {
    const char* element;
    const char* line;
  } tags[] = {{"<element/>", "?UIList::ProcessSubElement(): missing attribute 'height' for tag 'element'"},
              {"<element height=\"0.5\"/>", "?UIList::ProcessSubElement(): invalid element height '0.5'"},
              {"<element height=\"inf\"/>", "?UIList::ProcessSubElement(): invalid element height 'inf'"},
              {"", "?UIList::SetDefaults(): missing tag 'element'"}};
  for (const auto& t : tags) {
    console.printed.clear();
    Open(std::string("<dialog id=\"d\" version=\"1\"><TestList id=\"l\" height=\"100\">") + kButtons + t.element +
             "</TestList></dialog>",
         "tags.xml");
    EXPECT_EQ(Find<TestList>("l"), nullptr) << t.element;
    EXPECT_TRUE(console.Printed(t.line)) << t.line << "\n" << console.All();
    ui->GetRoot().FirstChild()->Close();
  }
}

TEST_F(ListTest, ASecondElementTagReplacesTheFirstWithAWarning) {
  Open(std::string("<dialog id=\"d\" version=\"1\"><TestList id=\"l\" height=\"100\">") + kButtons +
       "<element height=\"20\"/><element height=\"50\"/></TestList></dialog>");
  list = Find<TestList>("l");
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(console.Printed("!UIList::ProcessSubElement(): duplicate tag 'element'"));
  EXPECT_EQ(list->GetRowCount(), 5);  // the first tag's height stands as the element height
}

TEST_F(ListTest, ARowPicksTheFirstSelectableUnderThePointThroughTextsAndPictures) {
  // The row's children from the top: a text over the row's button, a picture, a box with a
  // small button of its own, the row's button, a text beside it all.
  Open(std::string(R"(<dialog id="d" version="1"><TestList id="l" x="100" y="100" width="300" height="100">)") +
       kButtons + R"(<element height="40">
      <StaticText id="text" x="10" y="5" width="100" height="30" font="base:Fonts/default" text="name"/>
      <StaticBitmap id="picture" x="120" y="5" width="30" height="30" image="save:square16.dds"/>
      <Box id="box" x="160" y="0" width="40" height="40"><Button id="inner" x="5" y="5" width="10" height="10"/></Box>
      <Button id="row" x="0" y="0" width="200" height="40"/>
      <StaticText id="aside" x="220" y="5" width="60" height="30" font="base:Fonts/default" text="aside"/>
    </element></TestList></dialog>)");
  list = Find<TestList>("l");
  ASSERT_NE(list, nullptr) << console.All();
  list->items = 1;
  list->Refresh(true);
  Frame();
  auto picked = [&](float x, float y) -> std::string {
    UIElement* element = nullptr;
    ui->GetRoot().Pick(x, y, ui->GetRootTransform(), &element);
    return element != nullptr ? element->GetId().Text() : "";
  };
  const float top = 100.0f + list->GetContentTopEdge();
  EXPECT_EQ(picked(150, top + 20), "row");    // over the text
  EXPECT_EQ(picked(235, top + 20), "row");    // over the picture
  EXPECT_EQ(picked(270, top + 10), "inner");  // the box's own button comes first
  EXPECT_EQ(picked(290, top + 30), "row");    // the box elsewhere
  EXPECT_EQ(picked(102, top + 2), "row");     // the bare edge
  EXPECT_EQ(picked(350, top + 20), "aside");  // no selectable there: the text, as a container picks
  EXPECT_EQ(picked(395, top + 20), "");       // beyond every child
  // A sleeping button does not answer: the text lies on top again.
  Row(0)->FindElementById("row")->AsElement()->Hide();
  EXPECT_EQ(picked(150, top + 20), "text");
}

}  // namespace
