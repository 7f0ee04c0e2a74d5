// The technical units' actions: the engineer's repair (the vehicle taken
// from the player while he works, the tool bag beside him, the statistic of
// every working step on a server, the vehicle and the case given back), and
// the crane truck's lift and drop (the supports, the reach, the hook down and
// the load up, a mission letting the load go, the drop point out of reach)
// with their blocks.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/eactiondropwithcrane.h"
#include "actions/eactionliftwithcrane.h"
#include "actions/eactionlist.h"
#include "actions/eactionrepair.h"
#include "actions/eactiontag.h"
#include "baselib/streams/memoryarchive.h"
#include "router/eroutefinder.h"
#include "tests/support/recordingconsole.h"
#include "tests/units/superstructurefixture.h"
#include "tests/world/simrouter.h"
#include "units/eperson.h"
#include "units/vehiclerolebkf.h"
#include "units/vehiclerolerl.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace technicalactions_test {

// Runs the repair, the lift and the drop step by step on scene objects and checks the course of
// each as well as its saved block. The hooks set by the fixture write statistics and lifted
// objects into one static TechnicalRecord, which SetUp empties and the tests read or clear in
// between. Repairs are stepped by StepList alone, while the crane goes through Step, which also
// updates the vehicle's role so that its parts follow. The tests that move a load place the
// crane's parts first and set mSupportsOut before pushing a lift, because a lift without supports
// gets a set-up action put in front of it.
const char16_t* const kEngineer = u"mod:Prototypes/Persons/THW/engineer.z4p";

// The hooks' lambdas capture nothing, so they reach the lists through this static accessor instead
// of through the fixture.
struct TechnicalRecord {
  static TechnicalRecord& Get() {
    static TechnicalRecord record;
    return record;
  }
  std::vector<int> statistics;
  std::vector<EGenericObject*> lifted;
};

class TechnicalActions : public SuperstructureFixture {
 protected:
  void SetUp() override {
    SuperstructureFixture::SetUp();
    if (HasFatalFailure()) return;
    RunMission();
    // A static call on the role class: what it forgets is not tied to one crane and could
    // otherwise reach from one test into the next.
    VehicleRoleBKF::ForgetReachMemo();
    // Assigning a fresh record empties both lists, including pointers to objects of the previous
    // test's scene.
    TechnicalRecord::Get() = TechnicalRecord();
    SceneLink& link = GetSceneLink();
    link.addCommandStatistic = [](int, int statistic) { TechnicalRecord::Get().statistics.push_back(statistic); };
    link.missionStartLiftWithCrane = [](EGenericObject* object) { TechnicalRecord::Get().lifted.push_back(object); };
    InstallSimRouter();
  }
  void TearDown() override {
    // The router goes before the base class takes its set-up down, the reverse of the order in
    // SetUp.
    RemoveSimRouter();
    FakeGame::Mode() = -1;
    SuperstructureFixture::TearDown();
  }
  // One step of the owner's list, and of a crane's parts after it as the
  // vehicle's own step places them; the list's result.
  static int Step(EGenericObject* owner) {
    const int result = StepList(owner);
    // The actor type is tested before the cast to EVehicle. An engineer or another kind of vehicle
    // gets the list step without the role update.
    if (owner->mType == ACTOR_VEHICLE && static_cast<EVehicle*>(owner)->GetVehicleType() == VehicleRoleBKF::kType)
      static_cast<EVehicle*>(owner)->GetRole()->Update();
    return result;
  }
  // Steps the owner until its list is empty; the count of steps.
  static int Run(EGenericObject* owner, int bound) {
    // A result equal to the bound means the list may still hold an action, so callers check that
    // the count stays below it.
    int steps = 0;
    while (owner->HasAnyAction() && steps < bound) {
      Step(owner);
      ++steps;
    }
    return steps;
  }
  static EAction* Current(EGenericObject* owner) {
    return owner->GetActionList() != nullptr ? owner->GetActionList()->GetHead() : nullptr;
  }

  // The crane of the crane truck's tests: maximum reach 652 from the turntable.
  std::vector<Child> CraneParts() {
    return {{u"Base", kCrateModel, VisVector_cl(-100, 0, 120)}, {u"arm", kLong, VisVector_cl(-100, 0, 180)},
            {u"ARM2", kBox, VisVector_cl(-60, 0, 180)},         {u"arm3", kBox, VisVector_cl(-40, 0, 180)},
            {u"arm4", kCrateModel, VisVector_cl(-20, 0, 180)},  {u"hook", kSmall, VisVector_cl(200, 0, 120)}};
  }
  EVehicle* Crane() {
    EVehicle* vehicle = Make(Design(VehicleRoleBKF::kType, CraneParts()), VisVector_cl(1000, 2000, 0));
    EXPECT_EQ(vehicle->GetVehicleType(), VehicleRoleBKF::kType);
    return vehicle;
  }
  // The cast is unchecked and holds for vehicles made by Crane, which expects the matching vehicle
  // type.
  static VehicleRoleBKF& Role(EVehicle* vehicle) { return *static_cast<VehicleRoleBKF*>(vehicle->GetRole()); }
  // The crate is also made known to the router when one is installed; without one it is just an
  // object in the scene.
  EGenericObject* Load(const VisVector_cl& at) {
    EGenericObject* crate = Crate(at, false);
    if (ERouteFinder* router = ERouteFinder::GetInstance()) router->AddObject(crate);
    return crate;
  }
  EPerson* Engineer(const VisVector_cl& at) {
    EPerson* engineer = Person(kEngineer, at);
    // The case has to be in his hand beforehand, because the repair puts it down as the bag and
    // gives it back at the end. A null person is passed on for the caller to assert.
    if (engineer != nullptr) engineer->SetEquipment(EQUIP_THW_CASE);
    return engineer;
  }
};

TEST_F(TechnicalActions, TheEngineerRepairsUntilTheEnergyIsAboveItsMaximumAndGivesTheVehicleBack) {
  FakeGame::Mode() = 1;  // a server counts the working steps
  EVehicle* vehicle = Make(Design(VehicleRoleRL::kType, {}), VisVector_cl(0, 0, 0));
  vehicle->SetCommandable(true);
  vehicle->mEnergy = vehicle->mMaxEnergy * 0.5f;
  EPerson* engineer = Engineer(VisVector_cl(0, 0, 0));
  ASSERT_NE(engineer, nullptr);
  // A distance of 150 between the two positions is near enough for the work to start; the next
  // test uses 5000, which is refused.
  engineer->SetPosition(vehicle->mPosition + VisVector_cl(150, 0, 0));
  auto* repair = engineer->PushActionRepair(ACTION_NEWLIST, vehicle);
  ASSERT_NE(repair, nullptr);
  EXPECT_EQ(StepList(engineer), UPDATE_RUNNING);
  EXPECT_EQ(repair->mState, 1);
  EXPECT_TRUE(vehicle->mRepairing);
  EXPECT_FALSE(vehicle->IsCommandable()) << "the player cannot drive it away";
  EXPECT_EQ(engineer->GetRepairedVehicleID(), vehicle->mID);
  // The bag goes down beside him; the work goes on while the energy is not above the maximum.
  for (int i = 0; i < 40 && repair->mState < 3; ++i) StepList(engineer);
  ASSERT_EQ(repair->mState, 3);
  ASSERT_NE(repair->GetBag(), nullptr);
  EXPECT_NE(engineer->mEquipment, EQUIP_THW_CASE) << "the case is down as the bag";
  // Steps before state 3 may have counted too, so the list is emptied here and the four steps that
  // follow must give exactly four entries.
  TechnicalRecord::Get().statistics.clear();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(StepList(engineer), UPDATE_RUNNING);
  EXPECT_EQ(repair->mState, 3);
  ASSERT_EQ(TechnicalRecord::Get().statistics.size(), 4u) << "one statistic a working step";
  for (int statistic : TechnicalRecord::Get().statistics) EXPECT_EQ(statistic, 8);
  vehicle->mEnergy = vehicle->mMaxEnergy;
  StepList(engineer);
  EXPECT_EQ(repair->mState, 3) << "at the maximum he still works";
  // The comparison is strict: energy equal to the maximum leaves the state at 3, and one unit more
  // moves it to 4. A condition of at least the maximum would already fail the check above.
  vehicle->mEnergy = vehicle->mMaxEnergy + 1.0f;
  StepList(engineer);
  EXPECT_EQ(repair->mState, 4);
  EXPECT_LT(Run(engineer, 40), 40) << "the case taken up again";
  EXPECT_FALSE(engineer->HasAnyAction());
  EXPECT_FALSE(vehicle->mRepairing);
  EXPECT_TRUE(vehicle->IsCommandable());
  EXPECT_FALSE(engineer->HasRepairedVehicle());
  EXPECT_EQ(engineer->mEquipment, EQUIP_THW_CASE);
}

TEST_F(TechnicalActions, AVehicleFartherThan100IsNotRepairedAndAnAbortGivesItBack) {
  EVehicle* vehicle = Make(Design(VehicleRoleRL::kType, {}), VisVector_cl(0, 0, 0));
  vehicle->SetCommandable(true);
  EPerson* engineer = Engineer(VisVector_cl(0, 0, 0));
  ASSERT_NE(engineer, nullptr);
  engineer->SetPosition(vehicle->mPosition + VisVector_cl(5000, 0, 0));
  ASSERT_NE(engineer->PushActionRepair(ACTION_NEWLIST, vehicle), nullptr);
  // The push succeeds in spite of the distance; it is the first step that refuses, before the
  // vehicle is marked or taken from the player.
  EXPECT_EQ(StepList(engineer), UPDATE_ABORT);
  EXPECT_FALSE(vehicle->mRepairing);
  EXPECT_TRUE(vehicle->IsCommandable());
  // Near enough the work starts; taken away in the middle, all is given back.
  engineer->SetPosition(vehicle->mPosition);
  auto* repair = engineer->PushActionRepair(ACTION_NEWLIST, vehicle);
  ASSERT_NE(repair, nullptr);
  for (int i = 0; i < 40 && repair->mState < 3; ++i) StepList(engineer);
  ASSERT_TRUE(vehicle->mRepairing);
  // End is called directly while the repair is still at work, so the vehicle, the engineer's link
  // to it and the case must all be given back by End itself and not by a later step.
  repair->End(true);
  EXPECT_FALSE(vehicle->mRepairing);
  EXPECT_TRUE(vehicle->IsCommandable());
  EXPECT_FALSE(engineer->HasRepairedVehicle());
  EXPECT_EQ(engineer->mEquipment, EQUIP_THW_CASE);
  // A destroyed vehicle stays out of the player's hands.
  EActionRepair again;
  ASSERT_TRUE(again.Init(engineer, vehicle));
  // End gives command back in the case above. Here the vehicle is destroyed, so the false set by
  // hand has to survive the same call.
  vehicle->SetCommandable(false);
  vehicle->mDestroyed = true;
  again.End(true);
  EXPECT_FALSE(vehicle->IsCommandable());
}

TEST_F(TechnicalActions, TheRepairBlockRoundTripsWithTheBagAndRefusesAStateOutOfRange) {
  EVehicle* vehicle = Make(Design(VehicleRoleRL::kType, {}), VisVector_cl(0, 0, 0));
  EPerson* engineer = Engineer(VisVector_cl(0, 0, 0));
  ASSERT_NE(engineer, nullptr);
  EActionRepair written;
  ASSERT_TRUE(written.Init(engineer, vehicle));
  written.mState = 3;
  written.PlaceBag();
  // Whether a bag could be placed is recorded and not required; the loaded action must merely
  // agree with the written one.
  const bool bag = written.GetBag() != nullptr;
  MemoryArchive out;
  out.SetVersion(int(EScene::kSaveStreamVersion));
  ASSERT_TRUE(written.SerializeTo(out));
  out.Write(static_cast<int>(0x5a5a5a5a));
  MemoryArchive in(*out.GetStream());
  in.SetVersion(int(EScene::kSaveStreamVersion));
  EActionRepair read;
  // The reading action already has its engineer when the block comes in, as a block in state 3 is
  // expected to bring the bag back as well.
  ASSERT_TRUE(read.SetOwner(engineer));
  ASSERT_TRUE(read.SerializeFrom(in));
  EXPECT_EQ(read.mState, 3);
  EXPECT_EQ(read.mOwnerId, engineer->mID);
  EXPECT_EQ(read.mTargetId, vehicle->mID);
  EXPECT_EQ(read.mSoundHandle, 0) << "the work sound is not saved";
  EXPECT_EQ(read.GetBag() != nullptr, bag) << "the bag is placed again";
  int after = 0;
  in.Read(after);
  EXPECT_EQ(after, 0x5a5a5a5a);
  // The write succeeds with the state out of range, so the refusal is the reader's work.
  written.mState = 6;
  MemoryArchive bad;
  bad.SetVersion(int(EScene::kSaveStreamVersion));
  ASSERT_TRUE(written.SerializeTo(bad));
  MemoryArchive badIn(*bad.GetStream());
  badIn.SetVersion(int(EScene::kSaveStreamVersion));
  RecordingConsole console;
  EActionRepair refused;
  EXPECT_FALSE(refused.SerializeFrom(badIn));
  EXPECT_EQ(refused.mState, 0);
  EXPECT_TRUE(console.Mentions("?")) << console.All();
}

TEST_F(TechnicalActions, WithoutItsSupportsOutTheCranePutsThemOutFirst) {
  EVehicle* vehicle = Crane();
  VehicleRoleBKF& crane = Role(vehicle);
  crane.PlaceParts();
  EGenericObject* crate = Load(crane.GetPart(VehicleRoleBKF::kBase)->mPosition + VisVector_cl(400, 0, -120));
  // Establishes that the load is within reach, so a failing lift below could not be blamed on the
  // distance.
  ASSERT_TRUE(crane.CanTake(vehicle->mPosition, crate));
  crane.mSupportsOut = false;
  ASSERT_NE(vehicle->PushActionLiftWithCrane(ACTION_NEWLIST, crate), nullptr);
  EXPECT_EQ(Step(vehicle), UPDATE_RUNNING);
  ASSERT_NE(Current(vehicle), nullptr);
  EXPECT_STREQ(Current(vehicle)->GetClassName(), "EActionInstall") << "the set-up goes in front";
  // The loop stops in the very step that brings the supports out, and the lift must be the head
  // again right then, so the set-up has left the list by the end of that step.
  for (int i = 0; i < 200 && !crane.mSupportsOut; ++i) Step(vehicle);
  EXPECT_TRUE(crane.mSupportsOut);
  ASSERT_NE(Current(vehicle), nullptr);
  EXPECT_STREQ(Current(vehicle)->GetClassName(), "EActionLiftWithCrane") << "then the lift goes on";
  // The lift is not carried through in this test, so its action is taken off before the tear-down.
  vehicle->ClearActions();
}

TEST_F(TechnicalActions, TheCraneHooksALoadInReachLiftsItAndLetsItGoWhenTheMissionAsks) {
  EVehicle* vehicle = Crane();
  VehicleRoleBKF& crane = Role(vehicle);
  crane.PlaceParts();
  crane.mSupportsOut = true;
  // Out of reach: nothing moves.
  EGenericObject* far = Load(crane.GetPart(VehicleRoleBKF::kBase)->mPosition + VisVector_cl(2000, 0, -120));
  ASSERT_NE(vehicle->PushActionLiftWithCrane(ACTION_NEWLIST, far), nullptr);
  EXPECT_EQ(Step(vehicle), UPDATE_ABORT);
  EGenericObject* crate = Load(crane.GetPart(VehicleRoleBKF::kBase)->mPosition + VisVector_cl(400, 0, -120));
  auto* lift = vehicle->PushActionLiftWithCrane(ACTION_NEWLIST, crate);
  ASSERT_NE(lift, nullptr);
  EXPECT_FALSE(lift->IsInterruptible());
  // HasAnyAction is asked before lift->mState because an action that has left the list is gone,
  // and the pointer with it.
  for (int i = 0; i < 2000 && vehicle->HasAnyAction() && lift->mState < 3; ++i) Step(vehicle);
  ASSERT_EQ(lift->mState, 3) << "the hook came down and took the load";
  EXPECT_EQ(crane.GetCarriedObject(), crate);
  // One entry in total, so the aborted lift of the far crate reported nothing to the mission.
  ASSERT_EQ(TechnicalRecord::Get().lifted.size(), 1u);
  EXPECT_EQ(TechnicalRecord::Get().lifted[0], crate);
  // The mission's release through the action's information.
  ActionCallback info;
  lift->GetInfo(&info);
  EXPECT_EQ(info.Parameters[0].iValue, crate->mID);
  // The second parameter is a pointer into the running action. Writing 1 through it is the release
  // request, which the next step acts on.
  ASSERT_NE(info.Parameters[1].pValue, nullptr);
  *static_cast<int32_t*>(info.Parameters[1].pValue) = 1;
  // Letting go takes two steps: the first frees the load and goes to state 4 while still running,
  // the second ends the action.
  EXPECT_EQ(Step(vehicle), UPDATE_RUNNING);
  EXPECT_EQ(lift->mState, 4);
  EXPECT_EQ(crane.GetCarriedObject(), nullptr);
  ASSERT_NE(Current(crate), nullptr);
  EXPECT_STREQ(Current(crate)->GetClassName(), "EActionTag");
  EXPECT_EQ(Step(vehicle), UPDATE_ABORT) << "let go, the lift ends";
}

TEST_F(TechnicalActions, ALiftedLoadRisesToItsHeightAndTheCraneDropsItWhereItCanReach) {
  EVehicle* vehicle = Crane();
  VehicleRoleBKF& crane = Role(vehicle);
  crane.PlaceParts();
  crane.mSupportsOut = true;
  const VisVector_cl base = crane.GetPart(VehicleRoleBKF::kBase)->mPosition;
  EGenericObject* crate = Load(base + VisVector_cl(400, 0, -120));
  const float ground = crate->mPosition.z;
  ASSERT_NE(vehicle->PushActionLiftWithCrane(ACTION_NEWLIST, crate), nullptr);
  // Left alone, the lift ends by itself with the load still on the hook, and that is the state the
  // drop starts from.
  const int steps = Run(vehicle, 5000);
  ASSERT_LT(steps, 5000);
  EXPECT_EQ(crane.GetCarriedObject(), crate);
  EXPECT_GT(crate->mPosition.z, ground) << "up in the air";
  // Nothing on the hook or out of reach: the drop ends at its first step.
  ASSERT_NE(vehicle->PushActionDropWithCrane(ACTION_NEWLIST, base.x + 5000, base.y, base.z), nullptr);
  EXPECT_EQ(Step(vehicle), UPDATE_ABORT);
  EXPECT_EQ(crane.GetCarriedObject(), crate);
  // Emptied, and the mode set to server, after the lift has ended, so that the single statistic
  // expected below belongs to the drop.
  TechnicalRecord::Get().statistics.clear();
  FakeGame::Mode() = 1;
  // The crate was picked up at base.x + 400, so base.x - 400 is equally far from the turntable and
  // within reach, but on the opposite side.
  auto* drop = vehicle->PushActionDropWithCrane(ACTION_NEWLIST, base.x - 400, base.y, ground);
  ASSERT_NE(drop, nullptr);
  ActionCallback info;
  // The information is read before Run, because the action no longer exists once the list is
  // empty.
  drop->GetInfo(&info);
  EXPECT_FLOAT_EQ(info.Parameters[0].fValue, base.x - 400);
  EXPECT_FLOAT_EQ(info.Parameters[2].fValue, ground);
  const int dropping = Run(vehicle, 5000);
  ASSERT_LT(dropping, 5000);
  EXPECT_EQ(crane.GetCarriedObject(), nullptr);
  EXPECT_LT(crate->mPosition.x, base.x) << "put down on the other side";
  EXPECT_EQ(TechnicalRecord::Get().statistics.size(), 1u) << "one statistic for the drop";
}

TEST_F(TechnicalActions, TheCraneBlocksRoundTripAndRefuseStatesOutOfRangeAndPointsThatAreNoNumbers) {
  EVehicle* vehicle = Crane();
  EActionLiftWithCrane lift;
  ASSERT_TRUE(lift.SetOwner(vehicle));
  // The fields get values that differ from one another where their types allow it, so two of them
  // read in the wrong order would show. The ids need no objects behind them.
  lift.mState = 3;
  lift.mTargetId = 12;
  lift.mSignalId = 13;
  lift.mUnderwater = true;
  lift.mSplashed = true;
  lift.mAreaTop = -20.0f;
  lift.mLiftPoint = VisVector_cl(1, 2, 220);
  lift.mReleaseRequest = 1;
  MemoryArchive out;
  out.SetVersion(int(EScene::kSaveStreamVersion));
  ASSERT_TRUE(lift.SerializeTo(out));
  // The drop's block follows the lift's in the same stream: a lift that read too much or too
  // little would shift the drop's values as well as the marker behind them.
  EActionDropWithCrane drop;
  ASSERT_TRUE(drop.Init(vehicle, 5, 6, 7));
  drop.mState = 4;
  ASSERT_TRUE(drop.SerializeTo(out));
  out.Write(static_cast<int>(0x5a5a5a5a));
  MemoryArchive in(*out.GetStream());
  in.SetVersion(int(EScene::kSaveStreamVersion));
  EActionLiftWithCrane liftBack;
  ASSERT_TRUE(liftBack.SerializeFrom(in));
  EXPECT_EQ(liftBack.mState, 3);
  EXPECT_EQ(liftBack.mTargetId, 12);
  EXPECT_EQ(liftBack.mSignalId, 13);
  EXPECT_TRUE(liftBack.mUnderwater);
  EXPECT_TRUE(liftBack.mSplashed);
  EXPECT_FLOAT_EQ(liftBack.mAreaTop, -20.0f);
  EXPECT_FLOAT_EQ(liftBack.mLiftPoint.z, 220.0f);
  EXPECT_EQ(liftBack.mReleaseRequest, 1);
  EActionDropWithCrane dropBack;
  ASSERT_TRUE(dropBack.SerializeFrom(in));
  EXPECT_EQ(dropBack.mState, 4);
  EXPECT_FLOAT_EQ(dropBack.mPosition.y, 6.0f);
  int after = 0;
  in.Read(after);
  EXPECT_EQ(after, 0x5a5a5a5a);

  RecordingConsole console;
  lift.mState = 7;
  drop.mState = 6;
  MemoryArchive badLift;
  badLift.SetVersion(int(EScene::kSaveStreamVersion));
  ASSERT_TRUE(lift.SerializeTo(badLift));
  MemoryArchive badLiftIn(*badLift.GetStream());
  badLiftIn.SetVersion(int(EScene::kSaveStreamVersion));
  EActionLiftWithCrane liftRefused;
  EXPECT_FALSE(liftRefused.SerializeFrom(badLiftIn));
  EXPECT_EQ(liftRefused.mState, 0);
  MemoryArchive badDrop;
  badDrop.SetVersion(int(EScene::kSaveStreamVersion));
  ASSERT_TRUE(drop.SerializeTo(badDrop));
  MemoryArchive badDropIn(*badDrop.GetStream());
  badDropIn.SetVersion(int(EScene::kSaveStreamVersion));
  EActionDropWithCrane dropRefused;
  EXPECT_FALSE(dropRefused.SerializeFrom(badDropIn));
  EXPECT_EQ(dropRefused.mState, 0);
  // The state is put back in range so that the height alone can be the reason for the refusal.
  lift.mState = 1;
  lift.mLiftPoint.z = std::numeric_limits<float>::quiet_NaN();
  MemoryArchive nan;
  nan.SetVersion(int(EScene::kSaveStreamVersion));
  ASSERT_TRUE(lift.SerializeTo(nan));
  MemoryArchive nanIn(*nan.GetStream());
  nanIn.SetVersion(int(EScene::kSaveStreamVersion));
  EActionLiftWithCrane nanRefused;
  EXPECT_FALSE(nanRefused.SerializeFrom(nanIn));
  EXPECT_TRUE(console.Mentions("not numbers")) << console.All();
}

}  // namespace technicalactions_test
