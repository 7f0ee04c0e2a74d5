// The bridge crossing: the step of speed x 50 x the step length, the reach
// of a bridge end, a second unit waiting while the bridge is in use, the
// bridge released at the end, and the block with the base part first (an
// earlier block still reads; a cut one fails and changes nothing).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "actions/eactioncrossbridge.h"
#include "actions/eactionlist.h"
#include "actions/movestep.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/units/personfixture.h"
#include "world/ebridgeinstallpoint.h"
#include "world/escene.h"

namespace crossbridge_test {

const char16_t* const kCrossBox = u"mod:Prototypes/Objects/Misc/box.z4p";

// Runs each crossing in a started mission with a fixed step length, so that distances per update
// can be worked out by hand. The tests drive the action lists themselves and watch mBridgeInUse,
// the flag through which units on one bridge exclude each other.
class CrossBridge : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    // A failed assert in the base SetUp only returns from that function; without this check the
    // mission would start on a half-built fixture.
    if (HasFatalFailure()) return;
    RunMission();
    // Fixes the step at 0.05 so that the distance per update does not depend on real time.
    GetSceneLink().stepLength = [] { return 0.05f; };
  }
  void TearDown() override {
    // The mode is static and outlasts the test, so it is put back before the base fixture is torn
    // down.
    FakeGame::Mode() = -1;
    PersonFixture::TearDown();
  }
  // Each call makes a further bridge at the same place with its own in-use flag, which lets the
  // loops below start every case with a free bridge.
  EBridgeInstallPoint* Bridge() {
    EBridgeInstallPoint* bridge = gScene->CreateBridgeInstallPoint();
    OrientedBox area;
    // These are half sizes: 600 along x makes a deck of about 1200 units, which is why a full
    // crossing covers more than 1000.
    area.SetExtents(VisVector_cl(600, 100, 50));
    area.SetCentreAndRotation(VisVector_cl(0, 0, 0), VisMatrix3x3_cl());
    bridge->SetArea(area);
    // Marks the bridge as laid directly; a crossing over one that is not laid aborts.
    bridge->mBridgeInstalled = true;
    return bridge;
  }
  // The box has to exist before its place is known, because the end point is asked for with the
  // box as an argument. It is created at the origin and then moved to the end, or offset units
  // further towards negative x.
  EGenericObject* BoxAtEndA(EBridgeInstallPoint* bridge, float offset = 0.0f) {
    EGenericObject* probe = Create(kCrossBox, VisVector_cl(0, 0, 0));
    // A plain EXPECT with a return, since the fatal ASSERT macros cannot be used in a function
    // that returns a value.
    EXPECT_NE(probe, nullptr);
    if (probe == nullptr) return nullptr;
    VisVector_cl at = bridge->GetTargetPoint(probe, TARGET_PONTON_BRIDGE, nullptr);
    at.x -= offset;
    probe->SetPosition(at);
    return probe;
  }
  // Gives null both for an empty list and when another kind of action is at the head.
  static EActionCrossBridge* Head(EGenericObject* object) {
    return dynamic_cast<EActionCrossBridge*>(object->GetActionList()->GetHead());
  }
};

TEST_F(CrossBridge, AnOwnerOfNoKindMovesItsSpeedTimes50TimesTheStepAndReleasesTheBridge) {
  EBridgeInstallPoint* bridge = Bridge();
  EGenericObject* box = BoxAtEndA(bridge);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->PushActionCrossBridge(ACTION_NEWLIST, bridge), nullptr);
  EActionCrossBridge* cross = Head(box);
  ASSERT_NE(cross, nullptr);
  EXPECT_FLOAT_EQ(cross->mDefaultSpeed, 20.0f);
  EXPECT_FALSE(cross->IsInterruptible());
  box->GetActionList()->Update();  // the start
  EXPECT_TRUE(bridge->mBridgeInUse);
  EXPECT_FALSE(cross->mStartPending);
  // Taken after the starting update, so that the distance measured below belongs to one moving
  // update.
  const VisVector_cl start = box->mPosition;
  const VisVector_cl target = cross->mTarget;
  box->GetActionList()->Update();
  // 20 x 50 x 0.05 = 50 units in the step, towards the far end.
  VisVector_cl moved = box->mPosition - start;
  // The height is dropped because the 50 units are measured on the ground.
  moved.z = 0.0f;
  EXPECT_NEAR(moved.GetLength(), 50.0f, 0.01f);
  // The product is positive exactly when both differences have the same sign, so the check holds
  // whichever end is the far one.
  EXPECT_GT(moved.x * (target.x - start.x), 0.0f);
  int steps = 0;
  // At 50 units an update, a deck of 1200 takes about 24 updates; the limit of 200 only keeps a
  // crossing that never ends from hanging the test.
  while (box->HasAnyAction() && steps < 200) {
    box->GetActionList()->Update();
    ++steps;
  }
  EXPECT_FALSE(box->HasAnyAction());
  EXPECT_FALSE(bridge->mBridgeInUse) << "End releases the bridge";
  VisVector_cl left = target - box->mPosition;
  left.z = 0.0f;
  EXPECT_LT(left.GetLength(), 50.0f) << "at the far end";
  EXPECT_GT((start - box->mPosition).GetLength(), 1000.0f);
}

TEST_F(CrossBridge, TheEndsReachAndAMissingBridgeAbort) {
  struct Case {
    const char* name;
    float offset;
    bool installed;
    bool aborts;
  };
  // The box's ground radius is above 50 / 1.2: its reach is 1.2 x radius.
  const float reach = 1.2f * 70.7107f;
  const Case cases[] = {
      {"at the end", 0.0f, true, false},
      {"just inside the reach", reach - 1.0f, true, false},
      {"just outside the reach", reach + 1.0f, true, true},
      {"no bridge laid", 0.0f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EBridgeInstallPoint* bridge = Bridge();
    bridge->mBridgeInstalled = c.installed;
    EGenericObject* box = BoxAtEndA(bridge, c.offset);
    ASSERT_NE(box, nullptr);
    // The reach above is worked out from this radius; if the box model changes, the test stops
    // here and not with a puzzling edge case.
    ASSERT_NEAR(box->GetBoundingRadiusXY(), 70.7107f, 0.01f);
    ASSERT_NE(box->PushActionCrossBridge(ACTION_NEWLIST, bridge), nullptr);
    box->GetActionList()->Update();
    // An abort shows as an empty action list after one update, and the bridge must then never have
    // been taken.
    EXPECT_EQ(!box->HasAnyAction(), c.aborts);
    EXPECT_EQ(bridge->mBridgeInUse, !c.aborts);
    // Clearing a started crossing has to release the bridge; in the aborted cases the flag is
    // already false.
    box->ClearActions();
    EXPECT_FALSE(bridge->mBridgeInUse);
  }
}

TEST_F(CrossBridge, APersonsReachIsTheFloorOf50) {
  // The offsets lie either side of 50: at 45 the crossing starts, at 60 it aborts.
  for (float offset : {45.0f, 60.0f}) {
    SCOPED_TRACE(offset);
    EBridgeInstallPoint* bridge = Bridge();
    EPerson* walker = Person(kCivilian, VisVector_cl(0, 0, 0));
    ASSERT_NE(walker, nullptr);
    // Makes sure that 1.2 times the radius is below 50 here, so the floor decides and not the
    // radius.
    ASSERT_LT(walker->GetBoundingRadiusXY() * 1.2f, 50.0f);
    VisVector_cl at = bridge->GetTargetPoint(walker, TARGET_PONTON_BRIDGE, nullptr);
    at.x -= offset;
    walker->SetPosition(at);
    ASSERT_NE(walker->PushActionCrossBridge(ACTION_NEWLIST, bridge), nullptr);
    EXPECT_FLOAT_EQ(static_cast<EActionCrossBridge*>(walker->GetActionList()->GetHead())->mDefaultSpeed, 2.0f);
    walker->GetActionList()->Update();
    EXPECT_EQ(walker->HasAnyAction(), offset < 50.0f);
    walker->ClearActions();
    EXPECT_FALSE(bridge->mBridgeInUse);
  }
}

TEST_F(CrossBridge, ASecondUnitWaitsInterruptiblyAndItsEndLeavesTheFirstsBridgeAlone) {
  EBridgeInstallPoint* bridge = Bridge();
  EGenericObject* first = BoxAtEndA(bridge);
  // 30 units off is inside the box's reach of about 84.85, so the occupied bridge is the only
  // thing that holds the second box back.
  EGenericObject* second = BoxAtEndA(bridge, 30.0f);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(first->PushActionCrossBridge(ACTION_NEWLIST, bridge), nullptr);
  first->GetActionList()->Update();
  ASSERT_TRUE(bridge->mBridgeInUse);
  ASSERT_NE(second->PushActionCrossBridge(ACTION_NEWLIST, bridge), nullptr);
  for (int i = 0; i < 3; ++i) {
    second->GetActionList()->Update();
    ASSERT_TRUE(second->HasAnyAction());
    EXPECT_TRUE(Head(second)->mStartPending);
    // While it waits a crossing can be interrupted, unlike a started one, which gives false.
    EXPECT_TRUE(Head(second)->IsInterruptible());
  }
  int steps = 0;
  while (first->HasAnyAction() && steps < 200) {
    first->GetActionList()->Update();
    // The second box is updated after the first, so in the pass where the first finishes it may
    // already take the bridge; the extra update after the loop is valid either way.
    second->GetActionList()->Update();
    EXPECT_TRUE(second->HasAnyAction());
    ++steps;
  }
  ASSERT_FALSE(first->HasAnyAction());
  second->GetActionList()->Update();
  EXPECT_FALSE(Head(second)->mStartPending) << "started once the bridge was released";
  EXPECT_TRUE(bridge->mBridgeInUse);
  // A waiting unit called off does not release a bridge another one holds.
  EGenericObject* third = BoxAtEndA(bridge, 20.0f);
  ASSERT_NE(third->PushActionCrossBridge(ACTION_NEWLIST, bridge), nullptr);
  third->GetActionList()->Update();
  // The third box never started, so ending its action must leave the flag that the second box now
  // holds.
  third->ClearActions();
  EXPECT_TRUE(bridge->mBridgeInUse);
}

TEST_F(CrossBridge, TheBlockReadsBackAndAnEarlierOrCutBlockIsHandled) {
  EBridgeInstallPoint* bridge = Bridge();
  EGenericObject* box = BoxAtEndA(bridge);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->PushActionCrossBridge(ACTION_NEWLIST, bridge), nullptr);
  box->GetActionList()->Update();
  // The second update moves the box, so the block is written from a crossing under way and not
  // from its initial values.
  box->GetActionList()->Update();
  EActionCrossBridge* cross = Head(box);
  ASSERT_NE(cross, nullptr);
  MemoryArchive out;
  out.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  ASSERT_TRUE(cross->SerializeTo(out));
  EActionCrossBridge copy;
  {
    MemoryArchive in(*out.GetStream());
    in.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
    ASSERT_TRUE(copy.SerializeFrom(in));
  }
  EXPECT_EQ(copy.GetOwner(), box);
  EXPECT_EQ(copy.mBridgeId, bridge->mID);
  // The block holds the bridge's id; the pointer is found again from it.
  EXPECT_EQ(copy.Bridge(), bridge);
  EXPECT_EQ(copy.mTarget, cross->mTarget);
  EXPECT_EQ(copy.mDirection, cross->mDirection);
  EXPECT_FLOAT_EQ(copy.mEndDistance, cross->mEndDistance);
  EXPECT_FALSE(copy.mStartPending);
  EXPECT_FALSE(copy.IsInterruptible());
  // Every cut fails and leaves the copy's crossing as it was.
  const std::vector<uint8_t> bytes = out.GetBytes();
  for (int cut : {1, out.GetSize() / 2, out.GetSize() - 9}) {
    SCOPED_TRACE(cut);
    MemoryArchive part;
    part.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
    part.SetData(bytes.data(), cut);
    EXPECT_FALSE(copy.SerializeFrom(part));
    EXPECT_EQ(copy.mTarget, cross->mTarget);
    EXPECT_FALSE(copy.mStartPending);
  }
  // The earlier block (the bridge's id, then the route) reads as a crossing
  // that starts again.
  MemoryArchive old;
  // One version below the base block's introduction selects the earlier layout, which has no base
  // part; the reader needs the same number.
  old.SetVersion(static_cast<int>(EScene::kActionBaseBlockVersion) - 1);
  old.Write(static_cast<int>(bridge->mID));
  MoveRoute route;
  route.points.assign(1, VisVector_cl(10, 20, 0));
  ASSERT_TRUE(route.SerializeTo(old));
  EActionCrossBridge earlier;
  MemoryArchive oldIn(*old.GetStream());
  oldIn.SetVersion(static_cast<int>(EScene::kActionBaseBlockVersion) - 1);
  ASSERT_TRUE(earlier.SerializeFrom(oldIn));
  EXPECT_EQ(earlier.mBridgeId, bridge->mID);
  // The earlier block has no record of a started crossing, so the start is still to be done and
  // has to take the bridge again.
  EXPECT_TRUE(earlier.mStartPending);
}

TEST_F(CrossBridge, ARemovedBridgeIsLookedUpAndTheCrossingAborts) {
  EBridgeInstallPoint* bridge = Bridge();
  EGenericObject* box = BoxAtEndA(bridge);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->PushActionCrossBridge(ACTION_NEWLIST, bridge), nullptr);
  EActionCrossBridge* cross = Head(box);
  // Changed after the push, which saw a real bridge. The action keeps an id and looks the bridge
  // up when updated, so a bridge that has gone is noticed as a failed lookup and the crossing
  // aborts.
  cross->mBridgeId = 987654;  // no such install point
  box->GetActionList()->Update();
  EXPECT_FALSE(box->HasAnyAction());
}

}  // namespace crossbridge_test
