// Rescue dogs: the leader takes the first dog out of the dog vehicle, calls
// the nearest free dog, walks with the dog going first; the dog digs in snow
// for its time and not outside it; the dog leader's way round to the rear
// door after leaving the dog vehicle; the blocks, current and earlier.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactioncalldog.h"
#include "actions/eactiondogdig.h"
#include "actions/eactiondogsearch.h"
#include "actions/eactioncreator.h"
#include "actions/eactiongetdog.h"
#include "actions/eactionleavecar.h"
#include "actions/eactionlist.h"
#include "actions/eactionmovewithdog.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/units/vehiclefixture.h"
#include "units/personrolesquad.h"
#include "units/vehiclerole.h"
#include "world/escene.h"
#include "world/evirtualobject.h"
#include "world/polygon.h"
#include "world/scenegrid.h"
#include "world/scenelink.h"

namespace rescuedog_test {

const char16_t* const kDogFile = u"mod:Prototypes/Persons/Animals/rescuedog.z4p";
const char16_t* const kLeaderFile = u"mod:Prototypes/Persons/Police/dogleader.z4p";
constexpr int kRHF = 23;  // VT_AMBULANCE_RHF

class RescueDogs : public VehicleFixture {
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
  EPerson* Squad(const char16_t* file, const VisVector_cl& at) {
    EPerson* person = Person(file, at);
    if (person != nullptr && person->GetRole() != ROLE_SQUAD) person->SetRole(ROLE_SQUAD, false);
    return person;
  }
  PersonRoleSquad* DogRole(EPerson* dog) { return static_cast<PersonRoleSquad*>(dog->GetRoleInfo()); }
  // The dog vehicle: a car of the dog vehicle's type with two transport slots.
  EVehicle* DogVehicle(const VisVector_cl& at) {
    EVehicle* car = Vehicle(kCar, at);
    car->GetRole()->mType = kRHF;
    car->SetMaxTransports(2, false);
    return car;
  }
  EPerson* DogAboard(EVehicle* car) {
    EPerson* dog = Squad(kDogFile, car->mPosition);
    dog->SetContainer(car);
    car->AddTransport(dog);
    return dog;
  }
  static std::vector<std::string> Queue(EGenericObject* object) {
    std::vector<std::string> names;
    for (auto* n = object->GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next)
      names.push_back(n->value->GetClassName());
    return names;
  }
  static int RunWhile(EGenericObject* owner, const char* className, int most) {
    int steps = 0;
    while (steps < most && owner->IsCurrentAction(className)) {
      owner->GetActionList()->Update();
      ++steps;
    }
    return steps;
  }
  // A snow area around the point, filed in the scene grid.
  EVirtualObject* SnowArea(const VisVector_cl& centre, float half, bool snow) {
    EVirtualObject* area = gScene->CreateVirtualObject();
    if (area == nullptr) return nullptr;
    Polygon square;
    for (const VisVector_cl& corner : {VisVector_cl(-half, -half, 0), VisVector_cl(half, -half, 0),
                                       VisVector_cl(half, half, 0), VisVector_cl(-half, half, 0)})
      square.AddVertex(centre.x + corner.x, centre.y + corner.y, centre.z + corner.z);
    area->SetPolygon(square);
    area->mBox = square.GetBoundingBox();
    area->mSnowEffects = snow;
    gScene->GetSceneGrid().AddActor(area);
    return area;
  }
};

TEST_F(RescueDogs, TheLeaderTakesOnlyTheFirstDogOutAndOnTheLead) {
  EVehicle* car = DogVehicle(VisVector_cl(0, 0, 0));
  EPerson* first = DogAboard(car);
  EPerson* second = DogAboard(car);
  ASSERT_TRUE(first->IsRescueDog());
  ASSERT_TRUE(car->CarriesDog());
  EPerson* leader = Squad(kLeaderFile, VisVector_cl(600, 0, 0));
  leader->SetCommandable(false);
  car->SetCommandable(false);
  EActionGetDog* get = leader->PushActionGetDog(ACTION_NEWLIST, car);
  ASSERT_NE(get, nullptr);
  ActionCallback record;
  get->GetInfo(&record);
  EXPECT_EQ(record.Parameters[0].iValue, car->mID);
  // The rear door opens for more than 0.6 s (a step to open, twelve of 0.05 s, a step on) before the dog is out.
  int steps = 0;
  while (steps < 60 && first->mHidden) {
    leader->GetActionList()->Update();
    ++steps;
  }
  EXPECT_EQ(steps, 14);
  EXPECT_EQ(leader->mLinkedPersonID, first->mID);
  EXPECT_TRUE(first->mArrested);
  EXPECT_EQ(first->mArrestedByID, leader->mID);
  EXPECT_EQ(car->GetNumTransported(), 1) << "only the first dog leaves";
  EXPECT_TRUE(second->mHidden);
  EXPECT_LT((first->mPosition - leader->mPosition).GetLength(), 150.0f);
  // Then the door closes and both may be commanded again.
  EXPECT_FALSE(leader->IsCommandable());
  RunWhile(leader, EActionGetDog::kClassName, 40);
  EXPECT_TRUE(leader->IsCommandable());
  EXPECT_TRUE(car->IsCommandable());
}

TEST_F(RescueDogs, WithoutADogOrAVehicleTheGettingAbortsAndGivesTheCommandsBack) {
  EVehicle* car = DogVehicle(VisVector_cl(0, 0, 0));
  EPerson* leader = Squad(kLeaderFile, VisVector_cl(600, 0, 0));
  const struct {
    const char* what;
    bool dog;
    bool vehicleGone;
  } cases[] = {{"no dog aboard", false, false}, {"the vehicle gone", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.dog) DogAboard(car);
    leader->SetCommandable(false);
    car->SetCommandable(false);
    EActionGetDog* get = leader->PushActionGetDog(ACTION_NEWLIST, car);
    ASSERT_NE(get, nullptr);
    if (c.vehicleGone) get->mVehicleId = 987654;
    EXPECT_EQ(leader->GetActionList()->Update(), UPDATE_ABORT);
    EXPECT_EQ(leader->mLinkedPersonID, -1);
    EXPECT_TRUE(leader->IsCommandable()) << "an aborted getting leaves nobody uncommandable";
    if (!c.vehicleGone) {
      EXPECT_TRUE(car->IsCommandable());
    }
  }
  EXPECT_EQ(leader->PushActionGetDog(ACTION_NEWLIST, nullptr), nullptr);
}

TEST_F(RescueDogs, TheDogLeaderGoesRoundToTheRearDoorAfterLeavingTheDogVehicle) {
  const struct {
    const char* what;
    int type;
    bool sendDog;
    bool dog;
    bool goesForIt;
  } cases[] = {
      {"dog vehicle, dog leader, dog aboard", kRHF, true, true, true},
      {"no dog aboard", kRHF, true, false, false},
      {"another vehicle", 24, true, true, false},
      {"no dog leader", kRHF, false, true, false},
  };
  float x = 0.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EVehicle* car = DogVehicle(VisVector_cl(x, 3000, 0));
    x += 1500.0f;
    car->GetRole()->mType = c.type;
    car->SetMaxPassengers(2, false);
    if (c.dog) DogAboard(car);
    EPerson* leader = Squad(kLeaderFile, car->mPosition);
    if (!c.sendDog) leader->RemoveCommand(BLString("SendDog"));  // the bundled leader has it
    ASSERT_EQ(leader->HasCommand("SendDog"), c.sendDog);
    leader->SetContainer(car);
    car->AddPassenger(leader);
    ASSERT_NE(leader->PushActionLeaveCar(ACTION_NEWLIST, car), nullptr);
    RunWhile(leader, EActionLeaveCar::kClassName, 60);
    ASSERT_FALSE(leader->mHidden);
    if (c.goesForIt) {
      EXPECT_EQ(Queue(leader), (std::vector<std::string>{"EActionFindPath", "EActionTurnTo", "EActionGetDog"}));
      EXPECT_FALSE(leader->IsCommandable());
      EXPECT_FALSE(car->IsCommandable());
    } else {
      EXPECT_TRUE(Queue(leader).empty());
    }
  }
}

TEST_F(RescueDogs, CallingTakesTheNearestFreeUnhurtDogOrNone) {
  EPerson* leader = Squad(kLeaderFile, VisVector_cl(0, 0, 0));
  EPerson* near = Squad(kDogFile, VisVector_cl(300, 0, 0));
  EPerson* far = Squad(kDogFile, VisVector_cl(900, 0, 0));
  EPerson* other = Squad(kLeaderFile, VisVector_cl(0, 2000, 0));
  // The near dog is on another leader's lead: the far one comes.
  near->SetArrested(true, other);
  EActionCallDog* call = leader->PushActionCallDog(ACTION_NEWLIST, leader);
  ASSERT_NE(call, nullptr);
  // The call is done in its first step and gone with it.
  EXPECT_EQ(leader->GetActionList()->Update(), UPDATE_DONE);
  EXPECT_EQ(leader->GetActionList()->GetCount(), 0);
  EXPECT_EQ(Queue(far), (std::vector<std::string>{"EActionFindPath", "EActionLinkPerson"}));
  EXPECT_EQ(DogRole(far)->mDogState, 3);
  EXPECT_TRUE(Queue(near).empty());
  // Every dog on a lead or hurt: none is called and nothing happens.
  far->ClearActions();
  far->mState = EPerson::PERSONSTATE_INJURED;
  ASSERT_NE(leader->PushActionCallDog(ACTION_NEWLIST, leader), nullptr);
  EXPECT_EQ(leader->GetActionList()->Update(), UPDATE_DONE);
  EXPECT_TRUE(Queue(far).empty());
  EXPECT_TRUE(Queue(near).empty());
  // A leader who leads somebody already gets no lead handed.
  far->mState = EPerson::PERSONSTATE_NORMAL;
  leader->mLinkedPersonID = other->mID;
  ASSERT_NE(leader->PushActionCallDog(ACTION_NEWLIST, far), nullptr);
  EXPECT_EQ(leader->GetActionList()->Update(), UPDATE_DONE);
  EXPECT_EQ(Queue(far), std::vector<std::string>{"EActionFindPath"});
}

TEST_F(RescueDogs, WalkingWithTheDogSendsTheDogFirstAndFollowsOnlyWhenItArrived) {
  EPerson* leader = Squad(kLeaderFile, VisVector_cl(0, 0, 0));
  EPerson* dog = Squad(kDogFile, VisVector_cl(0, -35, 0));
  // Without a dog on the lead the walk aborts.
  ASSERT_NE(leader->PushActionMoveWithDog(ACTION_NEWLIST, 500, 0, 0), nullptr);
  EXPECT_EQ(leader->GetActionList()->Update(), UPDATE_ABORT);
  leader->mLinkedPersonID = dog->mID;
  // Standing at the destination already: done at once, the dog stays.
  ASSERT_NE(leader->PushActionMoveWithDog(ACTION_NEWLIST, 0.005f, 0, 0), nullptr);
  EXPECT_EQ(leader->GetActionList()->Update(), UPDATE_DONE);
  EXPECT_TRUE(Queue(dog).empty());
  // The leader turns to the point and the dog goes to its place beside him.
  EActionMoveWithDog* walk = leader->PushActionMoveWithDog(ACTION_NEWLIST, 0, 800, 0);
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(leader->GetActionList()->Update(), UPDATE_RUNNING);
  const VisVector_cl facing = leader->mRotation.GetColumn(0);
  EXPECT_NEAR(facing.y, 1.0f, 1e-4f);
  const VisVector_cl place = leader->mPosition + leader->mRotation * VisVector_cl(0, -35, 0);
  EXPECT_NEAR((walk->mDogTarget - place).GetLength(), 0.0f, 0.01f);
  EXPECT_EQ(Queue(dog), std::vector<std::string>{"EActionMove"});
  // The dog stops more than 10 away from its place: the leader stays.
  dog->ClearActions();
  dog->mMoving = false;
  dog->SetPosition(walk->mDogTarget + VisVector_cl(11, 0, 0));
  EXPECT_EQ(leader->GetActionList()->Update(), UPDATE_DONE);
  EXPECT_TRUE(Queue(leader).empty());
  // Within 10 the leader walks on.
  ASSERT_NE(leader->PushActionMoveWithDog(ACTION_NEWLIST, 0, 800, 0), nullptr);
  leader->GetActionList()->Update();
  auto* again = static_cast<EActionMoveWithDog*>(leader->GetActionList()->GetHead());
  dog->ClearActions();
  dog->mMoving = false;
  dog->SetPosition(again->mDogTarget + VisVector_cl(0, 9, 0));
  EXPECT_EQ(leader->GetActionList()->Update(), UPDATE_DONE);
  EXPECT_EQ(Queue(leader), std::vector<std::string>{"EActionMove"});
}

TEST_F(RescueDogs, TheDogDigsInSnowForItsTimeAndNotOutsideIt) {
  EPerson* dog = Squad(kDogFile, VisVector_cl(0, 0, 0));
  ASSERT_NE(SnowArea(VisVector_cl(2000, 0, 0), 200.0f, true), nullptr);
  ASSERT_NE(SnowArea(VisVector_cl(0, 0, 0), 200.0f, false), nullptr);
  // An area without snow is no snow.
  EActionDogDig* dig = dog->PushActionDogDig(ACTION_NEWLIST, 3.0f);
  ASSERT_NE(dig, nullptr);
  EXPECT_EQ(dog->GetActionList()->Update(), UPDATE_DONE);
  EXPECT_EQ(RunWhile(dog, EActionDogDig::kClassName, 5), 0);
  // In the snow it digs for 3 s: 60 steps of 0.05 s.
  dog->SetPosition(VisVector_cl(2000, 0, 0));
  dig = dog->PushActionDogDig(ACTION_NEWLIST, 3.0f);
  ASSERT_NE(dig, nullptr);
  EXPECT_TRUE(EActionDogDig::StandsInSnow(*dog));
  EXPECT_EQ(RunWhile(dog, EActionDogDig::kClassName, 100), 60);
}

TEST_F(RescueDogs, SearchingEndsTheDogsOtherActions) {
  EPerson* dog = Squad(kDogFile, VisVector_cl(0, 0, 0));
  ASSERT_NE(dog->PushActionWait(ACTION_NEWLIST, 5.0f), nullptr);
  ASSERT_NE(dog->PushActionWait(ACTION_APPEND, 5.0f), nullptr);
  EActionDogSearch* search = dog->PushActionDogSearch(ACTION_NEWLIST);
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(Queue(dog), std::vector<std::string>{"EActionDogSearch"});
  EXPECT_EQ(dog->GetActionList()->Update(), UPDATE_DONE);
  EXPECT_TRUE(Queue(dog).empty());
}

TEST_F(RescueDogs, TheBlocksReadBackAndRefuseDamage) {
  EPerson* leader = Squad(kLeaderFile, VisVector_cl(0, 0, 0));
  EVehicle* car = DogVehicle(VisVector_cl(500, 0, 0));
  EActionGetDog get;
  ASSERT_TRUE(get.Init(leader, car));
  get.mState = 3;
  get.mElapsed = 0.25f;
  get.mFirstStep = false;
  EActionMoveWithDog walk;
  ASSERT_TRUE(walk.Init(leader, 10, 20, 30));
  walk.mState = 1;
  walk.mDogTarget = VisVector_cl(4, 5, 6);
  EActionCallDog call;
  ASSERT_TRUE(call.Init(leader, leader));
  call.mFlag = false;
  EActionDogDig dig;
  ASSERT_TRUE(dig.Init(leader, 2.5f));
  EActionDogSearch search;
  ASSERT_TRUE(search.SetOwner(leader));
  search.mState = 2;
  EAction* actions[] = {&get, &walk, &call, &dig, &search};
  const int version = static_cast<int>(EScene::kSaveStreamVersion);
  for (EAction* action : actions) {
    SCOPED_TRACE(action->GetClassName());
    MemoryArchive out;
    out.SetVersion(version);
    ASSERT_TRUE(action->SerializeTo(out));
    const std::vector<uint8_t> bytes = out.GetBytes();
    // Whole, it reads back and writes the same bytes.
    EAction* copy = CreateActionByName(action->GetClassName());
    ASSERT_NE(copy, nullptr);
    {
      MemoryArchive in(*out.GetStream());
      in.SetVersion(version);
      ASSERT_TRUE(copy->SerializeFrom(in));
    }
    EXPECT_EQ(copy->GetOwner(), leader);
    MemoryArchive again;
    again.SetVersion(version);
    ASSERT_TRUE(copy->SerializeTo(again));
    EXPECT_EQ(again.GetBytes(), bytes);
    delete copy;
    // Cut short anywhere in its own part, it fails with a line naming the class.
    for (int cut : {static_cast<int>(bytes.size()) - 1, static_cast<int>(bytes.size()) - 4}) {
      MemoryArchive part;
      part.SetVersion(version);
      part.SetData(bytes.data(), cut);
      console.printed.clear();
      EAction* fresh = CreateActionByName(action->GetClassName());
      EXPECT_FALSE(fresh->SerializeFrom(part)) << cut;
      EXPECT_TRUE(console.Mentions(std::string("?") + action->GetClassName())) << console.All();
      delete fresh;
    }
  }
  // A phase the getting does not have is refused.
  get.mState = 9;
  MemoryArchive bad;
  bad.SetVersion(version);
  ASSERT_TRUE(get.SerializeTo(bad));
  MemoryArchive badIn(*bad.GetStream());
  badIn.SetVersion(version);
  EActionGetDog fresh;
  EXPECT_FALSE(fresh.SerializeFrom(badIn));
  EXPECT_EQ(fresh.mVehicleId, 0);
}

TEST_F(RescueDogs, AnEarlierDiggingBlockHoldsTheTimeAlone) {
  const int earlier = static_cast<int>(EScene::kCareActionBlockVersion) - 1;
  MemoryArchive old;
  old.SetVersion(earlier);
  old.Write(1.75f);
  MemoryArchive in(*old.GetStream());
  in.SetVersion(earlier);
  EActionDogDig dig;
  ASSERT_TRUE(dig.SerializeFrom(in));
  EXPECT_FLOAT_EQ(dig.mTimeLeft, 1.75f);
  EXPECT_FALSE(dig.mDigStarted);
}

}  // namespace rescuedog_test
