// Following by helicopter: the hold point 1000 units short of the object, the
// turn-only step at the hold point, backing off from a near object, the
// mission's hook, and the ends by the followed object's fate.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactionhelifollow.h"
#include "actions/eactionlist.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/units/superstructurefixture.h"
#include "units/eperson.h"
#include "units/vehicleroleheli.h"
#include "world/scenegrid.h"

namespace helifollow_test {

// Steps a helicopter's follow action by hand, one list update per step, and checks heading,
// distance, speed, result and saved block. The fixture fixes the step at 0.05 s, places vehicles
// at exact heights and counts in a static how often the mission hears that the target was reached.
// The counter is reset before the hook is installed, so each test starts at zero.
int& ReachedCalls() {
  static int calls = 0;
  return calls;
}

class HeliFollow : public SuperstructureFixture {
 protected:
  void SetUp() override {
    SuperstructureFixture::SetUp();
    if (HasFatalFailure()) return;
    GetSceneLink().stepLength = [] { return 0.05f; };
    ReachedCalls() = 0;
    GetSceneLink().missionHeliReachedFollowTarget = [](EGenericObject*, EGenericObject*) { ++ReachedCalls(); };
  }
  void TearDown() override {
    GetSceneLink().missionHeliReachedFollowTarget = nullptr;
    SuperstructureFixture::TearDown();
  }
  // A vehicle of the type at the height, placed absolutely.
  EVehicle* At(int type, float x, float y, float z) {
    EVehicle* vehicle = Make(Design(type, {}), VisVector_cl(x, y, z));
    if (vehicle == nullptr) return nullptr;
    vehicle->SetPlacement(PLACEMENT_NONE);
    vehicle->SetHeight(z);
    vehicle->SetPosition(VisVector_cl(x, y, z));
    return vehicle;
  }
  // The first column of the rotation is taken as the forward axis and its angle given in degrees
  // from -180 to 180. Half a turn may therefore come out with either sign.
  static float Heading(const EGenericObject* object) {
    const VisVector_cl x = object->mRotation.GetColumn(0);
    return std::atan2(x.y, x.x) * 57.29578f;
  }
  // Height is left out, so two objects above one another are 0 apart.
  static float Distance(const EGenericObject* a, const EGenericObject* b) {
    return VisVector_cl(a->mPosition.x - b->mPosition.x, a->mPosition.y - b->mPosition.y, 0).GetLength();
  }
};

// The car stands exactly 1000 away, so the helicopter is at its hold point from the first step and
// has nothing to do but turn.
TEST_F(HeliFollow, AtTheHoldPointItOnlyTurnsSixDegreesAStep) {
  EVehicle* car = At(8, 1000, 0, 1000);
  EVehicle* heli = At(VehicleRoleHeli::kPolice, 0, 0, 1000);
  ASSERT_NE(car, nullptr);
  ASSERT_NE(heli, nullptr);
  // Facing away from the car: 180 degrees to turn.
  heli->SetRotation(VisMath_cl::EulerToMatrix(180.0f, 0.0f, 0.0f));
  EActionHeliFollow* follow = heli->PushActionHeliFollow(ACTION_NEWLIST, car);
  ASSERT_NE(follow, nullptr);
  EXPECT_EQ(heli->GetActionList()->Update(), UPDATE_RUNNING);
  EXPECT_EQ(follow->mState, EActionHeliFollow::FOLLOW_DIRECT);
  EXPECT_EQ(ReachedCalls(), 1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(heli->GetActionList()->Update(), UPDATE_RUNNING);
  // Six updates have run, but 150 is 180 less five turns of 6 degrees: the first update turns
  // nothing. The absolute value allows a turn to either side.
  EXPECT_NEAR(std::fabs(Heading(heli)), 150.0f, 0.1f);
  EXPECT_NEAR(heli->mPosition.x, 0.0f, 0.01f);
  // The remaining 150 degrees need 25 steps. The other 15 show that the turn stops at the target
  // heading and that the hook is not called again.
  for (int i = 0; i < 40; ++i) heli->GetActionList()->Update();
  EXPECT_NEAR(Heading(heli), 0.0f, 0.1f);
  EXPECT_EQ(ReachedCalls(), 1);
}

// The car is 400 away, so the hold point lies behind the helicopter at x = 400 - 1000 = -600. It
// has to get there while its nose stays towards the car.
TEST_F(HeliFollow, TooCloseItBacksOffToTheHoldDistanceFacingTheObject) {
  EVehicle* car = At(8, 400, 0, 1000);
  EVehicle* heli = At(VehicleRoleHeli::kPolice, 0, 0, 1000);
  ASSERT_NE(car, nullptr);
  ASSERT_NE(heli, nullptr);
  heli->SetSpeed(20.0f);
  EActionHeliFollow* follow = heli->PushActionHeliFollow(ACTION_NEWLIST, car);
  ASSERT_NE(follow, nullptr);
  follow->mPathHeight = 1000.0f;
  follow->mPathPosition = 1000.0f;
  follow->mDistanceToDestination = 1000.0f;
  std::vector<float> speeds;
  // 600 steps of 0.05 s give the manoeuvre 30 seconds.
  for (int i = 0; i < 600; ++i) {
    heli->GetActionList()->Update();
    speeds.push_back(heli->mCurrentSpeed);
  }
  EXPECT_NEAR(Distance(heli, car), 1000.0f, 1.0f);
  EXPECT_LT(heli->mPosition.x, 0.0f);
  EXPECT_NEAR(Heading(heli), 0.0f, 0.5f);
  // Near the hold point the speed falls towards a fifth of the limit.
  float last = 0.0f;
  // Zero speeds are passed over, because a helicopter already at rest would meet the bound without
  // showing how it slowed down. The bound is 5, a little above a fifth of 20.
  for (float s : speeds)
    if (s > 0.0f) last = s;
  EXPECT_LT(last, 0.25f * 20.0f);
}

TEST_F(HeliFollow, TheObjectsFateEndsOrFailsTheFollowing) {
  struct Case {
    const char* name;
    int answer;
  };
  const Case cases[] = {{"destroyed", UPDATE_DONE}, {"hidden", UPDATE_ABORT}, {"removed", UPDATE_ABORT}};
  for (const Case& c : cases) {
    EVehicle* car = At(8, 1000, 0, 1000);
    EVehicle* heli = At(VehicleRoleHeli::kPolice, 0, 0, 1000);
    ASSERT_NE(car, nullptr);
    ASSERT_NE(heli, nullptr);
    ASSERT_NE(heli->PushActionHeliFollow(ACTION_NEWLIST, car), nullptr);
    EXPECT_EQ(heli->GetActionList()->Update(), UPDATE_RUNNING) << c.name;
    // The car's fate changes between two updates, so the second one is the first to see it. A
    // destroyed target completes the following, while a hidden or removed one aborts it.
    if (std::string(c.name) == "destroyed") car->mDestroyed = true;
    if (std::string(c.name) == "hidden") car->Hide();
    if (std::string(c.name) == "removed") gScene->RemoveActor(car);
    EXPECT_EQ(heli->GetActionList()->Update(), c.answer) << c.name;
    EXPECT_EQ(heli->GetActionList()->GetCount(), 0) << c.name;
  }
}

TEST_F(HeliFollow, OnlyVehiclesFollowAndTheHookSeesTheFollowedId) {
  EVehicle* car = At(8, 1000, 0, 0);
  EGenericObject* crate = Crate(VisVector_cl(0, 0, 0), false);
  ASSERT_NE(car, nullptr);
  ASSERT_NE(crate, nullptr);
  // An unsuitable owner or a null target is refused by the push itself, which returns null, so
  // callers have to check the result.
  EXPECT_EQ(crate->PushActionHeliFollow(ACTION_NEWLIST, car), nullptr);
  EVehicle* heli = At(VehicleRoleHeli::kPolice, 0, 0, 1000);
  ASSERT_NE(heli, nullptr);
  EXPECT_EQ(heli->PushActionHeliFollow(ACTION_NEWLIST, nullptr), nullptr);
  EActionHeliFollow* follow = heli->PushActionHeliFollow(ACTION_NEWLIST, car);
  ASSERT_NE(follow, nullptr);
  ActionCallback callback;
  follow->GetInfo(&callback);
  EXPECT_EQ(callback.Parameters[0].iValue, car->mID);
  EXPECT_EQ(callback.Parameters[1].iValue, 0);
}

TEST_F(HeliFollow, TheBlockReadsBackWithTheFollowedObject) {
  EVehicle* car = At(8, 1000, 0, 1000);
  EVehicle* heli = At(VehicleRoleHeli::kPolice, 0, 0, 1000);
  ASSERT_NE(car, nullptr);
  ASSERT_NE(heli, nullptr);
  EActionHeliFollow* follow = heli->PushActionHeliFollow(ACTION_NEWLIST, car);
  ASSERT_NE(follow, nullptr);
  // One step takes the action into the direct state before it is saved.
  heli->GetActionList()->Update();
  MemoryArchive out;
  ASSERT_TRUE(follow->SerializeTo(out));
  MemoryArchive in(*out.GetStream());
  EActionHeliFollow copy;
  ASSERT_TRUE(copy.SerializeFrom(in));
  EXPECT_EQ(copy.mFollowTargetId, car->mID);
  EXPECT_EQ(copy.mState, EActionHeliFollow::FOLLOW_DIRECT);
  // The copy was never given an owner, so this one can only have come from the block.
  EXPECT_EQ(copy.GetOwner(), heli);
}

}  // namespace helifollow_test
