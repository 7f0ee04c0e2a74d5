// The light mast's action: only vehicles take it, it holds the list's head
// against new lists, and the lights wait for the mast.
#include <gtest/gtest.h>

#include "actions/eactionlighton.h"
#include "actions/eactionlist.h"
#include "tests/units/superstructurefixture.h"
#include "units/vehiclerolerw.h"

namespace lighton_test {

// Each test pushes the action onto a vehicle with a spotlight and then calls Update on the action
// list itself, so one call is one step and the role's light state can be read between steps.
class LightOnAction : public SuperstructureFixture {
 protected:
  EVehicle* Mast() {
    EVehicle* vehicle =
        Make(Design(VehicleRoleRW::kType, {{u"SpotLight", kSmall, VisVector_cl(-150, 0, 220)}}), VisVector_cl(500, 0, 0));
    EXPECT_NE(static_cast<VehicleRoleRW*>(vehicle->GetRole())->GetMast(), nullptr);
    return vehicle;
  }
  static VehicleRoleRW& Role(EVehicle* vehicle) { return *static_cast<VehicleRoleRW*>(vehicle->GetRole()); }
};

TEST_F(LightOnAction, OnlyAVehicleTakesItAndItHoldsTheHeadAgainstNewLists) {
  EVehicle* vehicle = Mast();
  EActionLightOn* action = vehicle->PushActionLightOn(ACTION_APPEND, true);
  ASSERT_NE(action, nullptr);
  EXPECT_FALSE(action->IsInterruptible());
  EXPECT_EQ(vehicle->PushActionWait(ACTION_NEWLIST, 1.0f), nullptr);
  EXPECT_EQ(vehicle->PushActionWait(ACTION_REPLACEFIRST, 1.0f), nullptr);
  EXPECT_NE(vehicle->PushActionWait(ACTION_APPEND, 1.0f), nullptr);
  // The light action and the appended wait; the two refused pushes left nothing behind.
  EXPECT_EQ(vehicle->GetActionCount(), 2);
  // A person or object owner is refused.
  EXPECT_EQ(Role(vehicle).GetMast()->PushActionLightOn(ACTION_APPEND, true), nullptr);
  gScene->RemoveActor(vehicle);
}

TEST_F(LightOnAction, ADrivingVehicleEndsAtOnceWithTheLightsOff) {
  EVehicle* vehicle = Mast();
  // Set by hand, so the vehicle counts as driving without a move action in the list.
  vehicle->mMoving = true;
  vehicle->PushActionLightOn(ACTION_APPEND, true);
  EXPECT_EQ(vehicle->GetActionList()->Update(), UPDATE_DONE);
  EXPECT_FALSE(Role(vehicle).mLightOn);
  gScene->RemoveActor(vehicle);
}

TEST_F(LightOnAction, TheLightsWaitForTheMastAndGoOffBeforeItFolds) {
  EVehicle* vehicle = Mast();
  EActionLightOn* on = vehicle->PushActionLightOn(ACTION_APPEND, true);
  EXPECT_EQ(vehicle->GetActionList()->Update(), UPDATE_RUNNING);
  EXPECT_EQ(on->mPhase, 1);
  EXPECT_FALSE(Role(vehicle).mLightOn) << "the mast is still rising";
  // Emptied directly, since the unfinished head would refuse an ACTION_NEWLIST push. The pointer
  // on is not used after this.
  vehicle->GetActionList()->Clear();
  // Lit by hand, so the switch-off has something to put out without waiting for the mast to rise.
  Role(vehicle).SetLightOn(true);
  vehicle->PushActionLightOn(ACTION_APPEND, false);
  EXPECT_EQ(vehicle->GetActionList()->Update(), UPDATE_RUNNING);
  EXPECT_FALSE(Role(vehicle).mLightOn) << "off at once";
  // Asked for what it has: done without effect.
  vehicle->GetActionList()->Clear();
  // The lights went off in the step above, so this second request finds nothing to change.
  vehicle->PushActionLightOn(ACTION_APPEND, false);
  EXPECT_EQ(vehicle->GetActionList()->Update(), UPDATE_DONE);
  gScene->RemoveActor(vehicle);
}

}  // namespace lighton_test
