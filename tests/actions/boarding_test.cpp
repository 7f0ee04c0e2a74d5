// Entering and leaving vehicles: the gap of 150 checked in the first step
// only, the door's time before the boarding, a full vehicle, the stretcher
// team that puts its patient in and stays outside under its name without
// "injured", getting out at a free place, neither action displaced by a new
// list, and both blocks in the current and the earlier layout. Handing
// persons over into a vehicle (the gap of 100 every step, the last slot
// taken by the hand-over) and at a base.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactionentercar.h"
#include "actions/eactionleavecar.h"
#include "actions/eactionlist.h"
#include "actions/eactionputinbase.h"
#include "actions/eactionputincar.h"
#include "actions/stretcherteamname.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/units/vehiclefixture.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/scenelink.h"

namespace {

const char16_t* const kTeam = u"mod:Prototypes/Persons/Ambulance/paramedicsinjured.z4p";

class Boarding : public VehicleFixture {
 protected:
  void SetUp() override {
    VehicleFixture::SetUp();
    if (HasFatalFailure()) return;
    RunMission();
    GetSceneLink().stepLength = [] { return 0.05f; };
  }
  void TearDown() override {
    GetSceneLink().stepLength = nullptr;
    FakeGame::Mode() = -1;
    VehicleFixture::TearDown();
  }
  // The person placed so that its gap to the vehicle (both ground radii off) is the one given.
  static void PlaceAtGap(EPerson* person, EVehicle* car, float gap) {
    person->SetPosition(car->mPosition + VisVector_cl(1000.0f, 0, 0));
    const float now = person->GetBoundingRadiusDistXYToObject(car);
    person->SetPosition(person->mPosition + VisVector_cl(gap - now, 0, 0));
  }
  // Runs the person's list until its head is no longer the action or the steps are spent; the steps run.
  static int RunWhile(EPerson* person, const char* className, int most) {
    int steps = 0;
    while (steps < most && person->IsCurrentAction(className)) {
      person->GetActionList()->Update();
      ++steps;
    }
    return steps;
  }
};

TEST_F(Boarding, TheGapOf150IsCheckedInTheFirstStepOnly) {
  const struct {
    float gap;
    bool boards;
  } cases[] = {{100.0f, true}, {150.0f, true}, {150.1f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gap);
    EVehicle* car = Vehicle(kCar, VisVector_cl(0, 0, 0));
    EPerson* person = Person(kCivilian);
    PlaceAtGap(person, car, c.gap);
    ASSERT_NEAR(person->GetBoundingRadiusDistXYToObject(car), c.gap, 0.01f);
    EActionEnterCar* enter = person->PushActionEnterCar(ACTION_NEWLIST, car);
    ASSERT_NE(enter, nullptr);
    EXPECT_FALSE(enter->IsInterruptible());
    console.printed.clear();
    person->GetActionList()->Update();
    if (!c.boards) {
      EXPECT_EQ(person->GetActionCount(), 0);
      EXPECT_TRUE(console.Mentions("Too far: 150.1 (max 150.0)")) << console.All();
      EXPECT_LT(car->GetPassengerIndex(person), 0);
      continue;
    }
    EXPECT_EQ(enter->mState, 1);
    EXPECT_EQ(enter->mDoorType, 2);
    // A new list cannot displace the boarding; the vehicle driving off does not stop it.
    EXPECT_EQ(person->PushActionWait(ACTION_NEWLIST, 1.0f), nullptr);
    car->SetPosition(car->mPosition + VisVector_cl(0, 2000, 0));
    // 0.6 s of door before the person is in.
    int steps = 0;
    while (steps < 40 && car->GetPassengerIndex(person) < 0) {
      person->GetActionList()->Update();
      ++steps;
    }
    EXPECT_EQ(steps, 12);
    EXPECT_TRUE(person->mHidden);
    EXPECT_EQ(enter->mState, 2);
    // Then the door closes: done once more than 0.3 s have passed.
    EXPECT_EQ(RunWhile(person, EActionEnterCar::kClassName, 40), 7);
    EXPECT_GE(car->GetPassengerIndex(person), 0);
  }
}

TEST_F(Boarding, AFullVehicleRefusesThePersonEvenWithSomebodyToBring) {
  EVehicle* car = Vehicle(kCar, VisVector_cl(0, 0, 0));
  car->SetMaxPassengers(0, false);
  car->SetMaxTransports(2, false);
  EPerson* person = Person(kCivilian);
  EPerson* led = Person(kCivilian, VisVector_cl(0, 600, 0));
  person->mLinkedPersonID = led->mID;
  PlaceAtGap(person, car, 50.0f);
  ASSERT_NE(person->PushActionEnterCar(ACTION_NEWLIST, car), nullptr);
  person->GetActionList()->Update();
  EXPECT_EQ(person->GetActionCount(), 0);
  EXPECT_EQ(car->GetNumTransported(), 0);
  person->mLinkedPersonID = -1;
  // A vehicle that went or burnt out ends it too.
  car->SetMaxPassengers(2, false);
  car->mDestroyed = true;
  ASSERT_NE(person->PushActionEnterCar(ACTION_NEWLIST, car), nullptr);
  person->GetActionList()->Update();
  EXPECT_EQ(person->GetActionCount(), 0);
  EXPECT_EQ(person->PushActionEnterCar(ACTION_NEWLIST, nullptr), nullptr);
}

TEST_F(Boarding, TheStretcherTeamPutsItsPatientInByTheRearAndStaysOutsideWithoutIt) {
  EVehicle* ambulance = Vehicle(kCar, VisVector_cl(0, 0, 0));
  ambulance->SetMaxTransports(1, false);
  EPerson* team = Person(kTeam);
  ASSERT_TRUE(team->IsParamedicTeam());
  EPerson* patient = Person(kCivilian, VisVector_cl(0, 800, 0));
  team->mCarriedPersonID = patient->mID;
  patient->SetCarriedBy(team, true);
  PlaceAtGap(team, ambulance, 60.0f);
  EActionEnterCar* enter = team->PushActionEnterCar(ACTION_NEWLIST, ambulance);
  ASSERT_NE(enter, nullptr);
  team->GetActionList()->Update();
  EXPECT_EQ(enter->mDoorType, 3);  // the rear door
  RunWhile(team, EActionEnterCar::kClassName, 60);
  EXPECT_EQ(ambulance->GetNumTransported(), 1);
  EXPECT_LT(ambulance->GetPassengerIndex(team), 0);
  EXPECT_FALSE(team->mHidden);
  ASSERT_NE(team->mPrototype, nullptr);
  EXPECT_EQ(team->mPrototype->mFileName, StretcherTeamPrototypeName(BLWString(kTeam), false));
}

TEST_F(Boarding, TheStretcherTeamsTwoNamesDifferByInjured) {
  const struct {
    const char16_t* from;
    bool withPatient;
    const char16_t* to;
  } cases[] = {
      {u"mod:Prototypes/Persons/Ambulance/paramedicsinjured.z4p", false, u"mod:Prototypes/Persons/Ambulance/paramedics.z4p"},
      {u"mod:Prototypes/Persons/Ambulance/paramedics.z4p", true, u"mod:Prototypes/Persons/Ambulance/paramedicsinjured.z4p"},
      {u"mod:Prototypes/Persons/Ambulance/paramedics.z4p", false, u"mod:Prototypes/Persons/Ambulance/paramedics.z4p"},
      {u"mod:Prototypes/Persons/Ambulance/paramedicsinjured.z4p", true,
       u"mod:Prototypes/Persons/Ambulance/paramedicsinjured.z4p"},
  };
  for (const auto& c : cases) EXPECT_EQ(StretcherTeamPrototypeName(BLWString(c.from), c.withPatient), BLWString(c.to));
}

TEST_F(Boarding, LeavingOpensTheDoorPutsThePersonOutAndWaitsForTheDoor) {
  EVehicle* car = Vehicle(kCar, VisVector_cl(0, 0, 0));
  EPerson* person = Person(kCivilian, VisVector_cl(0, 400, 0));
  ASSERT_TRUE(car->AddPassenger(person));
  person->SetContainer(car);
  // A moving vehicle lets nobody out.
  car->mMoving = true;
  ASSERT_NE(person->PushActionLeaveCar(ACTION_NEWLIST, car), nullptr);
  person->GetActionList()->Update();
  EXPECT_EQ(person->GetActionCount(), 0);
  EXPECT_GE(car->GetPassengerIndex(person), 0);
  car->mMoving = false;

  EActionLeaveCar* leave = person->PushActionLeaveCar(ACTION_NEWLIST, car);
  ASSERT_NE(leave, nullptr);
  EXPECT_FALSE(leave->IsInterruptible());
  ActionCallback info;
  leave->GetInfo(&info);
  EXPECT_EQ(info.Parameters[0].iValue, car->mID);
  int steps = 0;
  while (steps < 40 && car->GetPassengerIndex(person) >= 0) {
    person->GetActionList()->Update();
    ++steps;
  }
  EXPECT_EQ(steps, 13);  // the door's step, then 0.6 s
  EXPECT_FALSE(person->mHidden);
  EXPECT_EQ(leave->mState, 2);
  EXPECT_EQ(person->GetEnteredCar(), nullptr);
  EXPECT_EQ(RunWhile(person, EActionLeaveCar::kClassName, 40), 7);
}

TEST_F(Boarding, TheBlocksLeadWithTheBasePartAndTheEarlierOnesStillRead) {
  EVehicle* car = Vehicle(kCar, VisVector_cl(0, 0, 0));
  EPerson* person = Person(kCivilian);
  PlaceAtGap(person, car, 50.0f);
  EActionEnterCar* enter = person->PushActionEnterCar(ACTION_NEWLIST, car);
  ASSERT_NE(enter, nullptr);
  for (int i = 0; i < 3; ++i) person->GetActionList()->Update();
  const int version = static_cast<int>(EScene::kSaveStreamVersion);
  MemoryArchive out;
  out.SetVersion(version);
  ASSERT_TRUE(enter->SerializeTo(out));
  EActionEnterCar copy;
  {
    MemoryArchive in(*out.GetStream());
    in.SetVersion(version);
    ASSERT_TRUE(copy.SerializeFrom(in));
  }
  EXPECT_EQ(copy.GetOwner(), person);
  EXPECT_FALSE(copy.IsInterruptible());
  EXPECT_EQ(copy.mTargetId, car->mID);
  EXPECT_EQ(copy.mState, 1);
  EXPECT_FLOAT_EQ(copy.mElapsed, enter->mElapsed);
  EXPECT_FALSE(copy.mFirstStep);
  EXPECT_EQ(copy.mDoorType, 2);
  const std::vector<uint8_t> bytes = out.GetBytes();
  for (int cut : {0, 8, out.GetSize() / 2, out.GetSize() - 1}) {
    SCOPED_TRACE(cut);
    MemoryArchive part;
    part.SetVersion(version);
    part.SetData(bytes.data(), cut);
    EActionEnterCar fresh;
    EXPECT_FALSE(fresh.SerializeFrom(part));
    EXPECT_EQ(fresh.mTargetId, -1);
  }
  // A phase the action does not have is refused with its line.
  enter->mState = 7;
  MemoryArchive bad;
  bad.SetVersion(version);
  ASSERT_TRUE(enter->SerializeTo(bad));
  MemoryArchive badIn(*bad.GetStream());
  badIn.SetVersion(version);
  console.printed.clear();
  EXPECT_FALSE(EActionEnterCar().SerializeFrom(badIn));
  EXPECT_TRUE(console.Mentions("?EActionEnterCar")) << console.All();
  enter->mState = 1;

  // The earlier blocks: the vehicle's id alone.
  const int earlier = static_cast<int>(EScene::kRescueActionBlockVersion) - 1;
  MemoryArchive old;
  old.SetVersion(earlier);
  old.Write(static_cast<int>(car->mID));
  EActionEnterCar oldEnter;
  EActionLeaveCar oldLeave;
  for (EAction* action : {static_cast<EAction*>(&oldEnter), static_cast<EAction*>(&oldLeave)}) {
    MemoryArchive in(*old.GetStream());
    in.SetVersion(earlier);
    ASSERT_TRUE(action->SerializeFrom(in)) << action->GetClassName();
  }
  EXPECT_EQ(oldEnter.mTargetId, car->mID);
  EXPECT_EQ(oldEnter.mState, 0);
  EXPECT_TRUE(oldEnter.mFirstStep);
  EXPECT_EQ(oldLeave.mTargetId, car->mID);

  // The leaving's block.
  EActionLeaveCar leave;
  ASSERT_TRUE(leave.Init(person, car));
  leave.mState = 1;
  leave.mElapsed = 0.25f;
  leave.mDoorType = 3;
  MemoryArchive leaveOut;
  leaveOut.SetVersion(version);
  ASSERT_TRUE(leave.SerializeTo(leaveOut));
  EActionLeaveCar leaveCopy;
  MemoryArchive leaveIn(*leaveOut.GetStream());
  leaveIn.SetVersion(version);
  ASSERT_TRUE(leaveCopy.SerializeFrom(leaveIn));
  EXPECT_EQ(leaveCopy.mState, 1);
  EXPECT_FLOAT_EQ(leaveCopy.mElapsed, 0.25f);
  EXPECT_EQ(leaveCopy.mDoorType, 3);
  person->ClearActions();
}

TEST_F(Boarding, AnOfficerPutsItsArrestedPersonIntoTheCarAndStaysOutside) {
  EVehicle* car = Vehicle(kCar, VisVector_cl(0, 0, 0));
  car->SetMaxTransports(1, false);
  EPerson* officer = Person(kCivilian);
  EPerson* arrested = Person(kCivilian, VisVector_cl(0, 700, 0));
  officer->SetLinkedPersonID(arrested->mID);
  arrested->SetArrested(true, officer);
  PlaceAtGap(officer, car, 100.0f);
  EActionPutInCar* put = officer->PushActionPutInCar(ACTION_NEWLIST, car);
  ASSERT_NE(put, nullptr);
  ActionCallback info;
  put->GetInfo(&info);
  EXPECT_EQ(info.Parameters[0].iValue, car->mID);
  int steps = 0;
  while (steps < 60 && officer->IsCurrentAction(EActionPutInCar::kClassName)) {
    officer->GetActionList()->Update();
    ++steps;
  }
  // One step to open, more than 0.6 s (12 or 13 steps of 0.05 s summed), the
  // hand-over, the close, more than 0.3 s: the last slot taken by the hand-over ends nothing.
  EXPECT_GE(steps, 1 + 12 + 1 + 1 + 6);
  EXPECT_LE(steps, 1 + 13 + 1 + 1 + 7);
  EXPECT_EQ(car->GetNumTransported(), 1);
  EXPECT_EQ(car->GetFreeTransports(), 0);
  EXPECT_TRUE(arrested->mHidden);
  EXPECT_EQ(officer->mLinkedPersonID, -1);
  EXPECT_LT(car->GetPassengerIndex(officer), 0);
  EXPECT_FALSE(officer->mHidden);
}

TEST_F(Boarding, PuttingInChecksTheGapOf100EveryStepAndNeedsAFreeSlotBeforeTheHandOver) {
  EVehicle* car = Vehicle(kCar, VisVector_cl(0, 0, 0));
  car->SetMaxTransports(1, false);
  EPerson* officer = Person(kCivilian);
  EPerson* arrested = Person(kCivilian, VisVector_cl(0, 700, 0));
  officer->SetLinkedPersonID(arrested->mID);
  PlaceAtGap(officer, car, 50.0f);
  ASSERT_NE(officer->PushActionPutInCar(ACTION_NEWLIST, car), nullptr);
  officer->GetActionList()->Update();
  ASSERT_TRUE(officer->IsCurrentAction(EActionPutInCar::kClassName));
  // Walked off to 100.9: "Too far: 100 (max 100)" and the end.
  PlaceAtGap(officer, car, 100.9f);
  console.printed.clear();
  officer->GetActionList()->Update();
  EXPECT_EQ(officer->GetActionCount(), 0);
  EXPECT_TRUE(console.Printed("Too far: 100 (max 100)")) << console.All();
  EXPECT_EQ(car->GetNumTransported(), 0);
  // No free transport slot: the end without a word.
  car->SetMaxTransports(0, false);
  PlaceAtGap(officer, car, 50.0f);
  ASSERT_NE(officer->PushActionPutInCar(ACTION_NEWLIST, car), nullptr);
  officer->GetActionList()->Update();
  EXPECT_EQ(officer->GetActionCount(), 0);
  // Only vehicles.
  EXPECT_EQ(officer->PushActionPutInCar(ACTION_NEWLIST, arrested), nullptr);
}

TEST_F(Boarding, AtTheBaseTheCarriedAndTheLedPersonLeaveTheWorld) {
  EPerson* team = Person(kTeam);
  EPerson* patient = Person(kCivilian, VisVector_cl(0, 800, 0));
  EPerson* led = Person(kCivilian, VisVector_cl(0, -800, 0));
  team->mCarriedPersonID = patient->mID;
  patient->SetCarriedBy(team, true);
  team->SetLinkedPersonID(led->mID);
  led->SetArrested(true, team);
  ASSERT_NE(team->PushActionPutInBase(ACTION_NEWLIST), nullptr);
  team->GetActionList()->Update();
  EXPECT_EQ(team->GetActionCount(), 0);
  EXPECT_EQ(team->mCarriedPersonID, -1);
  EXPECT_EQ(team->mLinkedPersonID, -1);
  EXPECT_EQ(patient->mCarrierID, -1);
  EXPECT_TRUE(patient->IsCurrentAction("EActionDeleteOwner"));
  EXPECT_TRUE(led->IsCurrentAction("EActionDeleteOwner"));
  // Nothing to hand over: done all the same; only persons hand over.
  ASSERT_NE(team->PushActionPutInBase(ACTION_NEWLIST), nullptr);
  team->GetActionList()->Update();
  EXPECT_EQ(team->GetActionCount(), 0);
  EVehicle* car = Vehicle(kCar, VisVector_cl(3000, 0, 0));
  EXPECT_EQ(car->PushActionPutInBase(ACTION_NEWLIST), nullptr);
}

TEST_F(Boarding, ThePutInCarBlockIsCheckedAfterTheBasePart) {
  EVehicle* car = Vehicle(kCar, VisVector_cl(0, 0, 0));
  EPerson* officer = Person(kCivilian);
  EActionPutInCar put;
  ASSERT_TRUE(put.Init(officer, car));
  put.mState = 2;
  put.mElapsed = 0.5f;
  put.mDoorType = 3;
  const int version = static_cast<int>(EScene::kSaveStreamVersion);
  MemoryArchive out;
  out.SetVersion(version);
  ASSERT_TRUE(put.SerializeTo(out));
  EActionPutInCar copy;
  {
    MemoryArchive in(*out.GetStream());
    in.SetVersion(version);
    ASSERT_TRUE(copy.SerializeFrom(in));
  }
  EXPECT_EQ(copy.GetOwner(), officer);
  EXPECT_EQ(copy.mTargetId, car->mID);
  EXPECT_EQ(copy.mState, 2);
  EXPECT_FLOAT_EQ(copy.mElapsed, 0.5f);
  EXPECT_EQ(copy.mDoorType, 3);
  for (int32_t state : {0, 6}) {
    SCOPED_TRACE(state);
    put.mState = state;
    MemoryArchive bad;
    bad.SetVersion(version);
    ASSERT_TRUE(put.SerializeTo(bad));
    MemoryArchive badIn(*bad.GetStream());
    badIn.SetVersion(version);
    console.printed.clear();
    EActionPutInCar fresh;
    EXPECT_FALSE(fresh.SerializeFrom(badIn));
    EXPECT_EQ(fresh.mState, 1);
    EXPECT_TRUE(console.Mentions("?EActionPutInCar")) << console.All();
  }
  const std::vector<uint8_t> bytes = out.GetBytes();
  MemoryArchive part;
  part.SetVersion(version);
  part.SetData(bytes.data(), out.GetSize() - 1);
  EXPECT_FALSE(EActionPutInCar().SerializeFrom(part));
}

}  // namespace
