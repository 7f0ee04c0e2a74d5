// The waiting-point tools: "New" records the creation and the position, undo and redo of a
// deletion bring back the very point under its id and sorted by name, the probability buttons at
// their limits, the kind switching the duration controls and the catchment label, a resize that
// would go to 1 or below, a Shift pick that meets nothing, renaming, and the close box.
#include "editor/tools/waitingpointlist.h"

#include <string>
#include <vector>

#include "editor/editorkeys.h"
#include "editor/tools/waitingpointtool.h"
#include "editor/undodialog.h"
#include "tests/editor/editorfixture.h"
#include "tools/xdroplist.h"
#include "tools/xeditbox.h"
#include "tools/xlistbox.h"
#include "world/waitingpoint.h"

namespace {

// Exercises two dialogs that share one editor mode: a list that creates, deletes, selects and
// renames waiting points, and an editor for the current point's properties. A new point becomes
// current in the list and is shown in the editor at once, so most tests create one and then send
// events to either dialog. Results are read from the point, the scene, the controls and the undo
// history. Deleted points stay alive inside their undo command, which lets a test keep using a
// pointer after the deletion.
class WaitingPointToolTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    list = gEditor->GetWaitingPointList();
    tool = gEditor->GetWaitingPointTool();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(tool, nullptr);
    gEditor->SetMode(Editor::kModeWaitingPoints);
    names = list->GetList();
    ASSERT_NE(names, nullptr);
  }
  XControl* ListControl(const char* name) { return list->GetDialog()->GetControl(name); }
  XControl* EditorControl(const char* name) { return tool->GetDialog()->GetControl(name); }
  std::string Caption(const char* name) { return EditorControl(name)->GetCaption().Text(); }
  std::vector<std::string> UndoNames() { return Names(gEditor->GetUndoHistory().GetNames()); }
  // Relies on "New" making the created point the current one. The result can be null if nothing
  // was created, so tests assert on it.
  WaitingPoint* NewPoint() {
    Send(ListControl("New"));
    return list->GetCurrent();
  }
  // Renames the point that is current in the list, so the call has to follow the creation or
  // selection of that point. The event commits the caption.
  void Rename(const char* name) {
    ListControl("PointName")->SetCaption(name);
    Send(ListControl("PointName"), XEV_SELECT);
  }
  // Returns the texts in display order, so comparing them checks the sorting as well as the
  // contents.
  std::vector<std::string> Listed() {
    std::vector<std::string> out;
    for (int i = 0; i < names->GetCount(); ++i) out.push_back(names->GetItemTextByIndex(i));
    return out;
  }
  UndoDialog* Undo() { return gEditor->GetUndoDialog(); }

  WaitingPointList* list = nullptr;
  WaitingPointTool* tool = nullptr;
  XListBox* names = nullptr;
};

TEST_F(WaitingPointToolTest, NewRecordsTheCreationAndThePositionAndUndoingBothRemovesThePoint) {
  WaitingPoint* point = NewPoint();
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(gScene->mWaitingPoints.GetCount(), 1);
  EXPECT_EQ(names->GetCount(), 1);
  EXPECT_TRUE(tool->IsShown());
  EXPECT_EQ(tool->GetPoint(), point);
  ASSERT_EQ(UndoNames().size(), 2u);
  EXPECT_EQ(UndoNames()[0], "Create waiting point");
  // One "New" makes two entries, so it takes two undos: the first takes back the position, the
  // second the creation.
  Undo()->UndoNewest();
  Undo()->UndoNewest();
  EXPECT_EQ(gScene->mWaitingPoints.GetCount(), 0);
  EXPECT_EQ(names->GetCount(), 0);
  // Both dialogs must drop their pointer once the point has left the scene.
  EXPECT_EQ(list->GetCurrent(), nullptr);
  EXPECT_EQ(tool->GetPoint(), nullptr);
}

TEST_F(WaitingPointToolTest, UndoOfADeletionBringsTheSamePointBackUnderItsIdSortedByName) {
  WaitingPoint* first = NewPoint();
  Rename("Market");
  WaitingPoint* second = NewPoint();
  Rename("Bus 4");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // "Bus 4" was created second but is listed first, so the order follows the names and not the
  // creation.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Bus 4", "Market"}));
  EXPECT_EQ(first->GetWideName(), BLWString(u"Market"));
  // Noted before the deletion, to look the point up in the scene later by the id it had.
  const int32_t id = first->mID;
  // The second point is current after its creation, so the first has to be selected before
  // "Delete" can apply to it.
  list->Select(first);
  Send(ListControl("Delete"));
  EXPECT_EQ(gScene->mWaitingPoints.GetCount(), 1);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Bus 4"}));
  EXPECT_EQ(list->GetCurrent(), nullptr);
  // The point is out of the scene but still exists, hidden and held by the deletion's command.
  EXPECT_FALSE(first->IsVisible());
  EXPECT_EQ(UndoNames().back(), "Delete waiting point");
  Undo()->UndoNewest();
  // Compares pointers: undo must put the same object back, not a new one with equal values.
  EXPECT_EQ(gScene->GetActor(id), first);
  EXPECT_TRUE(first->IsVisible());
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Bus 4", "Market"}));
  EXPECT_EQ(list->GetCurrent(), first);
  EXPECT_STREQ(names->GetItemText(names->GetSelected()), "Market");
  // Redo deletes it again; the history keeps it alive until it drops the command.
  Undo()->RedoLast();
  EXPECT_EQ(gScene->GetActor(id), nullptr);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Bus 4"}));
}

TEST_F(WaitingPointToolTest, TheProbabilityButtonsStopAtTheirLimits) {
  WaitingPoint* point = NewPoint();
  ASSERT_NE(point, nullptr);
  struct Step {
    float from;
    const char* button;
    uint32_t type;
    float to;
  } const steps[] = {
      {0.995f, "ProbP", XEV_CLICK, 0.995f},        // 1.005 is refused
      {0.95f, "ProbP", XEV_VALUE_CHANGED, 1.0f},   // held: +0.1, at most 1
      {0.5f, "ProbM", XEV_CLICK, 0.49f},
      {0.01f, "ProbM", XEV_CLICK, 0.01f},           // not above 0.01: stays
      {0.05f, "ProbM", XEV_VALUE_CHANGED, 0.0f},   // held: -0.1, at least 0
  };
  // A click and a held button treat the limit differently. A click that would pass 1 is refused,
  // so 0.995 stays, while a held step is cut to the limit: 0.95 + 0.1 becomes 1 and 0.05 - 0.1
  // becomes 0.
  for (const Step& s : steps) {
    // Set directly for each row, so no step depends on the one before.
    point->SetProbability(s.from);
    Send(EditorControl(s.button), s.type);
    // Steps such as 0.01 have no exact binary form, hence a tolerance in place of equality.
    EXPECT_NEAR(point->GetProbability(), s.to, 1e-6f) << s.button << " from " << s.from;
  }
  EXPECT_EQ(Caption("Probability"), "0.00");
}

TEST_F(WaitingPointToolTest, TheKindSwitchesTheDurationControlsAndTheCatchmentLabel) {
  WaitingPoint* point = NewPoint();
  ASSERT_NE(point, nullptr);
  // Set once, before any kind is chosen, so that the label has a value to show or hide.
  point->SetCatchmentRadius(250.0f);
  auto* types = dynamic_cast<XDropList*>(EditorControl("Types"));
  ASSERT_NE(types, nullptr);
  ASSERT_EQ(types->GetCount(), 9);
  struct Case {
    int kind;
    bool waits;
    const char* catchment;
  } const cases[] = {{3, false, "Catchment Radius: "}, {1, false, "Catchment Radius: 250.0"},
                     {0, true, "Catchment Radius: "},  {8, true, "Catchment Radius: "},
                     {7, false, "Catchment Radius: 250.0"}};
  for (const Case& c : cases) {
    // The rows give positions in the drop list, while the event carries the entry's id, so the
    // position is translated first.
    Send(types, XEV_SELECT, types->GetIdByIndex(c.kind));
    EXPECT_EQ(point->mKind, c.kind);
    for (const char* name : {"Duration", "Probability", "ProbM", "ProbP", "DuraVariance"})
      EXPECT_EQ(EditorControl(name)->IsActive(), c.waits) << c.kind << " " << name;
    // The number appears for kinds 1 and 7 only. It is back at 250.0 for kind 7 after three kinds
    // without it, so switching kinds does not lose the radius.
    EXPECT_EQ(Caption("CatchmentRadiusLabel"), c.catchment) << c.kind;
  }
  EXPECT_STREQ(types->GetItemText(types->GetSelected()), "FMB Landing stage");
}

TEST_F(WaitingPointToolTest, DurationsAreReadAsNumbersAndNormalisedOnEnter) {
  WaitingPoint* point = NewPoint();
  ASSERT_NE(point, nullptr);
  XControl* duration = EditorControl("Duration");
  // 12.25 is stored in full, a negative number is raised to 0 and empty text counts as 0. Each is
  // taken over by the selection event, without Enter.
  for (auto [typed, stored] : {std::pair<const char*, float>{"12.25", 12.25f}, {"-4", 0.0f}, {"", 0.0f}}) {
    duration->SetCaption(typed);
    Send(duration, XEV_SELECT);
    EXPECT_FLOAT_EQ(point->mDuration, stored) << typed;
  }
  duration->SetCaption("7.04");
  Send(duration, XEV_SELECT);
  // Enter is what rewrites the text with one decimal, turning the typed 7.04 into "7.0".
  Send(duration, XEV_KEY_UP, editorkeys::kEnter);
  EXPECT_EQ(Caption("Duration"), "7.0");
  EditorControl("DuraVariance")->SetCaption("2.5");
  Send(EditorControl("DuraVariance"), XEV_SELECT);
  EXPECT_FLOAT_EQ(point->mDurationVariation, 2.5f);
}

TEST_F(WaitingPointToolTest, AResizeThatWouldReachOneKeepsTheLastRadiusAboveIt) {
  WaitingPoint* point = NewPoint();
  ASSERT_NE(point, nullptr);
  point->SetRadius(30.0f);
  // The screen's middle looks at the point's centre; a step sideways changes the distance of the
  // centre from the ray, and with it the radius, by that change.
  const float midX = XGUI::GetScreenWidth() / 2.0f, midY = XGUI::GetScreenHeight() / 2.0f;
  VisVector_cl start, end;
  GetPickRay(midX, midY, start, end);
  // Puts the centre on the ray itself, one hundredth of the way along it, so its distance from the
  // ray starts at 0 and any sideways step can only increase it.
  point->SetPosition(start + (end - start) * 0.01f);
  tool->SetReference(VisVector_cl(midX, midY, 0.0f));
  tool->Resize(midX + 40.0f, midY, false);
  const float grown = point->GetRadius();
  // Only growth is checked, because the exact amount depends on the camera and the screen size.
  EXPECT_GT(grown, 30.0f);
  // Back to the middle and beyond: the radius would fall to 1 or below and stays where it was.
  point->SetRadius(2.0f);
  tool->Resize(midX, midY, false);
  // The step is refused as a whole: the radius stays at 2 and is not cut to the limit of 1.
  EXPECT_FLOAT_EQ(point->GetRadius(), 2.0f);
  EXPECT_EQ(Caption("RadiusLabel"), "Radius: 2.0");
}

TEST_F(WaitingPointToolTest, AShiftPickThatMeetsNoRadiusChangesNothing) {
  WaitingPoint* point = NewPoint();
  ASSERT_NE(point, nullptr);
  // Far away and with a small radius, so that the pick through the middle of the screen misses it.
  point->SetPosition(VisVector_cl(100000.0f, 100000.0f, 0.0f));
  point->SetRadius(5.0f);
  // Creating the point made it current. Leaving and entering again clears that, so a current point
  // after the click could only come from the pick.
  list->Leave();
  list->Enter();
  ASSERT_EQ(list->GetCurrent(), nullptr);
  Key(editorkeys::kLeftShift, true);
  SendDesktop(XEV_CLICK, XGUI::GetScreenWidth() / 2.0f, XGUI::GetScreenHeight() / 2.0f);
  Key(editorkeys::kLeftShift, false);
  EXPECT_EQ(list->GetCurrent(), nullptr);
  EXPECT_EQ(names->GetSelected(), -1);
}

TEST_F(WaitingPointToolTest, TheEditorsCloseBoxLeavesTheMode) {
  ASSERT_NE(NewPoint(), nullptr);
  ASSERT_TRUE(tool->IsShown());
  EXPECT_TRUE(tool->OnEvent(XEvent::Ints(XEV_CLOSE, tool->GetDialog()->GetWindow(), 0, 0)));
  EXPECT_FALSE(tool->IsShown());
  // Closing the editor's window ends the whole mode: the scene mode returns and the list is hidden
  // too.
  EXPECT_EQ(gEditor->GetMode(), Editor::kModeScene);
  EXPECT_FALSE(list->IsShown());
}

}  // namespace
