// The dialog editor's selection frame: its control 3 units inside, the eight grips and what a
// drag on each changes, the cursor locks of the middle grips, the 6 x 6 limit, the arrow keys,
// the grips of the focused frame only, and presses inside a framed group.
#include "tools/xselectionframe.h"

#include <gtest/gtest.h>

#include "tests/tools/toolkitfixture.h"
#include "tools/xbutton.h"
#include "tools/xgroup.h"

namespace {

// Drives a selection frame around a button by handing it events directly, and checks the frame's
// rectangle, its drag mode and the control inside. Neither object is added to the desktop, so no
// routing takes part and the fixture deletes both itself. The mouse state is kept in step
// separately, by injecting the button into VisInput_cl and running a frame, because the cursor
// locks act on that state. The control's rectangle follows the frame's, so tests change the frame
// and read the target.
class SelectionFrameTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    if (HasFatalFailure()) return;
    target = new XButton(XRect(100.0f, 100.0f, 60.0f, 40.0f), "Target");
    frame = new XSelectionFrame(target->GetRect());
    frame->SetTarget(target);
    frame->SetListener(&owner);
  }
  void TearDown() override {
    // The frame points at the target and goes first. Both pointers start null, so this also holds
    // when SetUp() returned early.
    delete frame;
    delete target;
    ToolkitTest::TearDown();
  }
  bool Input(uint32_t type, float x, float y) { return frame->HandleEvent(XEvent::Floats(type, desktop, x, y)); }
  // Presses at the point, moves the mouse by (dx, dy) with the left button held, releases.
  void Drag(float x, float y, float dx, float dy) {
    // The button goes down in the mouse state before the press is sent and up after the release,
    // so state and events agree during the drag.
    VisInput_cl::InjectMouseButton(0, true);
    Frame();
    Input(XIN_LEFT_DOWN, x, y);
    Input(XIN_MOUSE_MOVE, x + dx, y + dy);
    Input(XIN_LEFT_UP, x + dx, y + dy);
    VisInput_cl::InjectMouseButton(0, false);
    Frame();
  }
  XButton* target = nullptr;
  XSelectionFrame* frame = nullptr;
  tooltest::Listener owner;
};

TEST_F(SelectionFrameTest, TheFrameIsThreeUnitsLargerAndTheControlFollowsIt) {
  EXPECT_EQ(frame->GetRect(), XRect(97.0f, 97.0f, 66.0f, 46.0f));
  frame->MoveBy(10.0f, -5.0f);
  EXPECT_EQ(target->GetRect(), XRect(110.0f, 95.0f, 60.0f, 40.0f));
  frame->SetSize(100.0f, 20.0f);
  // The control loses 3 on both sides: 100 - 6 = 94 and 20 - 6 = 14. Its position does not change
  // with the size.
  EXPECT_EQ(target->GetRect(), XRect(110.0f, 95.0f, 94.0f, 14.0f));
  EXPECT_EQ(frame->GetTarget(), target);
  EXPECT_TRUE(frame->CanFocus());
}

TEST_F(SelectionFrameTest, EachGripChangesItsEdgesAndTheMiddleOnesKeepTheirAxis) {
  struct Case {
    int grip;
    float dx, dy;
    XRect after;  // the frame
    bool lockX, lockY;
  };
  const XRect r(97.0f, 97.0f, 66.0f, 46.0f);
  // Grips 0, 3 and 5 move the left edge and keep the right one: x 97 + 5 = 102, width 66 - 5 = 61.
  // Grips 0 to 2 do the same at the top. Grips 2, 4 and 7 widen the frame, and 5 to 7 make it
  // taller.
  const Case cases[] = {
      {0, 5, 4, XRect(102, 101, 61, 42), false, false}, {1, 5, 4, XRect(97, 101, 66, 42), true, false},
      {2, 5, 4, XRect(97, 101, 71, 42), false, false},  {3, 5, 4, XRect(102, 97, 61, 46), false, true},
      {4, 5, 4, XRect(97, 97, 71, 46), false, true},    {5, 5, 4, XRect(102, 97, 61, 50), false, false},
      {6, 5, 4, XRect(97, 97, 66, 50), true, false},    {7, 5, 4, XRect(97, 97, 71, 50), false, false},
  };
  for (const Case& c : cases) {
    // Every case starts from the same rectangle, or the drag before it would show in its result.
    frame->SetRectRaw(r);
    frame->UpdateLayout();
    const XRect grip = frame->GetGrip(c.grip);
    EXPECT_EQ(grip.w, 6.0f);
    const float x = grip.x + 1.0f, y = grip.y + 1.0f;
    VisInput_cl::InjectMouseButton(0, true);
    Frame();
    EXPECT_TRUE(Input(XIN_LEFT_DOWN, x, y));
    EXPECT_EQ(frame->GetDragMode(), XSelectionFrame::kFirstGrip + c.grip);
    // The locked axis keeps the tool cursor where it is.
    const int mx = mouse->GetX(), my = mouse->GetY();
    // This motion reaches the tool cursor; the frame takes its own drag from the events sent to
    // it, so these 7 units do not appear in its rectangle.
    VisInput_cl::InjectMouseMotion(7, 7);
    Frame();
    EXPECT_EQ(mouse->GetX() == mx, c.lockX) << c.grip;
    EXPECT_EQ(mouse->GetY() == my, c.lockY) << c.grip;
    EXPECT_TRUE(Input(XIN_MOUSE_MOVE, x + c.dx, y + c.dy));
    EXPECT_EQ(frame->GetRect(), c.after) << "grip " << c.grip;
    EXPECT_TRUE(Input(XIN_LEFT_UP, x + c.dx, y + c.dy));
    EXPECT_EQ(frame->GetDragMode(), XSelectionFrame::kNoDrag);
    VisInput_cl::InjectMouseButton(0, false);
    Frame();
    // The release must give both axes back; a lock left on would hold the cursor here.
    const int rx = mouse->GetX(), ry = mouse->GetY();
    VisInput_cl::InjectMouseMotion(3, 3);
    Frame();
    EXPECT_NE(mouse->GetX(), rx) << "released";
    EXPECT_NE(mouse->GetY(), ry) << "released";
  }
  // The table's grip positions.
  frame->SetRectRaw(r);
  // A middle grip is centred on its edge: 97 + 66 / 2 - 3 = 127.
  EXPECT_EQ(frame->GetGrip(1), XRect(97 + 33 - 3, 97, 6, 6));
  EXPECT_EQ(frame->GetGrip(4), XRect(97 + 66 - 6, 97 + 23 - 3, 6, 6));
  EXPECT_EQ(frame->GetGrip(7), XRect(97 + 66 - 6, 97 + 46 - 6, 6, 6));
}

TEST_F(SelectionFrameTest, ABodyDragMovesAndAFrameShrinksTo6By6AtMost) {
  Drag(130.0f, 120.0f, 20.0f, -10.0f);
  EXPECT_EQ(frame->GetRect(), XRect(117.0f, 87.0f, 66.0f, 46.0f));
  ASSERT_EQ(owner.Count(XEV_CLICK), 1);
  EXPECT_EQ(owner.Last(XEV_CLICK)->sender, frame);
  const XRect grip = frame->GetGrip(7);
  Drag(grip.x + 1.0f, grip.y + 1.0f, -300.0f, -300.0f);
  // The limit keeps the control from a negative size: 6 less 3 on both sides is 0.
  EXPECT_EQ(frame->GetRect().w, 6.0f);
  EXPECT_EQ(frame->GetRect().h, 6.0f);
  EXPECT_EQ(target->GetRect().w, 0.0f);
  EXPECT_EQ(target->GetRect().h, 0.0f);
  // Moves without a drag and presses outside are not the frame's.
  EXPECT_FALSE(Input(XIN_MOUSE_MOVE, 10.0f, 10.0f));
  EXPECT_FALSE(Input(XIN_LEFT_DOWN, 10.0f, 10.0f));
  EXPECT_EQ(frame->GetDragMode(), XSelectionFrame::kNoDrag);
}

TEST_F(SelectionFrameTest, ArrowKeysMoveByOneUnit) {
  struct Case {
    int key;
    float dx, dy;
  };
  const Case cases[] = {{37, -1, 0}, {38, 0, -1}, {39, 1, 0}, {40, 0, 1}};
  for (const Case& c : cases) {
    // Read again for every key, as the moves add up.
    const XRect before = frame->GetRect();
    EXPECT_TRUE(frame->HandleEvent(XEvent::Ints(XIN_KEY_DOWN, desktop, c.key, 0)));
    EXPECT_EQ(frame->GetRect(), XRect(before.x + c.dx, before.y + c.dy, before.w, before.h));
  }
  EXPECT_FALSE(frame->HandleEvent(XEvent::Ints(XIN_KEY_DOWN, desktop, 65, 0)));
}

TEST_F(SelectionFrameTest, OnlyTheFocusedFrameShowsItsGrips) {
  // Counts black fills exactly 6 wide, which tells the grips from what the control itself draws.
  auto grips = [this] {
    int n = 0;
    for (const auto& call : painter->Of(RecordingPainter::kFill))
      n += call.c[0] == 0xff000000u && call.x1 - call.x0 == 6.0f ? 1 : 0;
    return n;
  };
  painter->Clear();
  frame->Draw();
  EXPECT_EQ(grips(), 0);
  EXPECT_GT(painter->calls.size(), 0u) << "the control draws itself";
  frame->SetFocused(true);
  painter->Clear();
  frame->Draw();
  EXPECT_EQ(grips(), 8);
}

TEST_F(SelectionFrameTest, APressOnAControlInsideAFramedGroupReachesItsOwnFrame) {
  auto* group = new XGroup(XRect(300.0f, 300.0f, 200.0f, 150.0f), "Group");
  XSelectionFrame groupFrame(group->GetRect());
  groupFrame.SetTarget(group);
  auto* inner = new XButton(XRect(0.0f, 0.0f, 50.0f, 20.0f), "Inner");
  auto* innerFrame = new XSelectionFrame(inner->GetRect());
  innerFrame->SetTarget(inner);
  group->AddChild(innerFrame);
  tooltest::Listener innerOwner;
  innerFrame->SetListener(&innerOwner);
  // Read after AddChild(), which places the frame, and the button with it, inside the group. A
  // point 10 in from the button's corner misses the grips, so the press starts a move.
  const XRect at = inner->GetRect();
  EXPECT_EQ(groupFrame.HitTest(at.x + 10.0f, at.y + 10.0f), innerFrame);
  EXPECT_EQ(groupFrame.HitTest(at.x + 150.0f, at.y + 100.0f), &groupFrame);
  EXPECT_TRUE(groupFrame.HandleEvent(XEvent::Floats(XIN_LEFT_DOWN, desktop, at.x + 10.0f, at.y + 10.0f)));
  EXPECT_EQ(groupFrame.GetDragMode(), XSelectionFrame::kNoDrag);
  EXPECT_EQ(innerFrame->GetDragMode(), XSelectionFrame::kMove);
  EXPECT_EQ(innerOwner.Count(XEV_CLICK), 1);
  // Moving the group's frame takes the frames inside along.
  const XRect before = innerFrame->GetRect();
  groupFrame.MoveBy(10.0f, 20.0f);
  EXPECT_EQ(innerFrame->GetRect(), XRect(before.x + 10.0f, before.y + 20.0f, before.w, before.h));
  EXPECT_EQ(inner->GetRect().x, before.x + 13.0f);
  // Taken out first, so the group is not left with a deleted child.
  group->RemoveChild(innerFrame);
  delete innerFrame;
  delete inner;
  delete group;
}

}  // namespace
