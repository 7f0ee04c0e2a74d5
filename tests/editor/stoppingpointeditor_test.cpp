// The stopping point tool: a new point's defaults, the path list ("none" for a path it does not
// hold, which the point then lets go), kinds and the random-halt box, moves on the plane and up
// and down by the pick ray, turns above and below the 0.001-radian threshold, delete (the tool
// deletes) and the close box.
#include "editor/tools/stoppingpointeditor.h"

#include <cmath>
#include <string>

#include "tests/editor/editorfixture.h"
#include "tools/xcheckbox.h"
#include "tools/xdroplist.h"
#include "tools/xlistbox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "world/epath.h"
#include "world/estoppingpoint.h"

namespace {

// Works through the dialog's controls like a user, then reads the point, the list and the path
// list. New points come from the "New" button and become the tool's current point. The drag tests
// instead call the tool's move and turn functions with world positions, always after setting a
// drag reference, since each movement is measured from it.
class StoppingPointEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    tool = gEditor->GetStoppingPointEditor();
    // Control goes through the tool, so this check has to end SetUp before the lists are looked
    // up.
    ASSERT_NE(tool, nullptr);
    gEditor->SetMode(Editor::kModeStoppingPoints);
    list = dynamic_cast<XListBox*>(Control("StopPointsList"));
    paths = dynamic_cast<XDropList*>(Control("PathList"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(paths, nullptr);
  }
  XControl* Control(const char* name) { return tool->GetDialog()->GetControl(name); }
  EStoppingPoint* NewPoint() {
    Send(Control("New"));
    return tool->GetCurrent();
  }
  // The button is marked first and the group's event sent after it, since the tool answers the
  // event. An unknown caption leaves the kind selected as it was.
  void ChooseKind(const char* caption) {
    auto* kinds = dynamic_cast<XRadioGroup*>(Control("Type"));
    for (XRadioButton* button : kinds->GetButtons())
      if (button != nullptr && button->GetText() == caption) kinds->Select(button);
    Send(kinds);
  }

  StoppingPointEditor* tool = nullptr;
  XListBox* list = nullptr;
  XDropList* paths = nullptr;
};

TEST_F(StoppingPointEditorTest, ANewPointIsABusStopWithRandomHaltAndNoPath) {
  EStoppingPoint* point = NewPoint();
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->mKind, EStoppingPoint::kBusStop);
  EXPECT_TRUE(point->mRandomHalt);
  EXPECT_EQ(point->GetPath(), nullptr);
  EXPECT_EQ(point->mRotation, VisMatrix3x3_cl());
  VisVector_cl looked(0.0f, 0.0f, 0.0f);
  // The same trace is repeated here to learn the height the camera looks at; a new point is placed
  // 5 units above it.
  TraceCameraView(looked);
  EXPECT_FLOAT_EQ(point->mPointPosition.z, looked.z + 5.0f);
  // The flag is set, yet its box is inactive: a bus stop has the value but does not let the user
  // change it.
  EXPECT_FALSE(Control("RandomHalt")->IsActive());
  EXPECT_STREQ(paths->GetItemText(paths->GetSelected()), "none");
  // "Bus stop" comes last on purpose. The new point already has that kind, so only after "Car
  // halt" can the row show that the box turns inactive again.
  const struct {
    const char* caption;
    int kind;
    bool halt;
  } kinds[] = {{"Taxi stand", 1, false}, {"Car halt", 2, true}, {"Bus stop", 0, false}};
  for (const auto& k : kinds) {
    ChooseKind(k.caption);
    EXPECT_EQ(point->mKind, k.kind) << k.caption;
    EXPECT_EQ(Control("RandomHalt")->IsActive(), k.halt) << k.caption;
  }
}

TEST_F(StoppingPointEditorTest, APathTheListDoesNotHoldShowsNoneAndIsLetGo) {
  EPath* known = gScene->CreatePath();
  known->SetName(BLWString(u"Line 1"));
  // The path list is filled when the mode is entered, so the mode is left and entered again to
  // pick up the new path.
  gEditor->SetMode(Editor::kModeScene);
  gEditor->SetMode(Editor::kModeStoppingPoints);
  EXPECT_EQ(paths->GetCount(), 2);
  EStoppingPoint* point = NewPoint();
  // The event carries the item's id, not its index, hence the conversion.
  Send(paths, XEV_SELECT, paths->GetIdByIndex(1));
  EXPECT_EQ(point->GetPath(), known);
  // A path made after the list was filled.
  EPath* later = gScene->CreatePath();
  later->SetName(BLWString(u"Line 2"));
  point->mPathId = later->mID;
  // Selecting the point again refreshes the controls. The later path has no entry, so the list
  // falls back to "none" and the point's id is reset to match what is shown.
  tool->Select(point);
  EXPECT_STREQ(paths->GetItemText(paths->GetSelected()), "none");
  EXPECT_EQ(point->mPathId, -1);
}

TEST_F(StoppingPointEditorTest, MovesAndTurns) {
  EStoppingPoint* point = NewPoint();
  ASSERT_NE(point, nullptr);
  point->SetPosition(VisVector_cl(100.0f, 100.0f, 10.0f));
  tool->SetDragReference(VisVector_cl(100.0f, 100.0f, 10.0f));
  // The movement from the reference is (50, -20, 0), which is added to the point's position.
  tool->MoveHorizontally(VisVector_cl(150.0f, 80.0f, 10.0f));
  EXPECT_EQ(point->mPointPosition, VisVector_cl(150.0f, 80.0f, 10.0f));
  // Up: a ray from (0, 0, 0) through (0, 0, 1) keeps the reference's distance.
  tool->SetDragReference(VisVector_cl(0.0f, 0.0f, 30.0f));
  // The reference lies 30 from the ray's start. Going 30 along this ray ends at z = 30 again, so
  // the height change is 0.
  tool->MoveVertically(VisVector_cl(0.0f, 0.0f, 0.0f), VisVector_cl(0.0f, 0.0f, 1000.0f));
  EXPECT_FLOAT_EQ(point->mPointPosition.z, 10.0f);
  // The ray now rises at 45 degrees: 30 along it reaches z = 21.21, which is 8.79 below the
  // reference, so the point drops from 10 to about 1.21.
  tool->MoveVertically(VisVector_cl(0.0f, 0.0f, 0.0f), VisVector_cl(0.0f, 1000.0f, 1000.0f));
  EXPECT_NEAR(point->mPointPosition.z, 10.0f + 30.0f * std::sqrt(0.5f) - 30.0f, 1e-3f);
  // Turns: below the threshold only the reference moves.
  point->SetPosition(VisVector_cl(0.0f, 0.0f, 0.0f));
  tool->SetDragReference(VisVector_cl(100.0f, 0.0f, 0.0f));
  // The angle is 0.05 / 100 = 0.0005 radians, half the threshold.
  tool->TurnTowards(VisVector_cl(100.0f, 0.05f, 0.0f));
  EXPECT_EQ(point->mRotation, VisMatrix3x3_cl());
  EXPECT_EQ(tool->GetDragReference(), VisVector_cl(100.0f, 0.05f, 0.0f));
  // The turn is measured from the moved reference, so it falls 0.0005 radians short of a right
  // angle. That small rest stays in the rotation, which is why the axes are compared with a
  // tolerance.
  tool->TurnTowards(VisVector_cl(0.0f, 100.0f, 0.0f));
  EXPECT_NEAR(point->GetAxisX().y, 1.0f, 1e-3f);
  tool->TurnTowards(VisVector_cl(100.0f, 0.0f, 0.0f));
  EXPECT_NEAR(point->GetAxisX().x, 1.0f, 1e-3f);
}

TEST_F(StoppingPointEditorTest, DeleteFreesThePointAndTheCloseBoxEndsTheMode) {
  EStoppingPoint* first = NewPoint();
  EStoppingPoint* second = NewPoint();
  ASSERT_NE(first, second);
  Control("Name")->SetCaption("Market");
  Send(Control("Name"), XEV_SELECT);
  // The name goes to the current point, which is the second and has index 1.
  EXPECT_STREQ(list->GetItemTextByIndex(1), "Market");
  EXPECT_EQ(gScene->mStoppingPoints.GetCount(), 2);
  // The tool deletes the current point, so the pointer to the second one must not be used after
  // this line. No neighbour is selected in its place.
  Send(Control("Delete"));
  EXPECT_EQ(tool->GetCurrent(), nullptr);
  EXPECT_EQ(list->GetCount(), 1);
  EXPECT_EQ(gScene->mStoppingPoints.GetCount(), 1);
  // The event names the dialog's window as its sender. The tool reports it as handled and switches
  // back to scene mode.
  EXPECT_TRUE(tool->OnEvent(XEvent::Ints(XEV_CLOSE, tool->GetDialog()->GetWindow(), 0, 0)));
  EXPECT_EQ(gEditor->GetMode(), Editor::kModeScene);
}

}  // namespace
