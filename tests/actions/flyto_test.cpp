// The flight: the formation of selected helicopters, the speed profile, the
// landing descent and shutdown, a landed aircraft that is done, and the state
// read back from its block.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "actions/eactionflyto.h"
#include "actions/eactionlist.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/math/vismath.h"
#include "router/epointtarget.h"
#include "router/erouterpath.h"
#include "tests/units/superstructurefixture.h"
#include "tests/world/simrouter.h"
#include "units/vehicleroleheli.h"
#include "world/escene.h"
#include "world/polygon.h"
#include "world/scenegrid.h"

namespace flyto_test {

class Flight : public SuperstructureFixture {
 protected:
  void SetUp() override {
    SuperstructureFixture::SetUp();
    if (HasFatalFailure()) return;
    GetSceneLink().stepLength = [] { return 0.05f; };
  }
  // Makes a vehicle of the given type and sets its position once more afterwards, so the tests can
  // count on the place they asked for. Null is passed on to the caller's assertion.
  EVehicle* Craft(int type, const VisVector_cl& at) {
    EVehicle* vehicle = Make(Design(type, {}), at);
    if (vehicle != nullptr) vehicle->SetPosition(at);
    return vehicle;
  }
  // The tests ask from a height of 32000, far above the ground, and measure their flying heights
  // from the result.
  static float FloorAt(const VisVector_cl& p) { return gScene->GetSceneGrid().GetFloorHeight(p); }
};

TEST_F(Flight, SelectedHelicoptersTakeTheirPlacesInRowsOfThree) {
  // Not landing: 400 apart in a row, rows 500 apart; landing: 2r + 8.
  std::vector<EVehicle*> helis;
  for (int i = 0; i < 5; ++i) {
    // The five stand at x = 0, 100, 200, 300 and 400, so their mean is 200, the group centre
    // expected below.
    helis.push_back(Craft(VehicleRoleHeli::kPolice, VisVector_cl(float(i) * 100.0f, 0, 500)));
    ASSERT_NE(helis.back(), nullptr);
    // The order of selection gives each helicopter its index, and the index gives it its place in
    // the formation.
    ASSERT_TRUE(gScene->SelectForPlayer(0, helis.back(), false));
  }
  // Each row fills the middle first, then one side, then the other. Index 4 is the second place of
  // the second row: side 400, back 500.
  const struct {
    int index;
    float side, back;
  } cases[] = {{0, 0, 0}, {1, 400, 0}, {2, -400, 0}, {3, 0, 500}, {4, 400, 500}};
  for (const auto& c : cases) {
    // The order replaces the whole list. A flight appended behind other orders gets no place in
    // the formation.
    EActionFlyTo* fly = helis[c.index]->PushActionFlyTo(ACTION_NEWLIST, 5000, 0, 0, false, -1.0f);
    ASSERT_NE(fly, nullptr);
    EXPECT_TRUE(fly->mInFormation) << c.index;
    EXPECT_FLOAT_EQ(fly->mSideOffset, c.side) << c.index;
    EXPECT_FLOAT_EQ(fly->mBackOffset, c.back) << c.index;
    EXPECT_NEAR(fly->mGroupCentre.x, 200.0f, 0.01f);
  }
  EActionFlyTo* landing = helis[1]->PushActionFlyTo(ACTION_NEWLIST, 5000, 0, 0, true, 0.0f);
  ASSERT_NE(landing, nullptr);
  // On landing the spacing comes from the craft's own radius instead of the fixed 400, so the
  // places lie just far enough apart for craft of that size.
  EXPECT_FLOAT_EQ(landing->mSideOffset, 2.0f * helis[1]->GetBoundingRadiusXY() + 8.0f);
  EActionFlyTo* first = helis[0]->PushActionFlyTo(ACTION_NEWLIST, 5000, 0, 0, true, 0.0f);
  ASSERT_NE(first, nullptr);
  EXPECT_FLOAT_EQ(first->mSideOffset, 0.0f);
  // The second row lies behind the point as seen from the group.
  const VisVector_cl p = helis[4]->GetActionList()->GetHead() != nullptr
                             ? static_cast<EActionFlyTo*>(helis[4]->GetActionList()->GetHead())
                                   ->ApplyFormationOffset(VisVector_cl(5000, 0, 0), false)
                             : VisVector_cl();
  // Seen from the centre at (200, 0) the point (5000, 0) lies along x. Back 500 therefore gives x
  // = 4500, and side 400 gives y = 400.
  EXPECT_NEAR(p.x, 4500.0f, 0.1f);
  EXPECT_NEAR(p.y, 400.0f, 0.1f);
}

TEST_F(Flight, ALoneHelicopterOrOneWithOtherOrdersFliesToThePointItself) {
  EVehicle* a = Craft(VehicleRoleHeli::kPolice, VisVector_cl(0, 0, 500));
  EVehicle* b = Craft(VehicleRoleHeli::kPolice, VisVector_cl(300, 0, 500));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Nothing is selected yet, so there is no group to form up with.
  EActionFlyTo* alone = b->PushActionFlyTo(ACTION_NEWLIST, 5000, 0, 0, false, -1.0f);
  ASSERT_NE(alone, nullptr);
  EXPECT_FALSE(alone->mInFormation);
  ASSERT_TRUE(gScene->SelectForPlayer(0, a, false));
  ASSERT_TRUE(gScene->SelectForPlayer(0, b, false));
  // Both are selected now, but the wait gives the second helicopter an order of its own, and the
  // flight queued behind it must stay out of the formation.
  ASSERT_NE(b->PushActionWait(ACTION_NEWLIST, 1.0f), nullptr);
  EActionFlyTo* queued = b->PushActionFlyTo(ACTION_APPEND, 5000, 0, 0, false, -1.0f);
  ASSERT_NE(queued, nullptr);
  EXPECT_FALSE(queued->mInFormation);
}

TEST_F(Flight, AGroupWithoutAHelicopterFliesWithoutFormation) {
  EVehicle* plane = Craft(9, VisVector_cl(0, 0, 500));
  EVehicle* car = Craft(8, VisVector_cl(300, 0, 0));
  ASSERT_NE(plane, nullptr);
  ASSERT_NE(car, nullptr);
  ASSERT_TRUE(gScene->SelectForPlayer(0, plane, false));
  // The selection now holds two vehicles, so it is the missing helicopter and not the size of the
  // group that rules the formation out.
  ASSERT_TRUE(gScene->SelectForPlayer(0, car, false));
  EActionFlyTo* fly = plane->PushActionFlyTo(ACTION_NEWLIST, 5000, 0, 0, false, -1.0f);
  ASSERT_NE(fly, nullptr);
  EXPECT_FALSE(fly->mInFormation);
  // With no helicopter to average over, a division by their number would give a centre that is not
  // finite and would spread into every position computed from it.
  EXPECT_TRUE(std::isfinite(fly->mGroupCentre.x));
  // The offset is applied only in formation. Without one the target must be the ordered point,
  // unchanged.
  const VisVector_cl p = fly->mInFormation ? fly->ApplyFormationOffset(fly->mTargetPosition, false) : fly->mTargetPosition;
  EXPECT_FLOAT_EQ(p.x, 5000.0f);
}

TEST_F(Flight, TheSpeedFallsNearTheGroundRisesOnTheWayOutAndFallsBeforeTheEnd) {
  EVehicle* heli = Craft(VehicleRoleHeli::kPolice, VisVector_cl(0, 0, 500));
  ASSERT_NE(heli, nullptr);
  // The action has no owner and is in no list. The speed is computed from the fields set below.
  EActionFlyTo fly;
  // With both speeds at 20 each expected value is a plain share of 20.
  fly.mSpeedLimit = fly.mNormalSpeed = 20.0f;
  // In each slowed case one factor acts while the others stand at full. Height 500: 0.1 + 0.9 x
  // 0.5 x 0.5 = 0.325, so 6.5. Position 200 of 400: 0.2 + 0.8 x 0.5 = 0.6, so 12. Distance 100 of
  // 200: 0.1 + 0.9 x 0.5 = 0.55, so 11.
  const struct {
    float height, position, distance, speed;
  } cases[] = {
      {0.0f, 1000.0f, 1000.0f, 2.0f},       // 10 % at the surface
      {500.0f, 1000.0f, 1000.0f, 6.5f},     // with the square of the height
      {1000.0f, 0.0f, 1000.0f, 4.0f},       // 20 % at the start of the route
      {1000.0f, 200.0f, 1000.0f, 12.0f},    // rising over 400 units
      {1000.0f, 1000.0f, 100.0f, 11.0f},    // falling within 200 of the end
      {1000.0f, 1000.0f, 1000.0f, 20.0f},   // cruising
  };
  for (const auto& c : cases) {
    fly.mPathHeight = c.height;
    fly.mPathPosition = c.position;
    fly.mDistanceToDestination = c.distance;
    EXPECT_NEAR(fly.GetFlightSpeed(), c.speed, 0.001f) << c.height << " " << c.position << " " << c.distance;
  }
  // In a multiplayer game the profile is left out: even at height zero, where the speed would be
  // 2, the full 20 is given.
  GetSceneLink().isMultiplayerMode = [](int) { return true; };
  fly.mPathHeight = 0.0f;
  EXPECT_FLOAT_EQ(fly.GetFlightSpeed(), 20.0f);
  // The hook is taken out again, so nothing that runs after this still sees a multiplayer game.
  GetSceneLink().isMultiplayerMode = nullptr;
}

TEST_F(Flight, TheDescentSlowsBelow500AndNeverFallsUnderFive) {
  const VisVector_cl at(0, 0, 0);
  const float floor = FloorAt(VisVector_cl(0, 0, 32000));
  EVehicle* heli = Craft(VehicleRoleHeli::kPolice, VisVector_cl(0, 0, floor + 800.0f));
  ASSERT_NE(heli, nullptr);
  EActionFlyTo* fly = heli->PushActionFlyTo(ACTION_NEWLIST, 0, 0, 0, true, 0.0f);
  ASSERT_NE(fly, nullptr);
  // The state is set by hand to skip the search and the cruise, so the first update already
  // descends.
  fly->mState = EActionFlyTo::FLY_DESCEND;
  heli->SetMovingFlag(true);
  heli->SetHeight(floor + 800.0f);
  heli->SetPosition(VisVector_cl(0, 0, floor + 800.0f));
  // The steps measured below make sense only from a start at exactly 800 above the floor, so a
  // height that did not take hold stops the test here.
  ASSERT_NEAR(heli->mPosition.z, floor + 800.0f, 0.01f) << heli->mHeight << " " << heli->mPlacement;
  std::vector<float> steps;
  // The loop ends with the state, not with the list, since a helicopter still has its shutdown to
  // go through after touching down.
  for (int i = 0; i < 400 && fly->mState == EActionFlyTo::FLY_DESCEND; ++i) {
    const float z = heli->mPosition.z;
    ASSERT_EQ(heli->GetActionList()->Update(), UPDATE_RUNNING);
    // The height before the step less the height after it, so a descent counts as positive.
    steps.push_back(z - heli->mPosition.z);
  }
  ASSERT_GT(steps.size(), 20u) << fly->mState << " z " << heli->mPosition.z << " floor " << floor << " h " << heli->mHeight;
  // Above 500 the descent goes at its full 30 a step, and the first step starts from 800.
  EXPECT_FLOAT_EQ(steps[0], 30.0f);
  // Below 500: 30 x height / 500; the last step lands on the floor.
  float smallest = 1e9f;
  // The last step is left out because it covers only what remains to the floor and may be smaller
  // than the lower bound. The bound takes over where 30 x height / 500 falls to 5, at a height of
  // about 83.
  for (size_t i = 0; i + 1 < steps.size(); ++i) smallest = std::min(smallest, steps[i]);
  EXPECT_NEAR(smallest, 5.0f, 0.01f);
  EXPECT_NEAR(heli->mPosition.z, floor, 0.01f);
  EXPECT_EQ(fly->mState, EActionFlyTo::FLY_SHUTDOWN);
  // The moving flag set before the descent must be cleared by the landing.
  EXPECT_FALSE(heli->mRouteMoving);
}

TEST_F(Flight, ALandedAircraftIsDone) {
  const float floor = FloorAt(VisVector_cl(0, 0, 32000));
  EVehicle* plane = Craft(9, VisVector_cl(0, 0, floor + 40.0f));
  ASSERT_NE(plane, nullptr);
  EActionFlyTo* fly = plane->PushActionFlyTo(ACTION_NEWLIST, 0, 0, 0, true, 0.0f);
  ASSERT_NE(fly, nullptr);
  fly->mState = EActionFlyTo::FLY_DESCEND;
  plane->SetHeight(floor + 40.0f);
  plane->SetPosition(VisVector_cl(0, 0, floor + 40.0f));
  int steps = 0;
  // At 40 above the floor the formula gives 30 x 40 / 500 = 2.4, so the lower bound of 5 applies
  // and eight steps reach the floor. The ninth finds the craft landed and empties the list.
  while (plane->GetActionList()->GetCount() > 0 && steps < 100) {
    plane->GetActionList()->Update();
    ++steps;
  }
  // 40 above: 5 a step down to the floor, then the landing step ends it
  // rather than descending for ever.
  EXPECT_EQ(steps, 9);
  EXPECT_NEAR(plane->mPosition.z, floor, 0.01f);
}

TEST_F(Flight, OnlyVehiclesFlyAndAVehicleWithoutAFlyingRoleAborts) {
  EGenericObject* crate = Crate(VisVector_cl(0, 0, 0), false);
  ASSERT_NE(crate, nullptr);
  // An object that is no vehicle is refused when the order is given, so nothing enters its list.
  EXPECT_EQ(crate->PushActionFlyTo(ACTION_NEWLIST, 100, 0, 0, false, 0.0f), nullptr);
  EVehicle* car = Craft(8, VisVector_cl(0, 0, 0));
  ASSERT_NE(car, nullptr);
  ASSERT_NE(car->PushActionFlyTo(ACTION_NEWLIST, 100, 0, 0, false, 0.0f), nullptr);
  // A vehicle's order is accepted whatever its role. The role counts only in the first update,
  // which aborts and takes the action out of the list.
  EXPECT_EQ(car->GetActionList()->Update(), UPDATE_ABORT);
  EXPECT_EQ(car->GetActionList()->GetCount(), 0);
}

TEST_F(Flight, TheBlockReadsBackWithItsTargetAndADamagedOneFails) {
  EVehicle* heli = Craft(VehicleRoleHeli::kRescue, VisVector_cl(0, 0, 500));
  ASSERT_NE(heli, nullptr);
  // The heading is given in degrees and kept in radians, so 90 reads back as half of pi.
  EActionFlyTo* fly = heli->PushActionFlyTo(ACTION_NEWLIST, 2000, 300, 0, true, 90.0f);
  ASSERT_NE(fly, nullptr);
  // No search has run, so the target is set by hand to have one in the block.
  fly->mRouterTarget = new EPointTarget(VisVector_cl(2000, 300, 0));
  fly->mState = EActionFlyTo::FLY_CRUISE;
  fly->mPathPosition = 123.0f;
  fly->mSideOffset = -400.0f;
  MemoryArchive out;
  ASSERT_TRUE(fly->SerializeTo(out));
  MemoryArchive in(*out.GetStream());
  EActionFlyTo copy;
  ASSERT_TRUE(copy.SerializeFrom(in));
  EXPECT_EQ(copy.GetOwner(), heli);
  EXPECT_EQ(copy.mState, EActionFlyTo::FLY_CRUISE);
  // The block has to bring back a target object of its own with the same point, not just a flag
  // that there was one.
  ASSERT_NE(copy.mRouterTarget, nullptr);
  EXPECT_FLOAT_EQ(copy.mRouterTarget->GetPoint(0).x, 2000.0f);
  EXPECT_TRUE(copy.mLand);
  EXPECT_NEAR(copy.mLandingHeading, 3.14159265f / 2.0f, 1e-5f);
  EXPECT_FLOAT_EQ(copy.mPathPosition, 123.0f);
  EXPECT_FLOAT_EQ(copy.mSideOffset, -400.0f);
  // The archive counts its size in bits, so the byte buffer is rounded up to hold a last, partly
  // used byte.
  const int bits = out.GetSize();
  std::vector<uint8_t> bytes((bits + 7) / 8);
  out.GetData(bytes.data());
  // One byte, half the block and all but the last byte. Even the smallest loss at the end must be
  // refused, so a failed read may not pass as a shorter block.
  for (int cut : {8, bits / 2, bits - 8}) {
    MemoryArchive part;
    part.SetData(bytes.data(), cut);
    EActionFlyTo damaged;
    EXPECT_FALSE(damaged.SerializeFrom(part)) << cut;
  }
}

// A flight read back from a save flies on along the same route: from the
// exact route's version the points are the written ones; an older stream
// holds only their rounded form and reads in its own layout.
TEST_F(Flight, TheRouteReadBackIsTheFlownOneFromTheExactVersion) {
  EVehicle* heli = Craft(VehicleRoleHeli::kRescue, VisVector_cl(0, 0, 500));
  ASSERT_NE(heli, nullptr);
  EActionFlyTo* fly = heli->PushActionFlyTo(ACTION_NEWLIST, 2000, 300, 0, false, 0.0f);
  ASSERT_NE(fly, nullptr);
  fly->mState = EActionFlyTo::FLY_CRUISE;
  fly->mPath.CopyFrom(ERouterPath(ERouterPath::kPolyline));
  // The coordinates have fractions on purpose: whole numbers would survive the rounding of the
  // older form, and the two layouts could not be told apart.
  fly->mPath.AddNode(VisVector_cl(10.37f, 20.61f, 48.29f), 0.25f, 1);
  fly->mPath.AddNode(VisVector_cl(1037.96f, 35.43f, 479.13f), 0.5f, 1);
  fly->mPath.AddNode(VisVector_cl(2000.11f, 300.77f, 1010.49f), 0.75f, 1);
  fly->mPathPosition = 61.98f;
  // The last version with rounded points, the first with exact ones and the one written today, so
  // both sides of the change are covered.
  for (int version : {int(EScene::kExactFlightPathVersion) - 1, int(EScene::kExactFlightPathVersion),
                      int(EScene::kSaveStreamVersion)}) {
    SCOPED_TRACE(version);
    const bool exact = version >= int(EScene::kExactFlightPathVersion);
    MemoryArchive out;
    out.SetVersion(version);
    ASSERT_TRUE(fly->SerializeTo(out));
    MemoryArchive in(*out.GetStream());
    in.SetVersion(version);
    EActionFlyTo copy;
    ASSERT_TRUE(copy.SerializeFrom(in));
    // Nothing may be left over. A reader using the wrong layout could still give a likely path but
    // would leave bytes behind and upset whatever follows in a save.
    EXPECT_EQ(in.GetBytesLeft(), 0);
    ASSERT_EQ(copy.mPath.GetNodeCount(), 3);
    int moved = 0;
    // The samples lie at the start, at the position flown so far, and on both segments: the first
    // is about 1114 long, so 700 falls on it and 1500 on the second.
    for (float s : {0.0f, 61.98f, 700.0f, 1500.0f}) {
      const VisVector_cl a = fly->mPath.GetPosition(s), b = copy.mPath.GetPosition(s);
      // This tolerance holds for every version. Even the rounded route must stay within 2 units of
      // the flown one.
      EXPECT_NEAR((a - b).GetLength(), 0.0f, 2.0f) << s;
      if (!(a == b)) ++moved;
    }
    // Works in both directions: from the exact version on no sample may differ at all, and before
    // it at least one has to.
    EXPECT_EQ(moved == 0, exact);
  }
}

TEST_F(Flight, AnAirborneHelicopterFliesTheSearchedRouteToThePoint) {
  InstallSimRouter();
  EVehicle* heli = Craft(VehicleRoleHeli::kPolice, VisVector_cl(0, 0, 0));
  ASSERT_NE(heli, nullptr);
  EActionFlyTo* fly = heli->PushActionFlyTo(ACTION_NEWLIST, 3000, 0, 0, false, -1.0f);
  ASSERT_NE(fly, nullptr);
  const float floor = FloorAt(VisVector_cl(0, 0, 32000));
  heli->SetHeight(floor + 1000.0f);
  heli->SetPosition(VisVector_cl(0, 0, floor + 1000.0f));
  bool cruised = false;
  int steps = 0;
  for (; steps < 2000 && heli->GetActionList()->GetCount() > 0; ++steps) {
    // The route finder steps before the action, so a route found in this round can be taken up in
    // the same round.
    ERouteFinder::GetInstance()->UpdateStep();
    heli->GetActionList()->Update();
    // The comparison with the head comes first, because once the flight has ended the pointer may
    // no longer be read.
    cruised = cruised || (fly == heli->GetActionList()->GetHead() && fly->mState == EActionFlyTo::FLY_CRUISE);
  }
  EXPECT_TRUE(cruised);
  // Below the bound means the list emptied by itself, so the flight ended at the point and was not
  // cut off by the loop.
  EXPECT_LT(steps, 2000);
  EXPECT_NEAR(heli->mPosition.x, 3000.0f, 50.0f);
  EXPECT_NEAR(heli->mPosition.y, 0.0f, 50.0f);
  EXPECT_FALSE(heli->mRouteMoving);
  RemoveSimRouter();
}

TEST_F(Flight, AHoveringHelicopterInTheWayIsBitTwoAndOneOnItsOwnRouteBitFour) {
  InstallSimRouter();
  const float floor = FloorAt(VisVector_cl(0, 0, 32000));
  const VisVector_cl at(0, 0, floor + 1000.0f);
  EVehicle* heli = Craft(VehicleRoleHeli::kPolice, at);
  EVehicle* other = Craft(VehicleRoleHeli::kRescue, at + VisVector_cl(10, 0, 0));
  ASSERT_NE(heli, nullptr);
  ASSERT_NE(other, nullptr);
  heli->SetHeight(at.z);
  other->SetHeight(at.z);
  other->SetPosition(at + VisVector_cl(10, 0, 0));
  EActionFlyTo* fly = heli->PushActionFlyTo(ACTION_NEWLIST, 3000, 0, 0, false, -1.0f);
  ASSERT_NE(fly, nullptr);
  ERouteFinder::GetInstance()->UpdateStep();
  // The other helicopter is 10 units away, has no moving flag set and no route of its own, which
  // gives bit two.
  EXPECT_EQ(fly->CheckAhead(at, heli->mRotation, false), 2);
  // The same neighbour at the same place now counts as being on its own route, and the answer
  // changes from 2 to 4.
  other->SetFindPathActive(true);
  EXPECT_EQ(fly->CheckAhead(at, heli->mRotation, false), 4);
  // Far from it nothing is in the way, and the look-ahead gives the speed back.
  fly->mSpeedLimit = 3.0f;
  EXPECT_EQ(fly->CheckAhead(at + VisVector_cl(5000, 0, 0), heli->mRotation, true), 0);
  EXPECT_FLOAT_EQ(fly->mSpeedLimit, fly->mNormalSpeed);
  RemoveSimRouter();
}

TEST_F(Flight, OneFlyingTheSameWaySlowsTheOwnerAndOneCrossingItIsBitOne) {
  InstallSimRouter();
  const float floor = FloorAt(VisVector_cl(0, 0, 32000));
  const VisVector_cl at(0, 0, floor + 1000.0f);
  EVehicle* heli = Craft(VehicleRoleHeli::kPolice, at);
  EVehicle* other = Craft(VehicleRoleHeli::kRescue, at + VisVector_cl(10, 0, 0));
  ASSERT_NE(heli, nullptr);
  ASSERT_NE(other, nullptr);
  heli->SetHeight(at.z);
  other->SetHeight(at.z);
  other->SetPosition(at + VisVector_cl(10, 0, 0));
  other->SetMovingFlag(true);
  other->mCurrentSpeed = 5.0f;
  EActionFlyTo* fly = heli->PushActionFlyTo(ACTION_NEWLIST, 3000, 0, 0, false, -1.0f);
  ASSERT_NE(fly, nullptr);
  ERouteFinder::GetInstance()->UpdateStep();
  fly->mSpeedLimit = 20.0f;
  // With the last argument true, a neighbour on the same course is no obstacle. The limit drops to
  // 0.98 x 5 = 4.9, slightly below its speed, so the owner does not close up on it.
  EXPECT_EQ(fly->CheckAhead(at, heli->mRotation, true), 0);
  EXPECT_FLOAT_EQ(fly->mSpeedLimit, 0.98f * 5.0f);
  // With the last argument false the speed is not adapted to the neighbour, so the same situation
  // is reported as bit one.
  EXPECT_EQ(fly->CheckAhead(at, heli->mRotation, false), 1);
  const VisMatrix3x3_cl across = VisMath_cl::EulerToMatrix(90.0f, 0.0f, 0.0f);
  other->MoveTo(other->mPosition, across, true);
  // Turned by 90 degrees the neighbour crosses the course. Slowing down does not help there, so it
  // is reported even with the last argument true.
  EXPECT_EQ(fly->CheckAhead(at, heli->mRotation, true), 1);
  RemoveSimRouter();
}

TEST_F(Flight, InAvoidModeTheOwnerHoversAndSearchesAgainWithinOneAndAHalfSeconds) {
  InstallSimRouter();
  const float floor = FloorAt(VisVector_cl(0, 0, 32000));
  EVehicle* heli = Craft(VehicleRoleHeli::kPolice, VisVector_cl(0, 0, floor + 1000.0f));
  ASSERT_NE(heli, nullptr);
  EActionFlyTo* fly = heli->PushActionFlyTo(ACTION_NEWLIST, 3000, 0, 0, false, -1.0f);
  ASSERT_NE(fly, nullptr);
  ASSERT_EQ(heli->GetActionList()->Update(), UPDATE_RUNNING);
  // The first update has started the action. The cruise is then set by hand, because only a
  // cruising flight is to be thrown back to its search here.
  fly->mState = EActionFlyTo::FLY_CRUISE;
  heli->SetMovingFlag(true);
  EXPECT_TRUE(fly->EnterAvoidMode(false, true));
  EXPECT_TRUE(fly->mAvoidMode);
  // Entering the mode stops the craft at once, so it hovers while the time runs.
  EXPECT_FALSE(heli->mRouteMoving);
  int steps = 0;
  while (fly->mState == EActionFlyTo::FLY_CRUISE && steps < 100) {
    fly->EnterAvoidMode(false, true);
    ++steps;
  }
  EXPECT_EQ(fly->mState, EActionFlyTo::FLY_SEARCH);
  EXPECT_FALSE(fly->mAvoidMode);
  // 1.5 s at 0.05 s a step are 30 calls. One more is allowed for the rounding of the summed time.
  EXPECT_LE(steps, 31);
  RemoveSimRouter();
}

TEST_F(Flight, AnAircraftsFlightEndsOnceItHasLeftTheMap) {
  InstallSimRouter();
  // A square reaching 3000 from the middle on each side, so the plane starts inside it and its
  // target lies far outside.
  gScene->mMapOuterBoundaries.AddVertex(-3000, -3000, 0);
  gScene->mMapOuterBoundaries.AddVertex(3000, -3000, 0);
  gScene->mMapOuterBoundaries.AddVertex(3000, 3000, 0);
  gScene->mMapOuterBoundaries.AddVertex(-3000, 3000, 0);
  const float floor = FloorAt(VisVector_cl(0, 0, 32000));
  // From x = -2000 the 5000 units are flown at x = 3000, just on the border, so both conditions
  // for the end are met at about the same place.
  EVehicle* plane = Craft(9, VisVector_cl(-2000, 0, floor + 1000.0f));
  ASSERT_NE(plane, nullptr);
  plane->SetHeight(floor + 1000.0f);
  EActionFlyTo* fly = plane->PushActionFlyTo(ACTION_NEWLIST, 20000, 0, 0, false, -1.0f);
  ASSERT_NE(fly, nullptr);
  int steps = 0;
  for (; steps < 20000 && plane->GetActionList()->GetCount() > 0; ++steps) {
    ERouteFinder::GetInstance()->UpdateStep();
    plane->GetActionList()->Update();
  }
  EXPECT_LT(steps, 20000);
  // 5,000 flown and outside: well short of the point.
  EXPECT_GT(plane->mPosition.x, 3000.0f);
  // The target is at x = 20000, so an end below 15000 cannot be an ordinary arrival.
  EXPECT_LT(plane->mPosition.x, 15000.0f);
  EXPECT_FALSE(plane->mRouteMoving);
  // The boundary belongs to the global scene and is emptied again, so it does not limit flights
  // after this test.
  gScene->mMapOuterBoundaries.RemoveAllPoints();
  RemoveSimRouter();
}

}  // namespace flyto_test
