// The movement actions on the route finder's real searches: which search a
// move takes, the formation of units sent together, walking a found path,
// the returning vehicle's target, a vanished target, evasion and saving.
#include <gtest/gtest.h>

#include <cmath>

#include "actions/eactionevade.h"
#include "actions/eactionfindpath.h"
#include "actions/eactionlist.h"
#include "app/registrations/actionregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/streams/memoryarchive.h"
#include "router/epointtarget.h"
#include "tests/units/personfixture.h"
#include "tests/world/simrouter.h"
#include "units/evehicle.h"
#include "world/escene.h"

namespace {

const char16_t* const kMovingCar = u"mod:Prototypes/Vehicles/Civil/car.z4p";

float& Clock() {
  static float clock = 0.0f;
  return clock;
}

int& Answer() {
  static int answer = 0;
  return answer;
}

int& Asked() {
  static int asked = 0;
  return asked;
}

class Movement : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    if (HasFatalFailure()) return;
    RunMission();
    Clock() = 0.0f;
    Answer() = 0;
    Asked() = 0;
    SceneLink& link = GetSceneLink();
    link.gameTime = [] { return Clock(); };
    link.missionCheckMoveCollision = [](EGenericObject*, EActor*) {
      ++Asked();
      return Answer();
    };
    InstallSimRouter();
  }
  void TearDown() override {
    RemoveSimRouter();
    FakeGame::Mode() = -1;
    PersonFixture::TearDown();
  }
  EVehicle* Car(const VisVector_cl& at) {
    EGenericObject* object = Create(kMovingCar, at);
    EXPECT_TRUE(object != nullptr && object->mType == ACTOR_VEHICLE);
    return static_cast<EVehicle*>(object);
  }
  // One fixed step: the searches' share, then the objects.
  void Step(std::initializer_list<EGenericObject*> objects) {
    ERouteFinder::GetInstance()->UpdateStep();
    for (EGenericObject* object : objects) object->UpdateStep();
    Clock() += GetSceneLink().StepLength();
  }
  static EActionFindPath* HeadPath(EGenericObject* owner) {
    return dynamic_cast<EActionFindPath*>(owner->GetActionList()->GetHead());
  }
  static float GapXY(EGenericObject* owner, const VisVector_cl& p) {
    return std::hypot(owner->mPosition.x - p.x, owner->mPosition.y - p.y);
  }
};

TEST_F(Movement, PersonsSearchLocallyAndVehiclesTakeTheStreetsFromTheStreetDistance) {
  struct Case {
    bool vehicle;
    float distance;
    bool street;
  };
  const float from = cvar::z4_rf_minstreetdist().GetFloat();
  ASSERT_FLOAT_EQ(from, 2500.0f);
  for (const Case& c : {Case{false, 3000.0f, false}, Case{true, 2000.0f, false}, Case{true, 3000.0f, true},
                        Case{true, 4000.0f, true}}) {
    SCOPED_TRACE(testing::Message() << (c.vehicle ? "vehicle " : "person ") << c.distance);
    EGenericObject* owner = c.vehicle ? static_cast<EGenericObject*>(Car(VisVector_cl(-2000, 0, 0)))
                                      : Person(kCivilian, VisVector_cl(-2000, 0, 0));
    ASSERT_NE(owner, nullptr);
    ASSERT_NE(owner->PushActionFindPath(ACTION_NEWLIST, -2000.0f + c.distance, 0.0f, 0.0f), nullptr);
    EActionFindPath* move = HeadPath(owner);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->mState, EActionFindPath::kPrepare);
    Step({owner});
    EXPECT_EQ(move->mState, EActionFindPath::kFirstSearch);
    EXPECT_EQ(move->mStreetRoute, c.street);
    EXPECT_EQ(move->mAttempts, 1);
    EXPECT_EQ(move->mAccelerate, c.vehicle) << "vehicles start from standstill outside multiplayer games";
    gScene->RemoveActor(owner);
  }
}

TEST_F(Movement, ThreePersonsAndTwoVehiclesSentTogetherStandInTheirFormation) {
  std::vector<EGenericObject*> group;
  for (int i = 0; i < 3; ++i) group.push_back(Person(kCivilian, VisVector_cl(float(i) * 200.0f, 0, 0)));
  for (int i = 0; i < 2; ++i) group.push_back(Car(VisVector_cl(float(i) * 600.0f, 800, 0)));
  list<EGenericObject*>& selection = gScene->GetSelectionOf(0);
  for (EGenericObject* member : group) {
    ASSERT_NE(member, nullptr);
    selection.Append(member);
  }
  std::vector<EActionFindPath*> moves;
  for (EGenericObject* member : group) {
    ASSERT_NE(member->PushActionFindPath(ACTION_NEWLIST, 0.0f, 5000.0f, 0.0f), nullptr);
    moves.push_back(HeadPath(member));
    ASSERT_NE(moves.back(), nullptr);
    EXPECT_TRUE(moves.back()->mInGroup);
  }
  const float sides[] = {-90.0f, 0.0f, 90.0f, -125.0f, 125.0f};
  for (size_t i = 0; i < moves.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(moves[i]->mSideOffset, sides[i]);
  }
  for (int i = 1; i < 3; ++i) EXPECT_FLOAT_EQ(moves[i]->mForwardOffset, moves[0]->mForwardOffset);
  EXPECT_FLOAT_EQ(moves[3]->mForwardOffset, moves[4]->mForwardOffset);
  // The vehicles' row stands 0.8 x 350 behind the persons' row.
  EXPECT_FLOAT_EQ(moves[3]->mForwardOffset - moves[0]->mForwardOffset, 0.8f * 350.0f);
  EXPECT_TRUE(moves[3]->mFirstVehicleOfGroup);
  EXPECT_FALSE(moves[4]->mFirstVehicleOfGroup);
  selection.Clear();
}

TEST_F(Movement, APersonWalksTheFoundPathToItsTarget) {
  EPerson* walker = Person(kCivilian, VisVector_cl(0, 0, 0));
  ASSERT_NE(walker, nullptr);
  const VisVector_cl target(1000, 400, 0);
  ASSERT_NE(walker->PushActionFindPath(ACTION_NEWLIST, target.x, target.y, target.z), nullptr);
  EActionFindPath* move = HeadPath(walker);
  bool followed = false;
  int steps = 0;
  for (; steps < 600 && walker->HasAnyAction(); ++steps) {
    Step({walker});
    if (walker->HasAnyAction() && move->mState == EActionFindPath::kFollowing) {
      followed = true;
      EXPECT_GE(move->GetMainPath().GetNodeCount(), 2);
      EXPECT_LE(move->mDistance, move->GetMainPath().GetLength() + 0.01f);
    }
  }
  EXPECT_TRUE(followed);
  EXPECT_FALSE(walker->HasAnyAction()) << "still walking after " << steps << " steps";
  EXPECT_LE(GapXY(walker, target), 5.0f);
  EXPECT_FALSE(walker->mMoving);
}

TEST_F(Movement, AVehicleBeforeItsReturnToBaseAimsAtThePointItselfWithAWideTolerance) {
  EVehicle* car = Car(VisVector_cl(0, 0, 0));
  ASSERT_NE(car, nullptr);
  ASSERT_NE(car->PushActionFindPath(ACTION_NEWLIST, 1200.0f, 300.0f, 0.0f), nullptr);
  ASSERT_NE(car->PushActionReturnToBase(ACTION_APPEND), nullptr);
  EActionFindPath* move = HeadPath(car);
  ASSERT_TRUE(move->PrepareTarget());
  ASSERT_NE(move->GetTarget(), nullptr);
  ASSERT_EQ(move->GetTarget()->GetType(), ERouterTarget::kPoint);
  const auto* point = static_cast<const EPointTarget*>(move->GetTarget());
  EXPECT_FLOAT_EQ(point->GetTolerance(), 22500.0f);
  EXPECT_EQ(point->GetPoint(0), VisVector_cl(1200, 300, 0)) << "no free-position search";

  // Without the return, a vehicle's point target reaches 50 units.
  EVehicle* other = Car(VisVector_cl(0, 2000, 0));
  ASSERT_NE(other->PushActionFindPath(ACTION_NEWLIST, 1200.0f, 2300.0f, 0.0f), nullptr);
  ASSERT_TRUE(HeadPath(other)->PrepareTarget());
  EXPECT_FLOAT_EQ(static_cast<const EPointTarget*>(HeadPath(other)->GetTarget())->GetTolerance(), 2500.0f);
}

TEST_F(Movement, AMoveToAnObjectThatIsGoneEnds) {
  EPerson* walker = Person(kCivilian, VisVector_cl(0, 0, 0));
  EPerson* target = Person(kCivilian, VisVector_cl(800, 0, 0));
  ASSERT_TRUE(walker && target);
  ASSERT_NE(walker->PushActionFindPathToObject(ACTION_NEWLIST, target, TARGET_TOUCHPERSON, 0), nullptr);
  EActionFindPath* move = HeadPath(walker);
  EXPECT_EQ(move->mTargetId, target->mID);
  EXPECT_FLOAT_EQ(move->mFollowStop, 50.0f);
  EXPECT_FLOAT_EQ(move->mFollowHold, 200.0f);
  gScene->RemoveActor(target);
  Step({walker});
  EXPECT_FALSE(walker->HasAnyAction()) << "the object is gone before the search starts";
}

TEST_F(Movement, ACivilCarEvadesUntilTheSquadVehicleIsFarAndSixSecondsPassedOr25Seconds) {
  EVehicle* civil = Car(VisVector_cl(0, 0, 0));
  EVehicle* squad = Car(VisVector_cl(100, 0, 0));
  EPerson* person = Person(kCivilian, VisVector_cl(0, 500, 0));
  ASSERT_TRUE(civil && squad && person);
  EXPECT_EQ(civil->PushActionEvade(ACTION_NEWLIST, person), nullptr) << "only vehicles evade vehicles";
  EXPECT_EQ(person->PushActionEvade(ACTION_NEWLIST, civil), nullptr);
  ASSERT_NE(civil->PushActionEvade(ACTION_NEWLIST, squad), nullptr);
  int steps = 0;
  while (civil->HasAnyAction() && steps < 1000) {
    Step({civil});
    ++steps;
  }
  // Near the whole time: only the long limit lets it go (the step after it).
  const float step = GetSceneLink().StepLength();
  EXPECT_NEAR(float(steps), EActionEvade::kMaxTime / step + 1.0f, 1.0f);

  ASSERT_NE(civil->PushActionEvade(ACTION_NEWLIST, squad), nullptr);
  squad->SetPosition(VisVector_cl(5000, 0, 0));
  steps = 0;
  while (civil->HasAnyAction() && steps < 1000) {
    Step({civil});
    ++steps;
  }
  EXPECT_NEAR(float(steps), EActionEvade::kMinTime / step + 1.0f, 1.0f);

  // The vehicle to let pass is gone: the evasion ends.
  ASSERT_NE(civil->PushActionEvade(ACTION_NEWLIST, squad), nullptr);
  gScene->RemoveActor(squad);
  Step({civil});
  EXPECT_FALSE(civil->HasAnyAction());
}

TEST_F(Movement, APathFollowingActionReadsBackWhatItWroteAndADamagedBlockChangesNothing) {
  EPerson* walker = Person(kCivilian, VisVector_cl(0, 0, 0));
  ASSERT_NE(walker, nullptr);
  ASSERT_NE(walker->PushActionFindPath(ACTION_NEWLIST, 900.0f, 0.0f, 0.0f), nullptr);
  EActionFindPath* move = HeadPath(walker);
  for (int i = 0; i < 10 && walker->HasAnyAction(); ++i) Step({walker});
  ASSERT_EQ(move->mState, EActionFindPath::kFollowing);
  MemoryArchive out;
  ASSERT_TRUE(move->SerializeTo(out));
  EActionFindPath copy;
  {
    MemoryArchive in(*out.GetStream());
    ASSERT_TRUE(copy.SerializeFrom(in));
  }
  EXPECT_EQ(copy.mState, move->mState);
  EXPECT_EQ(copy.mTargetPoint, move->mTargetPoint);
  EXPECT_FLOAT_EQ(copy.mDistance, move->mDistance);
  EXPECT_EQ(copy.GetMainPath().GetNodeCount(), move->GetMainPath().GetNodeCount());
  ASSERT_NE(copy.GetTarget(), nullptr);
  EXPECT_EQ(copy.GetTarget()->GetType(), move->GetTarget()->GetType());
  // Every cut of the block fails and leaves the copy as it was.
  std::vector<uint8_t> bytes(size_t(out.GetSize() + 7) / 8);
  out.GetData(bytes.data());
  const float distance = copy.mDistance;
  for (int cut : {1, out.GetSize() / 4, out.GetSize() / 2, out.GetSize() - 9}) {
    SCOPED_TRACE(cut);
    MemoryArchive part;
    part.SetData(bytes.data(), cut);
    EXPECT_FALSE(copy.SerializeFrom(part));
    EXPECT_FLOAT_EQ(copy.mDistance, distance);
    EXPECT_EQ(copy.GetMainPath().GetNodeCount(), move->GetMainPath().GetNodeCount());
  }
  EXPECT_EQ(copy.mState, EActionFindPath::kFollowing);
}

}  // namespace
