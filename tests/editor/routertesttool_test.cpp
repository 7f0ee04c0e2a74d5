// The route-finder test tool: New, Delete and the list, names, the point modes (add sets the
// start then targets, a click near an item drags it), Ctrl deletion, Shift switching between
// tests, the Delete key and a map reset that drops the current test.
#include "editor/tools/routertesttool.h"

#include <string>

#include "router/eroutefinder.h"
#include "router/pathtest.h"
#include "tests/editor/editorfixture.h"
#include "tools/xlistbox.h"
#include "tools/xtogglebutton.h"

namespace {

class RouterTestToolTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    tool = gEditor->GetRouterTestTool();
    ASSERT_NE(tool, nullptr);
    tool->Open();
    list = dynamic_cast<XListBox*>(Control("TestsList"));
    ASSERT_NE(list, nullptr);
  }
  void TearDown() override {
    EditorTest::TearDown();
    ERouteFinder::Destroy();
  }
  XControl* Control(const char* name) { return tool->GetDialog()->GetControl(name); }
  PathTest* NewTest() {
    EXPECT_TRUE(Send(Control("New")));
    return tool->GetCurrent();
  }
  bool PointButtonsActive() {
    bool all = true;
    for (const char* name : {"PointAdd", "PointMove", "PointDelete", "PointEdit"}) all &= Control(name)->IsActive();
    return all;
  }
  static VisVector_cl At(float x, float y = 0.0f) { return VisVector_cl(x, y, 0.0f); }

  RouterTestTool* tool = nullptr;
  XListBox* list = nullptr;
};

TEST_F(RouterTestToolTest, BuiltWithAddModeAndTheEditButtonHidden) {
  EXPECT_EQ(tool->GetPointMode(), RouterTestTool::kAdd);
  EXPECT_FALSE(tool->IsDragging());
  EXPECT_FALSE(Control("PointEdit")->IsVisible());
  EXPECT_EQ(tool->GetCurrent(), nullptr);
  EXPECT_FALSE(Control("PointAdd")->IsActive());  // no current test
  EXPECT_TRUE(tool->IsOpen());
  tool->Close();
  EXPECT_FALSE(tool->IsOpen());
}

TEST_F(RouterTestToolTest, NewNamesUnnamedAndSelectsIt) {
  PathTest* first = NewTest();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetName(), BLString("Unnamed"));
  EXPECT_TRUE(first->IsHighlighted());
  EXPECT_TRUE(PointButtonsActive());
  PathTest* second = NewTest();
  EXPECT_EQ(list->GetCount(), 2);
  EXPECT_EQ(list->GetSelectedIndex(), 1);
  EXPECT_FALSE(first->IsHighlighted());
  // A name typed shows in the list.
  auto* name = dynamic_cast<XEditBox*>(Control("TestName"));
  name->SetCaption("Harbour run");
  Send(name, XEV_SELECT);
  EXPECT_EQ(second->GetName(), BLString("Harbour run"));
  EXPECT_STREQ(list->GetItemTextByIndex(1), "Harbour run");
  // Reopening keeps the current test.
  tool->Close();
  tool->Open();
  EXPECT_EQ(tool->GetCurrent(), second);
}

TEST_F(RouterTestToolTest, DeletingTheLastTestLeavesNoCurrentTest) {
  PathTest* first = NewTest();
  NewTest();
  EXPECT_TRUE(Send(Control("Delete")));
  EXPECT_EQ(tool->GetCurrent(), first);  // the last left becomes current
  EXPECT_TRUE(Send(Control("Delete")));
  EXPECT_EQ(tool->GetCurrent(), nullptr);
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_EQ(Control("TestName")->GetText(), BLString(""));
  EXPECT_FALSE(Control("PointAdd")->IsActive());
  EXPECT_EQ(ERouteFinder::GetInstance()->GetPathTestCount(), 0);
  EXPECT_TRUE(Send(Control("Delete")));  // none: nothing
  EXPECT_FALSE(Send(Control("RunSingleTest")));  // none: nothing, not handled
}

TEST_F(RouterTestToolTest, AddModeSetsTheStartThenTargetsAndDragsNearItems) {
  PathTest* test = NewTest();
  EXPECT_TRUE(tool->PressAt(At(0), false, false));
  ASSERT_TRUE(test->HasStart());
  EXPECT_FLOAT_EQ(test->GetStartPosition().z, 1.0f);  // raised by one
  EXPECT_EQ(test->GetNrTargets(), 0);
  tool->ReleaseAt(At(0));
  tool->PressAt(At(100), false, false);
  EXPECT_EQ(test->GetNrTargets(), 1);
  EXPECT_FALSE(tool->IsDragging());
  tool->ReleaseAt(At(100));
  // 30 from the start: the start is picked and dragged, no point added.
  tool->PressAt(At(30), false, false);
  EXPECT_EQ(test->GetNrTargets(), 1);
  EXPECT_TRUE(tool->IsDragging());
  EXPECT_EQ(test->GetSelected(), PathTest::kStart);
  tool->DragTo(At(-50, 20));
  EXPECT_FLOAT_EQ(test->GetStartPosition().x, -50.0f);
  tool->ReleaseAt(At(-60, 20));
  EXPECT_FLOAT_EQ(test->GetStartPosition().x, -60.0f);
  EXPECT_FALSE(tool->IsDragging());
  // No current test: a press is not handled.
  Send(Control("Delete"));
  EXPECT_FALSE(tool->PressAt(At(0), false, false));
}

TEST_F(RouterTestToolTest, PointModesAndCtrlDeletion) {
  PathTest* test = NewTest();
  tool->PressAt(At(0), false, false);
  for (float x : {200.0f, 400.0f, 600.0f}) tool->PressAt(At(x), false, false);
  ASSERT_EQ(test->GetNrTargets(), 3);
  struct Case {
    const char* button;
    int mode;
  };
  const Case cases[] = {{"PointMove", 1}, {"PointDelete", 2}, {"PointEdit", 3}, {"PointAdd", 0}};
  for (const Case& c : cases) {
    EXPECT_TRUE(Send(Control(c.button)));
    EXPECT_EQ(tool->GetPointMode(), c.mode) << c.button;
    for (const char* other : {"PointAdd", "PointMove", "PointDelete", "PointEdit"})
      EXPECT_EQ(dynamic_cast<XToggleButton*>(Control(other))->GetDown(), std::string(other) == c.button ? 1 : 0);
  }
  // Move: nothing near, no drag.
  Send(Control("PointMove"));
  tool->PressAt(At(300), false, false);
  EXPECT_FALSE(tool->IsDragging());
  tool->PressAt(At(390), false, false);
  EXPECT_TRUE(tool->IsDragging());
  tool->ReleaseAt(At(410));
  EXPECT_FLOAT_EQ(test->GetTarget(1).GetPoint(0).x, 410.0f);
  // Edit does nothing.
  Send(Control("PointEdit"));
  tool->PressAt(At(200), false, false);
  EXPECT_EQ(test->GetNrTargets(), 3);
  // Ctrl away from every item deletes nothing; near a target it deletes that target.
  tool->PressAt(At(300), false, true);
  EXPECT_EQ(test->GetNrTargets(), 3);
  tool->PressAt(At(610), false, true);
  EXPECT_EQ(test->GetNrTargets(), 2);
  // Delete mode on the start takes every target with it.
  Send(Control("PointDelete"));
  tool->PressAt(At(5), false, false);
  EXPECT_FALSE(test->HasStart());
  EXPECT_EQ(test->GetNrTargets(), 0);
}

TEST_F(RouterTestToolTest, ShiftSwitchesToTheNearestTestAndTheDeleteKey) {
  PathTest* first = NewTest();
  tool->PressAt(At(0), false, false);
  tool->PressAt(At(500), false, false);
  PathTest* second = NewTest();
  tool->PressAt(At(0, 1000), false, false);
  tool->PressAt(At(520, 60), false, false);
  ASSERT_EQ(tool->GetCurrent(), second);
  // 30 from the first test's target, 36 from the second's: the first wins and, in add
  // mode, its target is picked for a drag.
  tool->PressAt(At(500, 30), true, false);
  EXPECT_EQ(tool->GetCurrent(), first);
  EXPECT_TRUE(first->IsHighlighted());
  EXPECT_FALSE(second->IsHighlighted());
  EXPECT_EQ(second->GetSelected(), PathTest::kNone);  // the test left loses its selection
  EXPECT_TRUE(tool->IsDragging());
  EXPECT_EQ(first->GetSelected(), 0);
  EXPECT_EQ(first->GetNrTargets(), 1);
  tool->ReleaseAt(At(500, 30));
  // Nothing within 100: the current test stays.
  tool->PressAt(At(3000, 3000), true, false);
  EXPECT_EQ(tool->GetCurrent(), first);
  EXPECT_EQ(first->GetNrTargets(), 2);  // and the press added a target
  // The Delete key deletes the selected item.
  EXPECT_TRUE(tool->OnEvent(XEvent::Ints(XEV_KEY_DOWN, XGUI::GetDesktop(), 46, 0)));
  EXPECT_EQ(first->GetNrTargets(), 1);
}

TEST_F(RouterTestToolTest, AMapResetDropsTheCurrentTest) {
  NewTest();
  NewTest();
  gEditor->ResetTools(false);
  ERouteFinder::GetInstance()->ClearPathTests();
  EXPECT_EQ(tool->GetCurrent(), nullptr);
  EXPECT_EQ(list->GetCount(), 0);
  // The frame's drawing and a refresh walk only the route finder's tests.
  tool->DrawTests();
  tool->RefreshList();
  EXPECT_EQ(tool->GetCurrent(), nullptr);
  EXPECT_EQ(tool->OnEvent(XEvent::Floats(XEV_CLICK, XGUI::GetDesktop(), 10.0f, 10.0f)), false);
}

}  // namespace
