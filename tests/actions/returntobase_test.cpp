// The return to base: the exit chosen by medium and task type, the departure
// and the removal at the exit or outside the map, the aircraft that leaves at
// once, the one treatment hint, and the state read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/eactionlist.h"
#include "actions/eactionreturntobase.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/units/superstructurefixture.h"
#include "units/eperson.h"
#include "world/entryexitpoint.h"
#include "world/escene.h"

namespace returntobase_test {

// The list is a function-local static because the capture-free hook set in SetUp must reach it. It
// outlives a test, so it has to be cleared before each use.
std::vector<std::string>& Hints() {
  static std::vector<std::string> hints;
  return hints;
}

class ReturnToBase : public SuperstructureFixture {
 protected:
  // A fatal failure in the base SetUp only leaves that function, so it is checked here before the
  // scene link is touched.
  void SetUp() override {
    SuperstructureFixture::SetUp();
    if (HasFatalFailure()) return;
    Hints().clear();
    // Only the hint's id is kept, not the object, so the list's size is the number of hints given.
    GetSceneLink().playerHint = [](EGenericObject*, const char* id) { Hints().push_back(id); };
    GetSceneLink().hasMission = [] { return true; };
  }
  // The hooks sit in a shared link and would otherwise stay set for the next test. The scene is
  // tested for null because TearDown also runs after a failed SetUp.
  void TearDown() override {
    GetSceneLink().playerHint = nullptr;
    GetSceneLink().hasMission = nullptr;
    if (gScene != nullptr) gScene->ClearEntryExitPoints();
    SuperstructureFixture::TearDown();
  }
  // An exit point of the medium and task-type filter.
  static EntryExitPoint* Exit(int medium, int filter, const VisVector_cl& at) {
    // The point is handed to the scene's list. No test deletes it, and TearDown empties the list
    // through ClearEntryExitPoints.
    auto* point = new EntryExitPoint();
    // Kind 1 makes the point an exit. The first test sets one back to 0 to turn it into an entry.
    point->mKind = 1;
    point->mValue = float(medium);
    // The filter is a vehicle type, or 500 for a point open to all types.
    point->mVehicleType = filter;
    point->mPosition = at;
    gScene->mEntryExitPoints.Append(point);
    return point;
  }
  // Names run from the head, which is the action being worked on, to those waiting behind it.
  static std::vector<std::string> Actions(EGenericObject* object) {
    std::vector<std::string> names;
    for (auto* n = object->GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next)
      names.push_back(n->value->GetClassName());
    return names;
  }
};

TEST_F(ReturnToBase, TheExitIsChosenByMediumAndTaskType) {
  EVehicle* truck = Make(Design(8, {}), VisVector_cl(0, 0, 0));
  EVehicle* heli = Make(Design(16, {}), VisVector_cl(0, 0, 500));
  EVehicle* boat = Make(Design(10, {}), VisVector_cl(0, 0, 0));
  ASSERT_NE(truck, nullptr);
  ASSERT_NE(heli, nullptr);
  ASSERT_NE(boat, nullptr);
  EntryExitPoint* nearAll = Exit(0, 500, VisVector_cl(1000, 0, 0));
  // Five times as far as the exit for all, so a choice by distance alone would fail the truck's
  // case. The next exit, at 800, is the nearest of the three but carries the filter 3, so type 8
  // must pass it over.
  EntryExitPoint* farOwn = Exit(0, 8, VisVector_cl(5000, 0, 0));
  Exit(0, 3, VisVector_cl(800, 0, 0));
  EntryExitPoint* nearAir = Exit(2, 500, VisVector_cl(900, 0, 0));
  // Its filter 3 does not match the helicopter's type 16 and it lies ten times as far as the other
  // air exit, yet it is expected: for the air, being last in the list decides.
  EntryExitPoint* lastAir = Exit(2, 3, VisVector_cl(9000, 0, 0));
  EntryExitPoint* entry = Exit(1, 500, VisVector_cl(100, 0, 0));
  // This is the only point of medium 1, open to all and just 100 from the boat, so the kind alone
  // keeps it from being chosen.
  entry->mKind = 0;
  const struct {
    EVehicle* vehicle;
    EntryExitPoint* exit;
    const char* why;
  } cases[] = {
      {truck, farOwn, "the own task type before the filter 500"},
      {heli, lastAir, "the last air exit, not the nearest"},
      {boat, nullptr, "no water exit; an entry does not count"},
  };
  for (const auto& c : cases) {
    const int type = c.vehicle->GetVehicleType();
    EXPECT_EQ(EActionReturnToBase::ChooseExit(c.vehicle, EActionReturnToBase::MediumOfType(type), type), c.exit)
        << c.why;
  }
  (void)nearAll;
  (void)nearAir;
  // Without an exit of its own type the truck takes the nearest for all.
  farOwn->mVehicleType = 4;
  // The road exits now stand at 800 for type 3, 1000 for all and 5000 for type 4. Only the one at
  // 1000 admits type 8, although it is not the nearest.
  EXPECT_EQ(EActionReturnToBase::ChooseExit(truck, EActionReturnToBase::kRoad, 8), nearAll);
}

TEST_F(ReturnToBase, ARoadVehicleDrivesToTheExitAndIsRemovedThere) {
  EVehicle* truck = Make(Design(8, {}), VisVector_cl(0, 0, 0));
  ASSERT_NE(truck, nullptr);
  Exit(0, 500, VisVector_cl(3000, 0, 0));
  ASSERT_NE(truck->PushActionReturnToBase(ACTION_NEWLIST), nullptr);
  // The first step puts the path in front of the return action, which stays in the list and takes
  // over again once the path is gone.
  EXPECT_EQ(truck->GetActionList()->Update(), UPDATE_RUNNING);
  ASSERT_EQ(Actions(truck), (std::vector<std::string>{"EActionFindPath", "EActionReturnToBase"}));
  // The drive done: at the exit, the vehicle leaves the world.
  truck->GetActionList()->Remove(truck->GetActionList()->GetHead());
  // The path was taken out by hand, so the return action is the head again. Setting the position
  // stands in for the drive.
  truck->SetPosition(VisVector_cl(3000, 0, 0));
  // This result differs from a plain end: the owner leaves the world with it, so the test does not
  // touch the truck afterwards.
  EXPECT_EQ(truck->GetActionList()->Update(), UPDATE_DONE_FINAL);
}

TEST_F(ReturnToBase, AHelicopterFliesOutAndTheFireFightingAircraftLeavesAtOnce) {
  EVehicle* heli = Make(Design(16, {}), VisVector_cl(0, 0, 500));
  // Type 9 needs no flight to the exit. Its first step already ends with the final result,
  // although the air exit at -4000 is there for it too.
  EVehicle* plane = Make(Design(9, {}), VisVector_cl(0, 0, 500));
  ASSERT_NE(heli, nullptr);
  ASSERT_NE(plane, nullptr);
  Exit(2, 500, VisVector_cl(-4000, 0, 0));
  ASSERT_NE(heli->PushActionReturnToBase(ACTION_NEWLIST), nullptr);
  EXPECT_EQ(heli->GetActionList()->Update(), UPDATE_RUNNING);
  EXPECT_EQ(Actions(heli), (std::vector<std::string>{"EActionFlyTo", "EActionReturnToBase"}));
  ASSERT_NE(plane->PushActionReturnToBase(ACTION_NEWLIST), nullptr);
  EXPECT_EQ(plane->GetActionList()->Update(), UPDATE_DONE_FINAL);
}

TEST_F(ReturnToBase, APatientInNeedIsReportedOnceByTheVehiclesThreshold) {
  // With a full life of 100, type 24 reports at 25 but not at 35, and type 22 at 10 but not at 20.
  // Type 8 stays silent even at 5.
  const struct {
    int type;
    float life;
    size_t hints;
  } cases[] = {{24, 25.0f, 1}, {24, 35.0f, 0}, {22, 20.0f, 0}, {22, 10.0f, 1}, {8, 5.0f, 0}};
  for (const auto& c : cases) {
    Hints().clear();
    EVehicle* vehicle = Make(Design(c.type, {}), VisVector_cl(0, 0, 0));
    ASSERT_NE(vehicle, nullptr);
    vehicle->mTransports.clear();
    // Both patients are equally badly off, so a single hint shows that it is given per vehicle and
    // not per patient.
    for (int i = 0; i < 2; ++i) {
      EPerson* patient = Person();
      patient->mState = EPerson::PERSONSTATE_INJURED;
      patient->mMaxLife = 100.0f;
      patient->mLife = c.life;
      vehicle->mTransports.push_back(patient->mID);
    }
    ASSERT_NE(vehicle->PushActionReturnToBase(ACTION_NEWLIST), nullptr);
    // This test places no exit, so the step's result is left unchecked and only the hints count.
    vehicle->GetActionList()->Update();
    EXPECT_EQ(Hints().size(), c.hints) << c.type << " " << c.life;
    // EXPECT_EQ does not stop the test, so an empty list must not be indexed.
    if (!Hints().empty()) {
      EXPECT_EQ(Hints()[0], "NEED_TREATMENT");
    }
  }
  // Without a mission no hint.
  Hints().clear();
  // Type 24 with a patient at 5 of 100 would be reported by the table above, so the missing
  // mission is the only reason for silence.
  GetSceneLink().hasMission = [] { return false; };
  EVehicle* vehicle = Make(Design(24, {}), VisVector_cl(0, 0, 0));
  EPerson* patient = Person();
  patient->mState = EPerson::PERSONSTATE_INJURED;
  patient->mMaxLife = 100.0f;
  patient->mLife = 5.0f;
  vehicle->mTransports.assign(1, patient->mID);
  ASSERT_NE(vehicle->PushActionReturnToBase(ACTION_NEWLIST), nullptr);
  vehicle->GetActionList()->Update();
  EXPECT_TRUE(Hints().empty());
}

TEST_F(ReturnToBase, OnlyVehiclesGoHomeAndTheBlockReadsBack) {
  EGenericObject* crate = Crate(VisVector_cl(0, 0, 0), false);
  ASSERT_NE(crate, nullptr);
  // The push itself refuses an owner that is not a vehicle and returns null.
  EXPECT_EQ(crate->PushAction<EActionReturnToBase>(ACTION_NEWLIST), nullptr);
  EVehicle* truck = Make(Design(8, {}), VisVector_cl(0, 0, 0));
  ASSERT_NE(truck, nullptr);
  Exit(0, 500, VisVector_cl(3000, 100, 0));
  EActionReturnToBase* action = truck->PushActionReturnToBase(ACTION_NEWLIST);
  ASSERT_NE(action, nullptr);
  // One step is run before saving, so that the exit's position is stored and the first-step mark
  // is cleared by the time the block is written.
  truck->GetActionList()->Update();
  MemoryArchive out;
  ASSERT_TRUE(action->SerializeTo(out));
  MemoryArchive in(*out.GetStream());
  EActionReturnToBase copy;
  ASSERT_TRUE(copy.SerializeFrom(in));
  EXPECT_EQ(copy.GetOwner(), truck);
  EXPECT_FALSE(copy.mFirstStep);
  EXPECT_FLOAT_EQ(copy.mBasePosition.x, 3000.0f);
  EXPECT_FLOAT_EQ(copy.mBasePosition.y, 100.0f);
}

}  // namespace returntobase_test
