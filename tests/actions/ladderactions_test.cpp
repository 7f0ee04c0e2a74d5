// The superstructures' set-up and take-down (the turntable ladder free and at
// a window in reach or not, the crane truck's supports), the ladder's basket
// (stepping in, up to its rest pose, turned the short way, down with the
// person set beside the ladder, an odd yaw), the loader's bucket, and the
// blocks of all these classes with every cut failing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactionbasketdown.h"
#include "actions/eactionbasketup.h"
#include "actions/eactiondeinstall.h"
#include "actions/eactionenterbasket.h"
#include "actions/eactioninstall.h"
#include "actions/eactionlist.h"
#include "actions/eactionmovebucket.h"
#include "actions/eactionturnbase.h"
#include "actions/eactionwait.h"
#include "actions/ladderparts.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/math/visboundingbox.h"
#include "engine/scene/visbaseentity.h"
#include "tests/support/recordingconsole.h"
#include "tests/units/superstructurefixture.h"
#include "units/vehiclerolebkf.h"
#include "units/vehicleroledlk.h"
#include "units/vehiclerolerl.h"
#include "world/escene.h"

namespace ladderactions_test {

// Tests the actions of ladder, crane truck and loader by their answers and by the pose and flags
// they leave in the vehicle's role. Two drivers are used: Run updates the owner's list until it is
// empty, while Step calls the head action directly and leaves it in the list even when it has
// ended. After Step a test can therefore still read the action, but has to clear the list itself
// before the next push. Several tests set installed, occupant or angles straight on the role to
// begin in the middle of the sequence from set-up to descent. The final test sends each kind of
// block in its table through an archive.
class LadderActions : public SuperstructureFixture {
 protected:
  // Offsets from the vehicle's origin: with an unturned ladder at (1000, 2000, 0) the basket
  // belongs at (1320, 2000, 230).
  std::vector<Child> LadderChildren() {
    return {{u"base", kCrateModel, VisVector_cl(-100, 0, 150)}, {u"L1", kLong, VisVector_cl(-150, 0, 200)},
            {u"l2", kLong, VisVector_cl(-140, 0, 210)},        {u"l3", kLong, VisVector_cl(-130, 0, 220)},
            {u"l4", kLong, VisVector_cl(-120, 0, 230)},        {u"Basket", kBox, VisVector_cl(320, 0, 230)},
            {u"cannon", kCrateModel, VisVector_cl(340, 10, 260)}};
  }
  EVehicle* Ladder(const VisVector_cl& at = VisVector_cl(1000, 2000, 0)) {
    EVehicle* vehicle = Make(Design(VehicleRoleDLK::kType, LadderChildren()), at);
    // One step of the role before the test begins to read the positions of its parts.
    vehicle->GetRole()->Update();
    return vehicle;
  }
  // Unchecked cast, valid just for vehicles designed with VehicleRoleDLK::kType.
  static VehicleRoleDLK& LadderOf(EVehicle* vehicle) { return *static_cast<VehicleRoleDLK*>(vehicle->GetRole()); }
  // Steps the head action until the list is empty; the last answer.
  static int Run(EGenericObject* owner, int bound, int* steps = nullptr) {
    // An owner with an empty list gives UPDATE_RUNNING and zero steps. When the bound is reached
    // the last answer comes back, so expecting UPDATE_DONE also catches an action that never ends.
    int result = UPDATE_RUNNING, count = 0;
    while (owner->HasAnyAction() && count < bound) {
      EAction* head = owner->GetActionList()->GetHead();
      result = owner->GetActionList()->Update();
      (void)head;
      ++count;
    }
    if (steps != nullptr) *steps = count;
    return result;
  }
  // Goes past the list, so the started flag has to be set by hand and an ended action is not
  // removed. The answer is the action's own; -1 stands for an empty list.
  static int Step(EGenericObject* owner) {
    EAction* head = owner->GetActionList()->GetHead();
    if (head == nullptr) return -1;
    head->SetStarted(true);
    return head->Update();
  }
  EPerson* Firefighter(const VisVector_cl& at) { return Person(kFirefighter, at); }
};

TEST_F(LadderActions, AFreeStandingLadderPutsItsSupportsOutLowersTheBasketAndIsInstalled) {
  EVehicle* vehicle = Ladder();
  VehicleRoleDLK& ladder = LadderOf(vehicle);
  EGenericObject* basket = ladder.GetPart(VehicleRoleDLK::kBasket);
  ASSERT_NE(basket, nullptr);
  ASSERT_NE(basket->mEntity, nullptr);
  VisBoundingBox_cl before;
  // Taken before the set-up, as the measure for both the lowered and the restored box.
  ASSERT_TRUE(basket->mEntity->GetTraceBoundingBox(before));
  EActionInstall* install = vehicle->PushActionInstall(ACTION_NEWLIST, vehicle);
  ASSERT_NE(install, nullptr);
  EXPECT_FALSE(install->IsInterruptible());
  EXPECT_EQ(vehicle->PushActionWait(ACTION_NEWLIST, 1.0f), nullptr) << "the set-up is not interrupted";
  ActionCallback info;
  install->GetInfo(&info);
  EXPECT_EQ(info.Owner, vehicle);
  // The first parameter is the target's id, which is the vehicle itself for a ladder standing
  // free.
  EXPECT_EQ(info.Parameters[0].iValue, vehicle->mID);
  int steps = 0;
  EXPECT_EQ(Run(vehicle, 500, &steps), UPDATE_DONE);
  EXPECT_TRUE(ladder.mInstalled);
  EXPECT_EQ(ladder.GetTargetObject(), nullptr);
  VisBoundingBox_cl lowered;
  // After the set-up the basket carries a custom box. Both its lower and its upper edge must have
  // gone down by the same amount, so the box is moved and not stretched.
  ASSERT_TRUE(basket->mEntity->GetCustomTraceBBox(lowered));
  EXPECT_NEAR(lowered.m_vMin.z, before.m_vMin.z - EActionInstall::kBasketTraceDrop, 1e-3f);
  EXPECT_NEAR(lowered.m_vMax.z, before.m_vMax.z - EActionInstall::kBasketTraceDrop, 1e-3f);

  // A second set-up is done at once; the take-down stows it and restores the box.
  ASSERT_NE(vehicle->PushActionInstall(ACTION_APPEND, vehicle), nullptr);
  EXPECT_EQ(Step(vehicle), UPDATE_DONE);
  // Step left the finished set-up in the list. Without clearing it, the take-down appended next
  // would stand behind it.
  vehicle->ClearActions();
  ASSERT_NE(vehicle->PushActionDeinstall(ACTION_APPEND), nullptr);
  EXPECT_EQ(Run(vehicle, 500), UPDATE_DONE);
  EXPECT_FALSE(ladder.mInstalled);
  EXPECT_FALSE(ladder.mMoving);
  VisBoundingBox_cl restored;
  ASSERT_TRUE(basket->mEntity->GetTraceBoundingBox(restored));
  EXPECT_NEAR(restored.m_vMin.z, before.m_vMin.z, 1e-3f);
  // Stowed, the take-down is done at once.
  ASSERT_NE(vehicle->PushActionDeinstall(ACTION_APPEND), nullptr);
  EXPECT_EQ(Step(vehicle), UPDATE_DONE);
}

TEST_F(LadderActions, AWindowBeyondTheReachAbortsBeforeAnyAnimation) {
  struct Case {
    float distance;
    int first;
  };
  for (const Case& c : {Case{999.0f, UPDATE_RUNNING}, Case{1001.0f, UPDATE_ABORT}}) {
    EVehicle* vehicle = Ladder();
    VehicleRoleDLK& ladder = LadderOf(vehicle);
    const VisVector_cl base = ladder.GetPart(VehicleRoleDLK::kTurntable)->mPosition;
    // Placed to the side of the turntable; the direction from there is kept and just the distance
    // is corrected.
    EGenericObject* crate = Crate(base + VisVector_cl(0, 500, 0), false);
    crate->SetPlacement(PLACEMENT_NONE);
    // The crate moved so that its window point lies the distance from the base.
    for (int pass = 0; pass < 4; ++pass) {
      VisVector_cl direction = crate->GetTargetPoint(vehicle, TARGET_ENTRY_WINDOW, nullptr) - base;
      const float dz = direction.z;
      // The crate is moved along the ground, so the height difference dz stays as it is and the
      // ground distance must be sqrt(distance^2 - dz^2). For 999 and a dz of 150 that is about
      // 987.7.
      direction.z = 0.0f;
      // Read before Normalize, which makes the vector one unit long.
      const float now = direction.GetLength();
      direction.Normalize();
      crate->SetPosition(crate->mPosition + direction * (std::sqrt(c.distance * c.distance - dz * dz) - now));
    }
    // The window point is asked for again after each move, since it may shift with the crate; this
    // confirms that the four passes have settled.
    ASSERT_NEAR((crate->GetTargetPoint(vehicle, TARGET_ENTRY_WINDOW, nullptr) - base).GetLength(), c.distance, 0.05f);
    ASSERT_NE(vehicle->PushActionInstall(ACTION_NEWLIST, crate), nullptr);
    EXPECT_EQ(Step(vehicle), c.first) << c.distance;
    // Within reach the ladder has taken the crate as its target after the first update; beyond it
    // no target may be left behind.
    EXPECT_EQ(ladder.GetTargetObject(), c.first == UPDATE_RUNNING ? crate : nullptr) << c.distance;
    vehicle->ClearActions();
  }
}

TEST_F(LadderActions, TheCraneTruckPutsItsSupportsOutAndTakesThemIn) {
  EVehicle* crane = Make(Design(VehicleRoleBKF::kType, {}), VisVector_cl(0, 0, 0));
  auto& role = *static_cast<VehicleRoleBKF*>(crane->GetRole());
  // Gives the set-up something to do, whatever the role starts with.
  role.mSupportsOut = false;
  ASSERT_NE(crane->PushActionInstall(ACTION_NEWLIST, crane), nullptr);
  EXPECT_EQ(Run(crane, 500), UPDATE_DONE);
  EXPECT_TRUE(role.mSupportsOut);
  ASSERT_NE(crane->PushActionDeinstall(ACTION_NEWLIST), nullptr);
  EXPECT_EQ(Run(crane, 500), UPDATE_DONE);
  EXPECT_FALSE(role.mSupportsOut);
  // A vehicle without a superstructure aborts both.
  EVehicle* car = Make(Design(8, {}), VisVector_cl(0, 800, 0));
  ASSERT_NE(car->PushActionInstall(ACTION_NEWLIST, car), nullptr);
  EXPECT_EQ(Step(car), UPDATE_ABORT);
  // Needed because Step leaves the aborted set-up at the head. A set-up may not be interrupted, so
  // the new list pushed next would be refused.
  car->ClearActions();
  ASSERT_NE(car->PushActionDeinstall(ACTION_NEWLIST), nullptr);
  EXPECT_EQ(Step(car), UPDATE_ABORT);
  car->ClearActions();
  // The bridge form is only for a pontoon-bridge vehicle.
  EXPECT_EQ(car->PushActionInstall(ACTION_NEWLIST, static_cast<EBridgeInstallPoint*>(nullptr)), nullptr);
}

TEST_F(LadderActions, AFirefighterStepsInAndTheFreeLadderRisesToItsRestPose) {
  EVehicle* vehicle = Ladder();
  VehicleRoleDLK& ladder = LadderOf(vehicle);
  EGenericObject* basket = ladder.GetPart(VehicleRoleDLK::kBasket);
  // Subtracting the basket's own height puts the firefighter on the ground, 150 to the side of the
  // basket.
  EPerson* person = Firefighter(basket->mPosition + VisVector_cl(0, 150, -basket->mPosition.z));

  // Not installed: the step in aborts.
  ASSERT_NE(person->PushActionEnterBasket(ACTION_NEWLIST, vehicle), nullptr);
  EXPECT_EQ(Step(person), UPDATE_ABORT);
  person->ClearActions();
  // Set on the role directly, which leaves out the whole set-up. The same push that was just
  // aborted now succeeds, so the installed flag is what decided it.
  ladder.SetInstalled(true);

  ASSERT_NE(person->PushActionEnterBasket(ACTION_NEWLIST, vehicle), nullptr);
  EXPECT_EQ(Step(person), UPDATE_DONE);
  person->ClearActions();
  EXPECT_EQ(ladder.GetOccupant(), person);
  EXPECT_EQ(person->GetEnteredCar(), vehicle);
  // Stepping in is an action of the person, but it puts the raising onto the vehicle's list, where
  // it is the single entry.
  ASSERT_EQ(vehicle->GetActionList()->GetCount(), 1);
  auto* up = dynamic_cast<EActionBasketUp*>(vehicle->GetActionList()->GetHead());
  ASSERT_NE(up, nullptr);
  EXPECT_FALSE(up->IsInterruptible());
  EXPECT_EQ(Run(vehicle, 2000), UPDATE_DONE);
  // The ladder moves in steps and stops at the first one that reaches the rest pose, so each value
  // may pass its limit by less than one step: extension from 50 to below 52, elevation from -30 to
  // above -31. Raising makes the elevation negative.
  EXPECT_GE(ladder.mExtension, 50.0f);
  EXPECT_LT(ladder.mExtension, 52.0f);
  EXPECT_LE(ladder.mElevation, -30.0f);
  EXPECT_GT(ladder.mElevation, -31.0f);
  EXPECT_FLOAT_EQ(ladder.mTurn, 0.0f);
  EXPECT_TRUE(ladder.mRaised);
  EXPECT_FALSE(ladder.mMoving);

  // A second firefighter finds the basket taken.
  EPerson* other = Firefighter(person->mPosition + VisVector_cl(20, 0, 0));
  // The newcomer stands almost where the first one stepped in, so distance cannot be the reason
  // for the abort.
  ASSERT_NE(other->PushActionEnterBasket(ACTION_NEWLIST, vehicle), nullptr);
  EXPECT_EQ(Step(other), UPDATE_ABORT);
  other->ClearActions();

  // Down again, pushed on the vehicle: the person's list takes a zero wait,
  // the ladder ends stowed and the person stands beside it.
  ASSERT_NE(person->PushActionWait(ACTION_NEWLIST, 30.0f), nullptr);
  ASSERT_NE(vehicle->PushActionBasketDown(ACTION_NEWLIST, VisVector_cl(0, 0, 0)), nullptr);
  EXPECT_EQ(Run(vehicle, 2000), UPDATE_DONE);
  // Stowed means turned back to exactly 0, elevation not below 0 and extension not above 0; the
  // last two are limits because the final step may pass them.
  EXPECT_FLOAT_EQ(ladder.mTurn, 0.0f);
  EXPECT_GE(ladder.mElevation, 0.0f);
  EXPECT_LE(ladder.mExtension, 0.0f);
  // The link is undone at both ends: the role has no occupant and the person has no vehicle.
  EXPECT_EQ(ladder.GetOccupant(), nullptr);
  EXPECT_EQ(person->GetEnteredCar(), nullptr);
  auto* wait = dynamic_cast<EActionWait*>(person->GetActionList()->GetHead());
  ASSERT_NE(wait, nullptr);
  EXPECT_FLOAT_EQ(wait->mDuration, 0.0f);
}

TEST_F(LadderActions, AFarFirefighterCannotStepIn) {
  EVehicle* vehicle = Ladder();
  VehicleRoleDLK& ladder = LadderOf(vehicle);
  ladder.SetInstalled(true);
  EGenericObject* basket = ladder.GetPart(VehicleRoleDLK::kBasket);
  struct Case {
    float distance;
    int result;
  };
  // The reach for stepping in lies between 199 and 201 and is measured on the ground. With the
  // basket's height of about 230 counted in, a person 199 away would be over 300 off and would be
  // refused too.
  for (const Case& c : {Case{199.0f, UPDATE_DONE}, Case{201.0f, UPDATE_ABORT}}) {
    EPerson* person = Firefighter(VisVector_cl(basket->mPosition.x + c.distance, basket->mPosition.y, 0));
    ASSERT_NE(person->PushActionEnterBasket(ACTION_NEWLIST, vehicle), nullptr);
    EXPECT_EQ(Step(person), c.result) << c.distance;
    person->ClearActions();
    // The first person did get in, so the basket is emptied and the raising it started is cleared;
    // otherwise the second would be refused for an occupied basket and not for the distance.
    ladder.SetOccupant(nullptr);
    vehicle->ClearActions();
  }
  // A vehicle that is no ladder: abort, nothing changed.
  EVehicle* car = Make(Design(8, {}), VisVector_cl(0, 800, 0));
  EPerson* person = Firefighter(car->mPosition + VisVector_cl(50, 0, 0));
  ASSERT_NE(person->PushActionEnterBasket(ACTION_NEWLIST, car), nullptr);
  EXPECT_EQ(Step(person), UPDATE_ABORT);
  // The abort comes before the person is tied to the car.
  EXPECT_EQ(person->GetEnteredCar(), nullptr);
}

TEST_F(LadderActions, AnOddYawComesBackToZeroAndThePersonWalksOnWhenItPushedTheDescent) {
  EVehicle* vehicle = Ladder();
  VehicleRoleDLK& ladder = LadderOf(vehicle);
  ladder.SetInstalled(true);
  EGenericObject* basket = ladder.GetPart(VehicleRoleDLK::kBasket);
  EPerson* person = Firefighter(VisVector_cl(basket->mPosition.x, basket->mPosition.y + 100, 0));
  // Both ends of the link are set by hand, the occupant in the role and the vehicle in the person,
  // since no step into the basket has run.
  ladder.SetOccupant(person);
  person->SetEnteredCar(vehicle);
  // Twenty calls of 2 make an extension of 40. With the turn of 37 and the elevation of -7 below,
  // the ladder has something to undo in each of its three movements.
  for (int i = 0; i < 20; ++i) ladder.Extend(2.0f);
  ladder.Turn(37.0f);
  ladder.Elevate(-7.0f);
  const VisVector_cl walk(vehicle->mPosition.x + 600, vehicle->mPosition.y + 600, 0);
  // Pushed on the person and not on the vehicle, with a real place to go to; this is the form that
  // ends in a walk.
  ASSERT_NE(person->PushActionBasketDown(ACTION_NEWLIST, walk), nullptr);
  int steps = 0;
  int result = UPDATE_RUNNING;
  while (steps < 2000 && (result = Step(person)) == UPDATE_RUNNING) ++steps;
  EXPECT_EQ(result, UPDATE_DONE);
  // The turn must end at exactly 0 and not merely within a step of it, although 37 need not be a
  // multiple of the turning step.
  EXPECT_FLOAT_EQ(ladder.mTurn, 0.0f);
  EXPECT_EQ(ladder.GetOccupant(), nullptr);
  // The finished descent still counts because Step does not remove it, so the walk is the second
  // entry, reached through GetNext.
  ASSERT_EQ(person->GetActionList()->GetCount(), 2) << "the descent, then the walk";
  EXPECT_STRNE(person->GetActionList()->GetNext()->GetClassName(), EActionBasketDown::kClassName);
}

TEST_F(LadderActions, TheLadderTurnsTheShortWayAcrossTheWrap) {
  struct Case {
    float yaw, current, want;
  };
  // The result may leave the range of -180 to 180, so that the ladder need not go round. For a yaw
  // of 170 from -170 the difference is 340, over half a turn, so the answer is 170 - 360 = -190, a
  // turn of just 20. From 0 to -179 is under half a turn and stays as it is.
  for (const Case& c : {Case{170.0f, -170.0f, -190.0f}, Case{-170.0f, 170.0f, 190.0f}, Case{90.0f, 10.0f, 90.0f},
                        Case{-179.0f, 0.0f, -179.0f}})
    EXPECT_FLOAT_EQ(LadderYawToward(c.yaw, c.current), c.want) << c.yaw << " from " << c.current;
}

TEST_F(LadderActions, ATurnTowardATargetAtThePoseItHoldsEndsAtOnceWithoutSound) {
  EVehicle* vehicle = Ladder();
  VehicleRoleDLK& ladder = LadderOf(vehicle);
  ladder.SetInstalled(true);
  EPerson* person = Firefighter(vehicle->mPosition + VisVector_cl(0, 300, 0));
  person->SetEnteredCar(vehicle);
  ladder.SetOccupant(person);
  EGenericObject* crate = Crate(vehicle->mPosition + VisVector_cl(900, 0, 0), true);
  // The crate moved until the basket needs no further extension, then the
  // ladder set 4 degrees of pitch and 9 of yaw off the pose.
  auto pose = [&] {
    // The extension in the pose is what is still missing from the present one, which is why it
    // shrinks as the crate comes nearer.
    return ComputeLadderPose(*vehicle, ladder, crate->GetTargetPoint(nullptr, TARGET_EXTINGUISH, nullptr), false);
  };
  // Each pass moves the crate by nine tenths of the extension still missing, away from the vehicle
  // if it is negative. The pose changes with each move, so it is worked out anew and approached in
  // four passes.
  for (int pass = 0; pass < 4; ++pass) {
    VisVector_cl along = crate->mPosition - vehicle->mPosition;
    along.z = 0.0f;
    along.Normalize();
    crate->SetPosition(crate->mPosition - along * (0.9f * pose().extension));
  }
  const LadderPose at = pose();
  // Elevate and Turn take differences, not angles, so the present value is subtracted first; the
  // ladder ends 4 degrees of pitch and 9 of yaw away from the pose.
  ladder.Elevate(at.pitch - ladder.mElevation + 4.0f);
  ladder.Turn(at.yaw - ladder.mTurn + 9.0f);
  const LadderPose off = pose();
  // Confirms the starting position: little extension is missing, and the wanted angles are the
  // same as before although the ladder itself has turned.
  ASSERT_LT(std::fabs(off.extension), 50.0f);
  ASSERT_NEAR(off.pitch, at.pitch, 0.01f);
  ASSERT_NEAR(off.yaw, at.yaw, 0.01f);
  auto* turn = person->PushActionTurnBase(ACTION_NEWLIST, crate);
  ASSERT_NE(turn, nullptr);
  // Being 4 and 9 degrees off still counts as being there, so the action ends in its first step
  // and starts no sound.
  EXPECT_FALSE(turn->NeedsToTurn());
  EXPECT_EQ(Step(person), UPDATE_DONE);
  EXPECT_EQ(turn->mSound, 0);
  person->ClearActions();
  // Off by more: the ladder retracts to 30 first, then turns.
  ladder.Turn(60.0f);
  // The 60 degrees come on top of the 9 from before, far enough to need the full sequence of
  // states.
  turn = person->PushActionTurnBase(ACTION_NEWLIST, crate);
  ASSERT_NE(turn, nullptr);
  EXPECT_TRUE(turn->NeedsToTurn());
  int steps = 0, result = UPDATE_RUNNING;
  while (steps < 3000 && (result = Step(person)) == UPDATE_RUNNING) ++steps;
  EXPECT_EQ(result, UPDATE_DONE);
  // The action can still be read here because Step left it in the list; state 4 is the one it ends
  // in.
  EXPECT_EQ(turn->mState, 4);
  // The turn ends near the wanted angles, within 2 degrees, and not exactly on them.
  EXPECT_NEAR(ladder.mTurn, turn->mYaw, 2.0f);
  EXPECT_NEAR(ladder.mElevation, turn->mPitch, 2.0f);
  // Without a vehicle, or without a target: abort.
  person->ClearActions();
  // The person reaches the ladder through the vehicle it has entered, so without one the action
  // aborts even though the target is valid.
  person->SetEnteredCar(nullptr);
  ASSERT_NE(person->PushActionTurnBase(ACTION_NEWLIST, crate), nullptr);
  EXPECT_EQ(Step(person), UPDATE_ABORT);
}

TEST_F(LadderActions, TheBucketMovesInThreeStepsAndAStillBucketInPlaceIsRefused) {
  EVehicle* loader = Make(Design(VehicleRoleRL::kType, {}), VisVector_cl(0, 0, 0));
  auto& role = *static_cast<VehicleRoleRL*>(loader->GetRole());
  // Start from a bucket that is up and at rest. Both flags matter for the refusal that follows:
  // asking for up again gives null and leaves the list empty.
  role.SetBucketUp(true);
  role.SetBucketMoving(false);
  EXPECT_EQ(loader->PushActionMoveBucket(ACTION_NEWLIST, nullptr, true), nullptr);
  EXPECT_FALSE(loader->HasAnyAction());
  auto* move = loader->PushActionMoveBucket(ACTION_NEWLIST, nullptr, false);
  ASSERT_NE(move, nullptr);
  // The push itself marks the bucket as moving, before any update has run.
  EXPECT_TRUE(role.IsBucketMoving());
  EXPECT_FALSE(move->IsInterruptible());
  // The first update already switches the bucket to down and ends the moving mark, yet the action
  // needs two more updates before it is done.
  EXPECT_EQ(Step(loader), UPDATE_RUNNING);
  EXPECT_FALSE(role.IsBucketUp());
  EXPECT_FALSE(role.IsBucketMoving());
  EXPECT_EQ(Step(loader), UPDATE_RUNNING);
  EXPECT_EQ(Step(loader), UPDATE_DONE);
  // Any other owner is refused.
  EVehicle* car = Make(Design(8, {}), VisVector_cl(0, 800, 0));
  EXPECT_EQ(car->PushActionMoveBucket(ACTION_NEWLIST, nullptr, true), nullptr);
}

// Each block written, read back whole, and cut at every byte.
TEST_F(LadderActions, TheBlocksReadBackAndEveryCutFails) {
  // The lambdas in the table capture these two by reference, so both have to outlive the loop over
  // the cases.
  EVehicle* vehicle = Ladder();
  EPerson* person = Firefighter(vehicle->mPosition + VisVector_cl(0, 300, 0));
  struct Case {
    const char* name;
    std::function<EAction*()> make;
    std::function<bool(EAction&, EAction&)> same;
  };
  const std::vector<Case> cases = {
      {"EActionInstall",
       [&] {
         auto* a = vehicle->PushActionInstall(ACTION_APPEND, vehicle);
         // Values are set by hand after the push, so that a field missing from the block would
         // show up in the comparison.
         a->mState = 3;
         a->mElapsed = 1.25f;
         a->mPontoonsLaid = 2;
         return a;
       },
       [](EAction& x, EAction& y) {
         auto &a = static_cast<EActionInstall&>(x), &b = static_cast<EActionInstall&>(y);
         return a.mTargetId == b.mTargetId && a.mState == b.mState && a.mElapsed == b.mElapsed &&
                a.mPontoonsLaid == b.mPontoonsLaid;
       }},
      {"EActionDeinstall",
       [&] {
         auto* a = vehicle->PushActionDeinstall(ACTION_APPEND);
         a->mState = 2;
         a->mElapsed = 0.5f;
         return a;
       },
       [](EAction& x, EAction& y) {
         auto &a = static_cast<EActionDeinstall&>(x), &b = static_cast<EActionDeinstall&>(y);
         return a.mState == b.mState && a.mElapsed == b.mElapsed;
       }},
      {"EActionEnterBasket", [&] { return person->PushActionEnterBasket(ACTION_APPEND, vehicle); },
       [](EAction& x, EAction& y) {
         return static_cast<EActionEnterBasket&>(x).mVehicleId == static_cast<EActionEnterBasket&>(y).mVehicleId;
       }},
      {"EActionBasketUp",
       [&] {
         auto* a = vehicle->PushActionBasketUp(ACTION_APPEND);
         // Just some of the fields are changed; yaw, pitch, extension and raise are all compared,
         // the unchanged ones with the values from the push.
         a->mState = 2;
         a->mPrepared = false;
         a->mYaw = -44.0f;
         return a;
       },
       [](EAction& x, EAction& y) {
         auto &a = static_cast<EActionBasketUp&>(x), &b = static_cast<EActionBasketUp&>(y);
         return a.mState == b.mState && a.mPrepared == b.mPrepared && a.mYaw == b.mYaw && a.mPitch == b.mPitch &&
                a.mExtension == b.mExtension && a.mRaise == b.mRaise;
       }},
      {"EActionTurnBase",
       [&] {
         // The vehicle serves as a target merely to have an id to write; this action is never
         // updated.
         auto* a = person->PushActionTurnBase(ACTION_APPEND, vehicle);
         a->mState = 3;
         a->mExtension = 321.0f;
         a->mRecompute = true;
         return a;
       },
       [](EAction& x, EAction& y) {
         auto &a = static_cast<EActionTurnBase&>(x), &b = static_cast<EActionTurnBase&>(y);
         return a.mTargetId == b.mTargetId && a.mState == b.mState && a.mExtension == b.mExtension &&
                a.mRecompute == b.mRecompute && a.mMinExtension == b.mMinExtension && a.mPrepared == b.mPrepared;
       }},
      {"EActionBasketDown",
       [&] {
         auto* a = person->PushActionBasketDown(ACTION_APPEND, VisVector_cl(1, 2, 3));
         a->mState = 1;
         return a;
       },
       [](EAction& x, EAction& y) {
         auto &a = static_cast<EActionBasketDown&>(x), &b = static_cast<EActionBasketDown&>(y);
         return a.mState == b.mState && a.mSoundPending == b.mSoundPending && a.mTarget.x == b.mTarget.x &&
                a.mTarget.z == b.mTarget.z;
       }},
  };
  // Created before the loop, so it also records the messages of the reads that fail.
  RecordingConsole console;
  for (const Case& c : cases) {
    // The action belongs to the list it was pushed on, while the copies below belong to their
    // unique_ptr. The table appends each one, so an earlier set-up that may not be interrupted
    // does not refuse the next push.
    EAction* written = c.make();
    ASSERT_NE(written, nullptr) << c.name;
    MemoryArchive out;
    out.SetVersion(int(EScene::kSaveStreamVersion));
    ASSERT_TRUE(written->SerializeTo(out)) << c.name;
    // Makes the object from its class name alone, so a name that is not known would be reported
    // here as null.
    std::unique_ptr<EAction> copy(CreateActionByName(c.name));
    ASSERT_NE(copy, nullptr) << c.name;
    MemoryArchive in(*out.GetStream());
    in.SetVersion(int(EScene::kSaveStreamVersion));
    ASSERT_TRUE(copy->SerializeFrom(in)) << c.name;
    EXPECT_TRUE(c.same(*written, *copy)) << c.name;
    const std::vector<uint8_t> bytes = out.GetBytes();
    // Runs from an empty archive to one that is a single byte short, so no block may accept less
    // than its full length. Each cut gets a fresh object, and nothing from an earlier partial read
    // can help it.
    for (int cut = 0; cut < out.GetSize(); ++cut) {
      MemoryArchive part;
      part.SetVersion(int(EScene::kSaveStreamVersion));
      part.SetData(bytes.data(), cut);
      std::unique_ptr<EAction> fresh(CreateActionByName(c.name));
      EXPECT_FALSE(fresh->SerializeFrom(part)) << c.name << " cut " << cut;
    }
    // The console is not emptied between the cases, so the class name is part of the text looked
    // for; a message from an earlier block would not match.
    EXPECT_TRUE(console.Mentions(std::string("?") + c.name)) << c.name;
  }
  vehicle->ClearActions();
  person->ClearActions();
}

}  // namespace ladderactions_test
