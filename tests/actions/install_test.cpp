// Setting superstructures up and taking them down: the crane truck's
// supports, the turntable ladder standing free or docked at a window within
// its reach, the crane's lift that puts the supports out first, the refused
// new list while either runs, and the blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactiondeinstall.h"
#include "actions/eactioninstall.h"
#include "actions/eactionliftwithcrane.h"
#include "actions/eactionlist.h"
#include "actions/eactionwait.h"
#include "baselib/streams/memoryarchive.h"
#include "router/eroutefinder.h"
#include "tests/support/recordingconsole.h"
#include "tests/units/superstructurefixture.h"
#include "tests/world/simrouter.h"
#include "units/vehiclerolebkf.h"
#include "units/vehicleroledlk.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace install_test {

// Pushes set-up, take-down and lift actions onto vehicles assembled from child parts and advances
// them one list update at a time. A test builds its vehicle with CraneTruck or Ladder, calls Step
// for an update and asks Head what the list holds now; a null head means that the action has
// ended. The results are read from the vehicle's role: the supports flag, the installed flag and
// the object the ladder is docked at. That state carries over inside a test, so later pushes
// depend on what earlier ones left behind. The last test leaves the list aside and sends action
// blocks through an archive.
class InstallActions : public SuperstructureFixture {
 protected:
  void SetUp() override {
    SuperstructureFixture::SetUp();
    // A fatal assertion in the base SetUp merely returns from that function, so the failure has to
    // be asked for here. Without this return the router would be installed over a half-built
    // fixture.
    if (HasFatalFailure()) return;
    // Called on the class and not on a vehicle, so making a new truck does not do it; it runs
    // before each test builds one.
    VehicleRoleBKF::ForgetReachMemo();
    InstallSimRouter();
  }
  // The reverse of SetUp: the router goes first, while what the base fixture built still stands.
  void TearDown() override {
    RemoveSimRouter();
    SuperstructureFixture::TearDown();
  }
  // Updates the list, not the head action, so an action that ends is taken off within this call. A
  // pointer kept from the push may be read afterwards just as long as Head still returns it.
  static int Step(EGenericObject* owner) { return owner->GetActionList()->Update(); }
  static EAction* Head(EGenericObject* owner) { return owner->GetActionList()->GetHead(); }
  // The offsets are relative to the vehicle, so with the truck unturned at (1000, 2000, 0) the
  // base belongs at (900, 2000, 120).
  EVehicle* CraneTruck() {
    return Make(Design(VehicleRoleBKF::kType,
                       {{u"Base", kCrateModel, VisVector_cl(-100, 0, 120)},
                        {u"arm", kLong, VisVector_cl(-100, 0, 180)},
                        {u"ARM2", kBox, VisVector_cl(-60, 0, 180)},
                        {u"arm3", kBox, VisVector_cl(-40, 0, 180)},
                        {u"arm4", kCrateModel, VisVector_cl(-20, 0, 180)},
                        {u"hook", kSmall, VisVector_cl(200, 0, 120)}}),
                VisVector_cl(1000, 2000, 0));
  }
  EVehicle* Ladder(const VisVector_cl& at = VisVector_cl(1000, 2000, 0)) {
    EVehicle* vehicle = Make(Design(VehicleRoleDLK::kType,
                                    {{u"base", kCrateModel, VisVector_cl(-100, 0, 150)},
                                     {u"L1", kLong, VisVector_cl(-150, 0, 200)},
                                     {u"l2", kLong, VisVector_cl(-140, 0, 210)},
                                     {u"l3", kLong, VisVector_cl(-130, 0, 220)},
                                     {u"l4", kLong, VisVector_cl(-120, 0, 230)},
                                     {u"Basket", kBox, VisVector_cl(320, 0, 230)},
                                     {u"cannon", kCrateModel, VisVector_cl(340, 10, 260)}}),
                             at);
    // One step of the role before the test begins. The test of the ladder made and placed in the
    // same step builds its vehicle by hand to do without this.
    vehicle->GetRole()->Update();
    return vehicle;
  }
  // The cast is unchecked: it holds just for a vehicle designed with VehicleRoleBKF::kType.
  // LadderOf has the same condition for its own type.
  static VehicleRoleBKF& Crane(EVehicle* vehicle) { return *static_cast<VehicleRoleBKF*>(vehicle->GetRole()); }
  static VehicleRoleDLK& LadderOf(EVehicle* vehicle) { return *static_cast<VehicleRoleDLK*>(vehicle->GetRole()); }
  // A crate whose window point lies the distance from the ladder's base,
  // straight ahead of the vehicle.
  EGenericObject* TargetAt(EVehicle* vehicle, float distance) {
    // A first guess, measured from the vehicle's origin. The turntable stands 100 behind that
    // origin and the window point need not be the crate's centre, so the distance is corrected
    // below.
    EGenericObject* crate = Crate(vehicle->mPosition + VisVector_cl(distance, 0, 0), false);
    VisVector_cl window;
    crate->GetTargetPoint(window, vehicle, TARGET_ENTRY_WINDOW, nullptr);
    // The reach counts from the turntable part, so the part must already be in its place when this
    // is called.
    const VisVector_cl base = LadderOf(vehicle).GetPart(VehicleRoleDLK::kTurntable)->mPosition;
    const VisVector_cl d = window - base;
    const float now = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Along x the distance grows one for one once the point is well ahead.
    crate->SetPosition(crate->mPosition + VisVector_cl(std::sqrt(std::max(0.0f, distance * distance - d.y * d.y -
                                                                                 d.z * d.z)) - d.x, 0, 0));
    // Asked again after the move, to prove the correction. The tolerance of 0.05 keeps a wanted
    // 999 and a wanted 1001 well on their own sides of 1000.
    crate->GetTargetPoint(window, vehicle, TARGET_ENTRY_WINDOW, nullptr);
    const VisVector_cl e = window - base;
    EXPECT_NEAR(std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z), distance, 0.05f) << now;
    return crate;
  }
};

TEST_F(InstallActions, TheCraneTruckPutsItsSupportsOutAndInAndAnswersDoneWhenAlreadyThere) {
  EVehicle* truck = CraneTruck();
  VehicleRoleBKF& crane = Crane(truck);
  ASSERT_FALSE(crane.mSupportsOut);
  // The truck is its own target, the form for a set-up that needs no house.
  EActionInstall* install = truck->PushActionInstall(ACTION_NEWLIST, truck);
  ASSERT_NE(install, nullptr);
  EXPECT_FALSE(install->IsInterruptible());
  // The first update starts the animation and the second one finds it ended, so each direction
  // takes two updates here.
  EXPECT_EQ(Step(truck), UPDATE_RUNNING);
  EXPECT_EQ(install->mState, 1);
  EXPECT_FALSE(crane.mSupportsOut) << "out only once the animation has ended";
  Step(truck);
  EXPECT_TRUE(crane.mSupportsOut);
  EXPECT_EQ(Head(truck), nullptr);

  // Out already: done at once, no animation started.
  ASSERT_NE(truck->PushActionInstall(ACTION_NEWLIST, truck), nullptr);
  // Which answer ends it is left open; what counts is that the first update already does, as the
  // empty list below confirms.
  EXPECT_NE(Step(truck), UPDATE_RUNNING);
  EXPECT_EQ(Head(truck), nullptr);

  EActionDeinstall* deinstall = truck->PushActionDeinstall(ACTION_NEWLIST);
  ASSERT_NE(deinstall, nullptr);
  EXPECT_EQ(Step(truck), UPDATE_RUNNING);
  // The same rule in reverse: the supports count as out until the take-down has finished.
  EXPECT_TRUE(crane.mSupportsOut);
  Step(truck);
  EXPECT_FALSE(crane.mSupportsOut);
  ASSERT_NE(truck->PushActionDeinstall(ACTION_NEWLIST), nullptr);
  EXPECT_NE(Step(truck), UPDATE_RUNNING);
  EXPECT_EQ(Head(truck), nullptr);
}

TEST_F(InstallActions, ANewListIsRefusedWhileEitherRuns) {
  EVehicle* truck = CraneTruck();
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which);
    // Set by hand so that each action has work to do: the set-up starts with the supports in, the
    // take-down with them out. Otherwise it would end in its first update.
    Crane(truck).mSupportsOut = which == 1;
    // Both results are cast to the common base because the conditional operator cannot join
    // pointers to two sibling classes.
    EAction* running = which == 0 ? static_cast<EAction*>(truck->PushActionInstall(ACTION_NEWLIST, truck))
                                  : static_cast<EAction*>(truck->PushActionDeinstall(ACTION_NEWLIST));
    ASSERT_NE(running, nullptr);
    // Both modes that would displace the running head give null and leave it in place. Appending
    // is accepted below, as that action waits its turn.
    EXPECT_EQ(truck->PushActionWait(ACTION_NEWLIST, 1.0f), nullptr);
    EXPECT_EQ(truck->PushActionWait(ACTION_REPLACEFIRST, 1.0f), nullptr);
    EXPECT_EQ(Head(truck), running);
    EXPECT_NE(truck->PushActionWait(ACTION_APPEND, 1.0f), nullptr);
    // Clear works on an action that may not be interrupted. Without it the set-up of the first
    // round would still be running and would refuse the take-down's new list.
    truck->GetActionList()->Clear();
  }
}

TEST_F(InstallActions, TheLiftPutsTheSupportsOutFirstThenTakesTheLoad) {
  EVehicle* truck = CraneTruck();
  VehicleRoleBKF& crane = Crane(truck);
  // Puts the parts in place first, since the crate is positioned from the base part.
  crane.PlaceParts();
  // The -120 cancels the base's mounting height of 120, which leaves the crate on the ground, 400
  // from the base along x.
  EGenericObject* crate = Crate(crane.GetPart(VehicleRoleBKF::kBase)->mPosition + VisVector_cl(400, 0, -120), false);
  if (ERouteFinder* router = ERouteFinder::GetInstance()) router->AddObject(crate);
  // Settled beforehand, so a lift that fails later cannot be put down to a crate out of reach.
  ASSERT_TRUE(crane.CanTake(truck->mPosition, crate));
  EActionLiftWithCrane* lift = truck->PushActionLiftWithCrane(ACTION_NEWLIST, crate);
  ASSERT_NE(lift, nullptr);
  // Traced by update: the first has the lift put a set-up ahead of itself and stay in state 0, the
  // second and third run that set-up, and the fourth is the lift's own first real step.
  EXPECT_EQ(Step(truck), UPDATE_RUNNING);
  // Gives null if the head is still the lift, which the assertion then reports.
  auto* install = dynamic_cast<EActionInstall*>(Head(truck));
  ASSERT_NE(install, nullptr) << "inserted ahead of the lift";
  EXPECT_EQ(install->mTargetId, truck->mID);
  EXPECT_EQ(lift->mState, 0);
  Step(truck);
  Step(truck);
  EXPECT_TRUE(crane.mSupportsOut);
  EXPECT_EQ(Head(truck), lift);
  Step(truck);
  EXPECT_EQ(lift->mState, 1) << "the lift aims once the supports are out";
}

TEST_F(InstallActions, AFreeStandingLadderInstallsWithoutAHouseAndTakesItselfDownAgain) {
  EVehicle* vehicle = Ladder();
  VehicleRoleDLK& ladder = LadderOf(vehicle);
  EActionInstall* install = vehicle->PushActionInstall(ACTION_NEWLIST, vehicle);
  ASSERT_NE(install, nullptr);
  // The state is noted after an update just while the set-up is still the head. The update that
  // ends it adds nothing, so {1, 2, 3} means three running updates and a fourth that finishes.
  std::vector<int> states;
  for (int i = 0; i < 10 && Head(vehicle) != nullptr; ++i) {
    Step(vehicle);
    if (Head(vehicle) == install) states.push_back(install->mState);
  }
  EXPECT_EQ(states, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(ladder.mInstalled);
  EXPECT_EQ(ladder.GetTargetObject(), nullptr);
  ASSERT_NE(vehicle->PushActionInstall(ACTION_NEWLIST, vehicle), nullptr);
  EXPECT_NE(Step(vehicle), UPDATE_RUNNING) << "installed already";
  EXPECT_EQ(Head(vehicle), nullptr);

  // Cleared by hand, so that a true value after the next step can come from nothing but the
  // take-down.
  ladder.mMoving = false;
  ASSERT_NE(vehicle->PushActionDeinstall(ACTION_NEWLIST), nullptr);
  Step(vehicle);
  EXPECT_TRUE(ladder.mMoving) << "the basket moves up";
  for (int i = 0; i < 10 && Head(vehicle) != nullptr; ++i) Step(vehicle);
  EXPECT_FALSE(ladder.mInstalled);
  EXPECT_FALSE(ladder.mMoving);
}

TEST_F(InstallActions, AWindowBeyondTheLaddersReachAbortsBeforeAnyAnimation) {
  struct Case {
    float distance;
    bool docks;
  } cases[] = {{999.0f, true}, {1001.0f, false}};
  // The ladders stand 4000 apart along x, so the crate of the first, less than 1000 ahead of its
  // turntable, is nowhere near the second.
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    EVehicle* vehicle = Ladder(VisVector_cl(x, 5000, 0));
    x += 4000.0f;
    VehicleRoleDLK& ladder = LadderOf(vehicle);
    EGenericObject* house = TargetAt(vehicle, c.distance);
    EActionInstall* install = vehicle->PushActionInstall(ACTION_NEWLIST, house);
    ASSERT_NE(install, nullptr);
    // One update decides it: within reach the ladder takes the house as its target and enters
    // state 1, beyond it the list is empty again and the role is unchanged.
    Step(vehicle);
    if (c.docks) {
      EXPECT_EQ(install->mState, 1);
      EXPECT_EQ(ladder.GetTargetObject(), house);
    } else {
      EXPECT_EQ(Head(vehicle), nullptr);
      EXPECT_EQ(ladder.GetTargetObject(), nullptr);
      EXPECT_FALSE(ladder.mInstalled);
    }
  }
}

TEST_F(InstallActions, ALadderMadeAndPlacedInTheStepOfTheInstallMeasuresFromItsTurntable) {
  // No step of the role between making and the install: its parts stand on
  // the vehicle already.
  EVehicle* vehicle = Make(Design(VehicleRoleDLK::kType, {{u"base", kCrateModel, VisVector_cl(-100, 0, 150)},
                                                          {u"l1", kLong, VisVector_cl(-150, 0, 200)},
                                                          {u"basket", kBox, VisVector_cl(320, 0, 230)}}),
                           VisVector_cl(3000, 8000, 0));
  VehicleRoleDLK& ladder = LadderOf(vehicle);
  EGenericObject* base = ladder.GetPart(VehicleRoleDLK::kTurntable);
  ASSERT_NE(base, nullptr);
  // The expected place is the mounting offset turned by the vehicle's rotation and added to its
  // position, (2900, 8000, 150) for an unturned vehicle. TargetAt measures from this same part, so
  // its place has to be right before the distance of 999 means anything.
  EXPECT_NEAR((base->mPosition - (vehicle->mPosition + vehicle->mRotation * VisVector_cl(-100, 0, 150))).GetLength(),
              0.0f, 0.01f);
  EGenericObject* house = TargetAt(vehicle, 999.0f);
  EActionInstall* install = vehicle->PushActionInstall(ACTION_NEWLIST, house);
  ASSERT_NE(install, nullptr);
  Step(vehicle);
  EXPECT_EQ(install->mState, 1) << "the window is within reach of the turntable";
  EXPECT_EQ(ladder.GetTargetObject(), house);
}

TEST_F(InstallActions, OwnersWithoutASuperstructureAbort) {
  EVehicle* car = Make(Design(0, {}), VisVector_cl(0, 0, 0));
  // The push itself is accepted; the missing superstructure is noticed in the first update.
  ASSERT_NE(car->PushActionInstall(ACTION_NEWLIST, car), nullptr);
  EXPECT_EQ(Step(car), UPDATE_ABORT);
  ASSERT_NE(car->PushActionDeinstall(ACTION_NEWLIST), nullptr);
  EXPECT_EQ(Step(car), UPDATE_ABORT);
  // The cast picks the overload for an object, since the call also has a form for a bridge point
  // and a bare nullptr would fit both. A null target is refused at the push, before any update.
  EXPECT_EQ(car->PushActionInstall(ACTION_NEWLIST, static_cast<EGenericObject*>(nullptr)), nullptr);
}

TEST_F(InstallActions, TheBlocksReadBackAndADamagedStateIsRefused) {
  EVehicle* truck = CraneTruck();
  EActionInstall install;
  // Init is called directly, so the action is in no list and its fields can be set freely.
  ASSERT_TRUE(install.Init(truck, truck));
  install.mState = 13;
  install.mElapsed = 1.25f;
  install.mPontoonsLaid = 4;
  MemoryArchive out;
  out.SetVersion(int(EScene::kSaveStreamVersion));
  ASSERT_TRUE(install.SerializeTo(out));
  MemoryArchive in(*out.GetStream());
  // The reader has to be told the same version as the writer, because the stream is handed over
  // without it.
  in.SetVersion(int(EScene::kSaveStreamVersion));
  EActionInstall back;
  ASSERT_TRUE(back.SerializeFrom(in));
  EXPECT_EQ(back.mTargetId, truck->mID);
  EXPECT_EQ(back.mState, 13);
  EXPECT_FLOAT_EQ(back.mElapsed, 1.25f);
  EXPECT_EQ(back.mPontoonsLaid, 4);
  ActionCallback info;
  back.GetInfo(&info);
  EXPECT_EQ(info.Parameters[0].iValue, truck->mID);

  EActionDeinstall deinstall;
  ASSERT_TRUE(deinstall.SetOwner(truck));
  deinstall.mState = 3;
  MemoryArchive second;
  second.SetVersion(int(EScene::kSaveStreamVersion));
  ASSERT_TRUE(deinstall.SerializeTo(second));
  MemoryArchive secondIn(*second.GetStream());
  secondIn.SetVersion(int(EScene::kSaveStreamVersion));
  EActionDeinstall deinstallBack;
  ASSERT_TRUE(deinstallBack.SerializeFrom(secondIn));
  EXPECT_EQ(deinstallBack.mState, 3);

  RecordingConsole console;
  // Writing takes the state as it is; the range is checked on reading. State 13 came back above,
  // 25 is refused, and the object that was read into keeps state 0.
  install.mState = 25;
  MemoryArchive damaged;
  damaged.SetVersion(int(EScene::kSaveStreamVersion));
  ASSERT_TRUE(install.SerializeTo(damaged));
  MemoryArchive damagedIn(*damaged.GetStream());
  damagedIn.SetVersion(int(EScene::kSaveStreamVersion));
  EActionInstall refused;
  EXPECT_FALSE(refused.SerializeFrom(damagedIn));
  EXPECT_EQ(refused.mState, 0);
  EXPECT_TRUE(console.Mentions("?")) << console.All();
}

}  // namespace install_test
