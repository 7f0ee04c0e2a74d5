// The movement actions on the route finder's real searches: which search a
// move takes, the formation of units sent together, walking a found path,
// the returning vehicle's target, a vanished target, evasion, saving and
// the straight move with the mission's answer to obstacles.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <map>
#include <vector>

#include "actions/eactionevade.h"
#include "actions/eactionfindpath.h"
#include "actions/eactionlist.h"
#include "actions/eactionmove.h"
#include "app/registrations/actionregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/streams/memoryarchive.h"
#include "router/ecollisionbox.h"
#include "router/ecollisionobject.h"
#include "router/erouterenvironment.h"
#include "router/epointtarget.h"
#include "router/eroutersearch.h"
#include "tests/support/files.h"
#include "tests/support/recordingconsole.h"
#include "tests/units/personfixture.h"
#include "tests/world/scenefile.h"
#include "tests/world/simrouter.h"
#include "units/evehicle.h"
#include "world/escene.h"

namespace {

const char16_t* const kMovingCar = u"mod:Prototypes/Vehicles/Civil/car.z4p";
const char16_t* const kObstacleBox = u"mod:Prototypes/Objects/Misc/box.z4p";

// Game time in seconds for the scene link. It is a function's static so that a lambda without
// captures can read it, and SetUp sets it back because it outlives a test.
float& Clock() {
  static float clock = 0.0f;
  return clock;
}

// What the mission replies when a straight move meets an obstacle; a test sets it before it runs
// the move.
int& Answer() {
  static int answer = 0;
  return answer;
}

// Read from the console variable at each call, so a changed tick rate takes effect at once: 20
// ticks give 0.05 s, 40 give 0.025 s.
float TickStep() { return 1.0f / float(cvar::z4_tickspersecond().GetInt()); }

// How often the mission was asked about an obstacle since the last reset.
int& Asked() {
  static int asked = 0;
  return asked;
}

// Moves units through the route finder, with the clock and the mission's replies under the test's
// control. Step drives the route finder, the named objects and the clock together; tests that need
// an action's own return value call its Update directly and then have to step the route finder
// themselves.
class Movement : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    // The base SetUp may have failed fatally and returned early; nothing below may run on its
    // remains.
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
    // Taken down in the reverse order of SetUp: the router goes before the scene fixture beneath
    // it.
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
    // The searches go first, so an owner can use a result in the same step. The clock moves last,
    // so all objects of a step see the same time. Objects that are not listed stand still.
    ERouteFinder::GetInstance()->UpdateStep();
    for (EGenericObject* object : objects) object->UpdateStep();
    Clock() += GetSceneLink().StepLength();
  }
  static EActionFindPath* HeadPath(EGenericObject* owner) {
    // Gives null when the head is another kind of action, which callers check before they read it.
    return dynamic_cast<EActionFindPath*>(owner->GetActionList()->GetHead());
  }
  // Distance on the ground plane; the height is left out.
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
  // The distances below are chosen around this value, 2000 under it and 3000 and 4000 over it, so
  // a changed default must fail here first.
  ASSERT_FLOAT_EQ(from, 2500.0f);
  for (const Case& c : {Case{false, 3000.0f, false}, Case{true, 2000.0f, false}, Case{true, 3000.0f, true},
                        Case{true, 4000.0f, true}}) {
    SCOPED_TRACE(testing::Message() << (c.vehicle ? "vehicle " : "person ") << c.distance);
    EGenericObject* owner = c.vehicle ? static_cast<EGenericObject*>(Car(VisVector_cl(-2000, 0, 0)))
                                      : Person(kCivilian, VisVector_cl(-2000, 0, 0));
    ASSERT_NE(owner, nullptr);
    // The target lies c.distance along x from the start at -2000: 3000 gives x = 1000.
    ASSERT_NE(owner->PushActionFindPath(ACTION_NEWLIST, -2000.0f + c.distance, 0.0f, 0.0f), nullptr);
    EActionFindPath* move = HeadPath(owner);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->mState, EActionFindPath::kPrepare);
    // One step takes the move from preparing to its first search. The choice between the streets
    // and the local search has been made by then.
    Step({owner});
    EXPECT_EQ(move->mState, EActionFindPath::kFirstSearch);
    EXPECT_EQ(move->mStreetRoute, c.street);
    EXPECT_EQ(move->mAttempts, 1);
    EXPECT_EQ(move->mAccelerate, c.vehicle) << "vehicles start from standstill outside multiplayer games";
    // Removed so that the next case's unit does not start on top of this one.
    gScene->RemoveActor(owner);
  }
}

TEST_F(Movement, ThreePersonsAndTwoVehiclesSentTogetherStandInTheirFormation) {
  std::vector<EGenericObject*> group;
  for (int i = 0; i < 3; ++i) group.push_back(Person(kCivilian, VisVector_cl(float(i) * 200.0f, 0, 0)));
  for (int i = 0; i < 2; ++i) group.push_back(Car(VisVector_cl(float(i) * 600.0f, 800, 0)));
  // A move learns its group from the selection, so all the units have to be in it before the first
  // one is sent.
  list<EGenericObject*>& selection = gScene->GetSelectionOf(0);
  for (EGenericObject* member : group) {
    ASSERT_NE(member, nullptr);
    selection.Append(member);
  }
  std::vector<EActionFindPath*> moves;
  for (EGenericObject* member : group) {
    // Everyone is sent to the same point; only the offsets keep them apart there.
    ASSERT_NE(member->PushActionFindPath(ACTION_NEWLIST, 0.0f, 5000.0f, 0.0f), nullptr);
    moves.push_back(HeadPath(member));
    ASSERT_NE(moves.back(), nullptr);
    EXPECT_TRUE(moves.back()->mInGroup);
  }
  // Each row is centred on the target: three persons 90 apart stand at -90, 0 and 90, two vehicles
  // 250 apart at -125 and 125. The order is the one in which they were selected.
  const float sides[] = {-90.0f, 0.0f, 90.0f, -125.0f, 125.0f};
  for (size_t i = 0; i < moves.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(moves[i]->mSideOffset, sides[i]);
  }
  for (int i = 1; i < 3; ++i) EXPECT_FLOAT_EQ(moves[i]->mForwardOffset, moves[0]->mForwardOffset);
  EXPECT_FLOAT_EQ(moves[3]->mForwardOffset, moves[4]->mForwardOffset);
  // The vehicles' row stands 0.8 x 350 behind the persons' row.
  EXPECT_FLOAT_EQ(moves[3]->mForwardOffset - moves[0]->mForwardOffset, 0.8f * 350.0f);
  // Only one vehicle of the group carries the mark, the first in the selection.
  EXPECT_TRUE(moves[3]->mFirstVehicleOfGroup);
  EXPECT_FALSE(moves[4]->mFirstVehicleOfGroup);
  // The list holds plain pointers to the units, so it is emptied before the test ends.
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
  // The 600 steps only keep a walker who never arrives from hanging the test.
  for (; steps < 600 && walker->HasAnyAction(); ++steps) {
    Step({walker});
    // The action is gone once the walker has arrived, so HasAnyAction has to be asked again after
    // the step before move is read.
    if (walker->HasAnyAction() && move->mState == EActionFindPath::kFollowing) {
      followed = true;
      EXPECT_GE(move->GetMainPath().GetNodeCount(), 2);
      // The distance walked never runs past the end of the path; the 0.01 allows for rounding.
      EXPECT_LE(move->mDistance, move->GetMainPath().GetLength() + 0.01f);
    }
  }
  EXPECT_TRUE(followed);
  EXPECT_FALSE(walker->HasAnyAction()) << "still walking after " << steps << " steps";
  EXPECT_LE(GapXY(walker, target), 5.0f);
  EXPECT_FALSE(walker->mMoving);
}

// In the open the collision run of a walker's step gathers nothing about
// the path ahead: its look aheads are answered without their poses, and it
// walks to its target.
TEST_F(Movement, AWalkersLookAheadsInTheOpenAreAnsweredClear) {
  EPerson* walker = Person(kCivilian, VisVector_cl(0, 0, 0));
  ASSERT_NE(walker, nullptr);
  const VisVector_cl target(1500, 300, 0);
  ASSERT_NE(walker->PushActionFindPath(ACTION_NEWLIST, target.x, target.y, target.z), nullptr);
  // The counter runs on across tests, so only its growth during this walk counts.
  const int64_t clearBefore = EActionFindPath::ClearLooks();
  int steps = 0;
  for (; steps < 900 && walker->HasAnyAction(); ++steps) Step({walker});
  // More clear answers than steps means more than one look ahead per step on average.
  EXPECT_GT(EActionFindPath::ClearLooks() - clearBefore, int64_t(steps));
  EXPECT_FALSE(walker->HasAnyAction()) << "still walking after " << steps << " steps";
  EXPECT_LE(GapXY(walker, target), 5.0f);
}

TEST_F(Movement, AVehicleBeforeItsReturnToBaseAimsAtThePointItselfWithAWideTolerance) {
  EVehicle* car = Car(VisVector_cl(0, 0, 0));
  ASSERT_NE(car, nullptr);
  ASSERT_NE(car->PushActionFindPath(ACTION_NEWLIST, 1200.0f, 300.0f, 0.0f), nullptr);
  // Only appended behind the move, yet it changes how the move in front of it prepares its target.
  ASSERT_NE(car->PushActionReturnToBase(ACTION_APPEND), nullptr);
  EActionFindPath* move = HeadPath(car);
  // Called directly, so the target can be examined without starting a search or moving the car.
  ASSERT_TRUE(move->PrepareTarget());
  ASSERT_NE(move->GetTarget(), nullptr);
  ASSERT_EQ(move->GetTarget()->GetType(), ERouterTarget::kPoint);
  const auto* point = static_cast<const EPointTarget*>(move->GetTarget());
  // The tolerance is a squared distance: 22500 is 150 x 150, and the 2500 of the second car below
  // is 50 x 50.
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
  // The move keeps the target's id, so it can notice that the object has left the scene.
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
  // Both refusals come at the push: a vehicle has nothing to evade in a person, and a person
  // cannot evade at all.
  EXPECT_EQ(civil->PushActionEvade(ACTION_NEWLIST, person), nullptr) << "only vehicles evade vehicles";
  EXPECT_EQ(person->PushActionEvade(ACTION_NEWLIST, civil), nullptr);
  ASSERT_NE(civil->PushActionEvade(ACTION_NEWLIST, squad), nullptr);
  int steps = 0;
  while (civil->HasAnyAction() && steps < 1000) {
    // Only the evading car is stepped, so the other one stays 100 units away for the whole wait.
    Step({civil});
    ++steps;
  }
  // Near the whole time: only the long limit lets it go (the step after it).
  const float step = GetSceneLink().StepLength();
  // At 0.05 s a step, the 25 s of the test's name are 500 steps, and the step after them ends the
  // action: 501, well below the loop's limit of 1000.
  EXPECT_NEAR(float(steps), EActionEvade::kMaxTime / step + 1.0f, 1.0f);

  ASSERT_NE(civil->PushActionEvade(ACTION_NEWLIST, squad), nullptr);
  // Set far away before the first step, so the distance no longer holds the car and only the
  // shortest time counts: 6 s are 120 steps, and one more to end.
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
  // Ten steps are enough to find the path and start on it, while the 900 units keep the walker
  // from arriving; the ASSERT below depends on both.
  for (int i = 0; i < 10 && walker->HasAnyAction(); ++i) Step({walker});
  ASSERT_EQ(move->mState, EActionFindPath::kFollowing);
  // In a saved game's stream: the paths at full precision and the search step.
  MemoryArchive out;
  // The version decides how the paths are written, so the writing and the reading archive must be
  // given the same one.
  out.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  ASSERT_TRUE(move->SerializeTo(out));
  // Belongs to no owner and no list, so whatever it holds after the read came from the stream.
  EActionFindPath copy;
  {
    MemoryArchive in(*out.GetStream());
    in.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
    ASSERT_TRUE(copy.SerializeFrom(in));
  }
  EXPECT_EQ(copy.mState, move->mState);
  EXPECT_EQ(copy.mTargetPoint, move->mTargetPoint);
  EXPECT_FLOAT_EQ(copy.mDistance, move->mDistance);
  EXPECT_EQ(copy.mSearchStep, move->mSearchStep);
  ASSERT_EQ(copy.GetMainPath().GetNodeCount(), move->GetMainPath().GetNodeCount());
  for (int i = 0; i < move->GetMainPath().GetNodeCount(); ++i) {
    // Compared exactly, not within a tolerance: this version stores the nodes without rounding.
    EXPECT_EQ(copy.GetMainPath().GetNode(i).position, move->GetMainPath().GetNode(i).position) << i;
    EXPECT_EQ(copy.GetMainPath().GetNode(i).heading, move->GetMainPath().GetNode(i).heading) << i;
  }
  ASSERT_NE(copy.GetTarget(), nullptr);
  EXPECT_EQ(copy.GetTarget()->GetType(), move->GetTarget()->GetType());
  // Every cut of the block fails and leaves the copy as it was.
  const std::vector<uint8_t> bytes = out.GetBytes();
  const float distance = copy.mDistance;
  // The cuts run from a single byte to 9 bytes short of the whole block. The last one matters
  // most: nearly everything has been read by then, and still none of it may have reached the
  // action.
  for (int cut : {1, out.GetSize() / 4, out.GetSize() / 2, out.GetSize() - 9}) {
    SCOPED_TRACE(cut);
    MemoryArchive part;
    part.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
    part.SetData(bytes.data(), cut);
    EXPECT_FALSE(copy.SerializeFrom(part));
    EXPECT_FLOAT_EQ(copy.mDistance, distance);
    EXPECT_EQ(copy.GetMainPath().GetNodeCount(), move->GetMainPath().GetNodeCount());
  }
  EXPECT_EQ(copy.mState, EActionFindPath::kFollowing);
}

// What decides a loaded game's future in the route finder comes back from
// the save: the shapes' ids (which order every walk over obstacles) even
// where an object filed again holds a newer id than a later one, a unit's
// kind that still says moving after it stopped, the filing steps, and the
// pending searches in their order with their credits.
TEST_F(Movement, ALoadedGameKeepsTheRouteFindersShapesAndSchedule) {
  ERouteFinder* router = ERouteFinder::GetInstance();
  EPerson* first = Person(kCivilian, VisVector_cl(0, 0, 0));
  EPerson* second = Person(kCivilian, VisVector_cl(600, 0, 0));
  EVehicle* car = Car(VisVector_cl(0, 1500, 0));
  ASSERT_TRUE(first != nullptr && second != nullptr && car != nullptr);
  // Filing the object again gives its shape a new id, so the first person now has the higher shape
  // id although his actor id is older. A load that just numbered the shapes in actor order would
  // swap the two.
  router->ReregisterObject(first);
  // The flag is set only while the shape is updated. The shape goes on saying moving after the
  // person has stopped, which could not be worked out again from the person himself.
  second->mMoving = true;
  router->UpdateObject(second);
  second->mMoving = false;
  ASSERT_EQ(router->GetShape(second, 0)->GetKind(), ECollisionObject::kMoving);
  ASSERT_GT(router->GetShape(first, 0)->GetId(), router->GetShape(second, 0)->GetId());
  // Started second first: the load's queue by key would put first ahead.
  const EPointTarget target(VisVector_cl(3000, 2000, 0));
  for (EGenericObject* owner : {static_cast<EGenericObject*>(second), static_cast<EGenericObject*>(first)})
    router->StartLocalSearch(owner, owner->mPosition, owner->mRotation, &target, 0);
  ASSERT_EQ(router->GetPendingSearchCount(), 2);
  // A credit other than the starting value, so the comparison after the load notices when it is
  // lost.
  router->GetSearch(first)->AddWorkCredit(-37);  // an overrun to pay back

  struct Shape {
    int32_t id;
    int kind;
    uint32_t filed;
    // The default comparison covers all three fields, so whole maps of shapes can be compared with
    // one EXPECT_EQ.
    bool operator==(const Shape&) const = default;
  };
  auto shapes = [&] {
    // Sorted by the owner's id, so the order in which the router's map is walked does not matter;
    // the order of the shapes within one owner does.
    std::map<int, std::vector<Shape>> all;
    auto& map = router->GetEnvironment().GetShapeMap();
    for (auto* node = map.First(); node != nullptr; node = map.Next(node))
      for (int i = 0; i < node->value.shapes.GetCount(); ++i) {
        ECollisionObject* shape = node->value.shapes[i];
        all[node->key.id].push_back(Shape{shape->GetId(), shape->GetKind(), shape->mFiledStep});
      }
    return all;
  };
  // Kept as a list in queue order, since that order is part of what has to survive the load.
  auto schedule = [&] {
    std::vector<std::pair<int, int64_t>> order;
    for (auto* node = router->GetPendingSearches().GetHead(); node != nullptr; node = node->next)
      order.emplace_back(node->value->GetOwner()->mID, node->value->GetWorkCredit());
    return order;
  };
  // Both are taken as values before the save; the shapes and searches themselves do not outlive
  // the Clear below.
  const auto savedShapes = shapes();
  const auto savedSchedule = schedule();
  const int secondId = second->mID;  // the objects are made anew by the load
  const int32_t counter = ECollisionObject::GetIdCounter();
  TempDir folder;
  ASSERT_TRUE(WriteSceneFile(folder.File("game.sav")));
  gScene->Clear();
  ASSERT_TRUE(ReadSceneFile(folder.File("game.sav")));
  EXPECT_EQ(shapes(), savedShapes);
  EXPECT_EQ(schedule(), savedSchedule);
  // Second still comes first, in the order the searches were started and not in that of the ids.
  EXPECT_EQ(savedSchedule.front().first, secondId);
  EXPECT_EQ(ECollisionObject::GetIdCounter(), counter);
  // A shape made after the load takes the id the saved game would have given.
  EGenericObject* later = Person(kCivilian, VisVector_cl(-900, 0, 0));
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(router->GetShape(later, 0)->GetId(), counter + 1);
}

// A box stays as placed while its owner changes (a house's burnt model is
// lower than the one its box was made from): the load takes the saved box
// back, placement stamp included, rather than one made from the owner as it
// now stands, and files it in the cells of the box it takes.
TEST_F(Movement, ALoadedGameKeepsABoxThatItsOwnerNoLongerGives) {
  ERouteFinder* router = ERouteFinder::GetInstance();
  struct Case {
    const char* name;
    VisVector_cl grow;
  };
  const Case cases[] = {
      {"taller, in the same cells", VisVector_cl(0, 0, 25)},
      {"wider, in more cells", VisVector_cl(3000, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EVehicle* car = Car(VisVector_cl(0, 1500, 0));
    ASSERT_NE(car, nullptr);
    const int carId = car->mID;
    ECollisionBox* box = router->GetShape(car, 0)->AsBox();
    ASSERT_NE(box, nullptr);
    ECollisionBox::Geometry grown = box->GetGeometry();
    grown.extents += c.grow;
    // The centre rises by as much as the half height grows, so the bottom stays put: a box with
    // centre 40 and half height 40 reaches from 0 to 80, and with 65 and 65 from 0 to 130. In the
    // wider case z grows by 0 and the centre stays.
    grown.centre.z += c.grow.z;
    grown.placementStamp = 4321;
    ERouterGrid& grid = router->GetEnvironment().GetGrid();
    // The box leaves the grid before its geometry changes and is filed again afterwards. In the
    // other order it would be looked for in cells that do not match those it is listed in.
    grid.LeaveForChange(box);
    box->SetGeometry(grown);
    grid.FileAfterMove(box);
    TempDir folder;
    ASSERT_TRUE(WriteSceneFile(folder.File("game.sav")));
    gScene->Clear();
    ASSERT_TRUE(ReadSceneFile(folder.File("game.sav")));
    ECollisionBox* loaded = nullptr;
    auto& map = router->GetEnvironment().GetShapeMap();
    // Looked up by the saved id, because car and box point to objects that the Clear has removed.
    for (auto* node = map.First(); node != nullptr; node = map.Next(node))
      if (node->key.id == carId && node->value.shapes.GetCount() > 0) loaded = node->value.shapes[0]->AsBox();
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->HasGeometry(grown));
    EXPECT_EQ(loaded->GetPlacementStamp(), 4321u);
    int x0, y0, x1, y1;
    // The cells expected of the loaded box, worked out from its own bounds. In the wider case they
    // are more than a box made from the car would cover.
    grid.GetCellRange(loaded->GetMin(), loaded->GetMax(), x0, y0, x1, y1);
    EXPECT_EQ(std::vector<int>(loaded->mFiledCells, loaded->mFiledCells + 4), (std::vector<int>{x0, y0, x1, y1}));
    int missing = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        // Cells are numbered row by row: in a grid 100 wide, column 3 of row 2 is cell 203.
        const auto& cell = grid.GetCell(x + y * grid.GetWidth());
        bool found = false;
        // The four numbers kept in the box only say where it believes it is filed. This checks
        // that each cell really lists it, as a search would need.
        for (int i = 0; i < cell.GetCount(); ++i) found = found || cell[i] == loaded;
        missing += found ? 0 : 1;
      }
    EXPECT_EQ(missing, 0);
    // The next case puts its car in the same place, so the scene has to be empty.
    gScene->Clear();
  }
}

// A damaged record of the shapes is refused with a "?" line and nothing of it
// is taken back.
TEST_F(Movement, ADamagedShapeRecordIsRefusedAndChangesNoShape) {
  ERouteFinder* router = ERouteFinder::GetInstance();
  EPerson* walker = Person(kCivilian, VisVector_cl(0, 0, 0));
  ASSERT_NE(walker, nullptr);
  const int32_t id = router->GetShape(walker, 0)->GetId();
  struct Case {
    const char* name;
    // The record as it is written: the id counter, the number of owners, then for each owner its
    // actor id, its number of shapes and three words per shape, starting with the id and the kind.
    std::vector<int> words;
    const char* message;
  };
  // Counts are checked against what is left of the block before anything is read by them: 1000
  // owners with no word behind them are refused, and so is a single owner with only one word left.
  const Case cases[] = {
      {"owners beyond the block", {id + 5, 1000}, "1000 owners out of range"},
      {"negative counter", {-1, 0}, "counter -1"},
      {"shapes beyond the block", {id + 5, 1, walker->mID, 500}, "500 shapes of actor"},
      {"id above the counter", {id, 1, walker->mID, 1, id + 1, 2, 0}, "out of range"},
      {"unknown kind", {id + 5, 1, walker->mID, 1, id, 9, 0}, "of kind 9 out of range"},
      {"an id twice", {id + 5, 2, walker->mID, 1, id, 2, 0, walker->mID + 1, 1, id, 2, 0}, "listed twice"},
      {"cut off", {id + 5, 1, walker->mID}, "1 owners out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryArchive out;
    for (int word : c.words) out.Write(word);
    MemoryArchive in(*out.GetStream());
    // New for each case, so a line from the case before cannot satisfy the check.
    RecordingConsole record;
    // False reads records without boxes, as the word lists above have none; the test of the
    // damaged boxes passes true.
    EXPECT_FALSE(router->GetEnvironment().ReadShapeRecords(in, false));
    EXPECT_TRUE(record.Mentions(c.message)) << record.All();
    EXPECT_TRUE(record.Mentions("?ERouterEnvironment::ReadShapeRecords")) << record.All();
    // Applies whatever the read has set aside. After a refused read that must be nothing, so the
    // walker's shape keeps its id.
    router->GetEnvironment().RestoreShapeRecords();
    EXPECT_EQ(router->GetShape(walker, 0)->GetId(), id);
  }
}

// A damaged box in the record of the shapes is refused with a "?" line.
TEST_F(Movement, ADamagedBoxInTheShapeRecordIsRefused) {
  ERouteFinder* router = ERouteFinder::GetInstance();
  EPerson* walker = Person(kCivilian, VisVector_cl(0, 0, 0));
  ASSERT_NE(walker, nullptr);
  const int32_t id = router->GetShape(walker, 0)->GetId();
  const ECollisionBox::Geometry sound = router->GetShape(walker, 0)->AsBox()->GetGeometry();
  struct Case {
    const char* name;
    int flag;
    int bad;  // the float to spoil (-1 none), counted in the written order
    float value;
    bool cut;
    const char* message;
  };
  const float nan = std::nanf("");
  // The float indexes follow the order of writing below: 0 to 2 centre, 3 to 11 rotation, 12 to 14
  // extents, 15 to 17 offset, 18 to 26 local rotation. So 4 is the second rotation entry, 12 the
  // first extent and 15 the first part of the offset.
  const Case cases[] = {
      {"a box flag of 2", 2, -1, 0.0f, false, "has a box flag 2"},
      {"a centre not a number", 1, 0, nan, false, "box of shape"},
      {"a rotation entry of 2", 1, 4, 2.0f, false, "box of shape"},
      {"negative extents", 1, 12, -1.0f, false, "box of shape"},
      {"an offset beyond reach", 1, 15, 5e6f, false, "box of shape"},
      {"cut off", 1, -1, 0.0f, true, "box of shape"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryArchive out;
    // A sound record for one shape, followed by the flag that says whether a box comes next.
    for (int word : {id + 5, 1, walker->mID, 1, id, 2, 0, c.flag}) out.Write(word);
    // A flag of 2 is refused by itself, so no box is written behind it.
    if (c.flag == 1) {
      std::vector<float> values;
      auto add = [&](const VisVector_cl& v) { values.insert(values.end(), {v.x, v.y, v.z}); };
      add(sound.centre);
      values.insert(values.end(), sound.rotation.m, sound.rotation.m + 9);
      add(sound.extents);
      add(sound.localOffset);
      values.insert(values.end(), sound.localRotation.m, sound.localRotation.m + 9);
      if (c.bad >= 0) values[static_cast<size_t>(c.bad)] = c.value;
      // Leaves 10 of the 27 floats, which breaks the box off inside its rotation.
      if (c.cut) values.resize(10);
      for (float v : values) out.Write(v);
      // A whole box closes with one unsigned word after its floats; the cut one goes without it as
      // well.
      if (!c.cut) out.Write(0u);
    }
    MemoryArchive in(*out.GetStream());
    RecordingConsole record;
    EXPECT_FALSE(router->GetEnvironment().ReadShapeRecords(in, true));
    EXPECT_TRUE(record.Mentions(c.message)) << record.All();
    EXPECT_TRUE(record.Mentions("?ERouterEnvironment::ReadShapeRecords")) << record.All();
    router->GetEnvironment().RestoreShapeRecords();
    // Compares the complete geometry, so a single value taken over from the spoiled record would
    // show.
    EXPECT_TRUE(router->GetShape(walker, 0)->AsBox()->HasGeometry(sound));
  }
}

TEST_F(Movement, AStraightMoveStepsFiftyTimesTheStepAtEveryTickRate) {
  for (int ticks : {20, 40}) {
    SCOPED_TRACE(ticks);
    cvar::z4_tickspersecond().SetInt(ticks);
    // Follows the variable set just above, so the step length and the tick rate always fit
    // together.
    GetSceneLink().stepLength = TickStep;
    EPerson* walker = Person(kCivilian, VisVector_cl(0, 0, 0));
    ASSERT_NE(walker, nullptr);
    EActionMove* move = walker->PushEActionMove(ACTION_NEWLIST, 2000.0f, 0.0f, 0.0f);
    ASSERT_NE(move, nullptr);
    Step({walker});  // the first step turns and starts
    const float before = walker->mPosition.x;
    Step({walker});
    // Speed is counted per fiftieth of a second: a speed of 4 gives 10 units a step at 20 ticks
    // and 5 at 40, the same 200 units a second.
    EXPECT_NEAR(walker->mPosition.x - before, walker->GetSpeed() * 50.0f / float(ticks), 0.01f);
    gScene->RemoveActor(walker);
  }
  // The variable is global and would carry the 40 ticks into the tests that follow.
  cvar::z4_tickspersecond().SetInt(20);
}

// On an object path the path's speed is used instead of the vehicle's own
// (a car whose own speed is 0 still drives its path), under the speed limit.
TEST_F(Movement, AVehicleOnAnObjectPathDrivesAtThePathSpeedInsteadOfItsOwn) {
  struct Case {
    const char* name;
    float own, path, limit, expected;
  };
  // The expected speed is the smaller of path and limit, whatever the car's own is: 3 against 10
  // gives 10, and 10 under a limit of 4 gives 4.
  const Case cases[] = {
      {"own faster", 15.0f, 5.0f, 100.0f, 5.0f},
      {"own slower", 3.0f, 10.0f, 100.0f, 10.0f},
      {"own speed 0", 0.0f, 5.0f, 100.0f, 5.0f},
      {"under the limit", 15.0f, 10.0f, 4.0f, 4.0f},
  };
  EPath* road = gScene->CreatePath();
  road->mPoints.AddPoint(VisVector_cl(0, 0, 0));
  // Far longer than any case needs: at a speed of 10 and 0.05 s a step, 21 steps cover about 525
  // units, so no car reaches the end while it is measured.
  road->mPoints.AddPoint(VisVector_cl(20000, 0, 0));
  // Called once all the points are in and before a vehicle is put on the path.
  road->UpdateLanes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EVehicle* car = Car(VisVector_cl(0, 0, 0));
    ASSERT_NE(car, nullptr);
    car->mSpeed = c.own;
    car->mSpeedLimit = c.limit;
    car->SetObjectPath(road, true, c.path, false);
    ASSERT_EQ(car->mObjectPath, road);
    // Gets the car past its start, so the step measured below is one at full speed.
    for (int i = 0; i < 20; ++i) Step({car});
    const float before = car->mPosition.x;
    Step({car});
    EXPECT_GT(before, 0.0f);
    EXPECT_NEAR(car->mPosition.x - before, c.expected * 50.0f * GetSceneLink().StepLength(), 0.05f);
    gScene->RemoveActor(car);
  }
}

// A move along a map path saved on the way: from a stream that carries the path it built in its
// exact form the vehicle drives on to the very places it reaches without the save, and a second
// save writes the same bytes; from an older stream it drives on along the path rounded to whole
// units.
TEST_F(Movement, AMoveAlongAPathSavedOnTheWayDrivesOnAsWithoutTheSave) {
  EPath* road = gScene->CreatePath();
  // The coordinates have fractions on purpose: on whole units the older, rounded stream would lose
  // nothing and the two versions could not be told apart.
  road->mPoints.AddPoint(VisVector_cl(0.3f, 0.45f, 0));
  road->mPoints.AddPoint(VisVector_cl(5000.55f, 1200.35f, 0));
  road->mPoints.AddPoint(VisVector_cl(9000.2f, -800.65f, 0));
  road->UpdateLanes();
  // The positions of steps 21 to 60, with the move saved and read back after step 20 (version 0:
  // no save).
  auto drive = [&](int version, std::vector<uint8_t>* saved, std::vector<uint8_t>* again) {
    std::vector<VisVector_cl> positions;
    EVehicle* car = Car(VisVector_cl(0.3f, 0.45f, 0));
    EXPECT_NE(car, nullptr);
    if (car == nullptr) return positions;
    car->SetObjectPath(road, true, 10.0f, false);
    for (int i = 0; i < 20; ++i) Step({car});
    auto* move = dynamic_cast<EActionMove*>(car->GetActionList()->GetHead());
    EXPECT_TRUE(move != nullptr && move->GetBuiltPath() != nullptr);
    if (move != nullptr && version != 0) {
      MemoryArchive out;
      out.SetVersion(version);
      EXPECT_TRUE(move->SerializeTo(out));
      *saved = out.GetBytes();
      MemoryArchive in(*out.GetStream());
      in.SetVersion(version);
      // Read back into the same action, which stays at the head of the car's list, so the drive
      // simply goes on with what the stream gave.
      EXPECT_TRUE(move->SerializeFrom(in));
      // Bytes left over would mean that reading and writing disagree about the layout.
      EXPECT_EQ(in.GetBytesLeft(), 0);
      MemoryArchive second;
      second.SetVersion(version);
      EXPECT_TRUE(move->SerializeTo(second));
      *again = second.GetBytes();
    }
    for (int i = 0; i < 40; ++i) {
      Step({car});
      positions.push_back(car->mPosition);
    }
    // The road stays for the next drive, but the car has to go so that each run starts alone from
    // the same place.
    gScene->RemoveActor(car);
    return positions;
  };
  // Version 0 skips the save, so the two null pointers are not written through.
  const std::vector<VisVector_cl> unsaved = drive(0, nullptr, nullptr);
  ASSERT_EQ(unsaved.size(), 40u);
  struct Case {
    int version;
    bool exact;
  };
  // The last version before the exact form and the current one.
  const Case cases[] = {
      {static_cast<int>(EScene::kExactRoutePathVersion) - 1, false},
      {static_cast<int>(EScene::kSaveStreamVersion), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    std::vector<uint8_t> saved, again;
    const std::vector<VisVector_cl> loaded = drive(c.version, &saved, &again);
    ASSERT_EQ(loaded.size(), unsaved.size());
    if (c.exact) {
      EXPECT_EQ(again, saved);
    }
    int same = 0;
    // Compared for exact equality, since the drive after an exact load must not differ in even the
    // last bit.
    for (size_t i = 0; i < loaded.size(); ++i) same += loaded[i] == unsaved[i] ? 1 : 0;
    // For the older stream one differing position out of the 40 is enough; for the exact one all
    // 40 must agree.
    EXPECT_EQ(same == int(loaded.size()), c.exact) << same;
  }
}

TEST_F(Movement, AStraightMoveToAPointTwoUnitsAwayFinishesAtOnce) {
  EPerson* walker = Person(kCivilian, VisVector_cl(0, 0, 0));
  ASSERT_NE(walker->PushEActionMove(ACTION_NEWLIST, 2.0f, 0.0f, 0.0f), nullptr);
  Step({walker});
  EXPECT_FALSE(walker->HasAnyAction());
  // The move ends without taking even a part of a step, so the position is still exactly 0.
  EXPECT_EQ(walker->mPosition.x, 0.0f);
}

TEST_F(Movement, TheMissionDecidesWhatAStraightMoveDoesAboutAnObstacle) {
  struct Case {
    int answer;
    int result;  // the move's answer at the obstacle
    bool stops;  // the owner stands still there
  };
  // The replies come in pairs: 0 and 1 keep the move running, 2 and 3 finish it, 4 and 5 abort it.
  // In each pair the even number also brings the owner to a stop, and the odd one leaves its speed
  // as it is.
  for (const Case& c :
       {Case{1, EAction::kRunning, false}, Case{3, EAction::kFinished, false}, Case{4, EActionMove::kAbort, true},
        Case{0, EAction::kRunning, true}, Case{2, EAction::kFinished, true}, Case{5, EActionMove::kAbort, false}}) {
    SCOPED_TRACE(c.answer);
    Answer() = c.answer;
    Asked() = 0;
    EVehicle* car = Car(VisVector_cl(0, 0, 0));
    EGenericObject* box = Create(kObstacleBox, VisVector_cl(600, 0, 0));
    ASSERT_TRUE(car && box);
    EActionMove* move = car->PushEActionMove(ACTION_NEWLIST, 3000.0f, 0.0f, 0.0f);
    ASSERT_NE(move, nullptr);
    int result = EAction::kRunning;
    // Stops at the first question, so result is the answer of exactly that step. The 60 rounds
    // only limit a move that never meets the box.
    for (int i = 0; i < 60 && Asked() == 0; ++i) {
      ERouteFinder::GetInstance()->UpdateStep();
      // Called on the action and not through the list, because the test needs the move's own
      // return value and still reads its fields after it has finished or aborted.
      result = move->Update();
    }
    ASSERT_EQ(Asked(), 1);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(move->mWaiting, c.stops);
    EXPECT_EQ(car->mCurrentSpeed == 0.0f, c.stops);
    gScene->RemoveActor(car);
    gScene->RemoveActor(box);
  }
}

// A person who stands overlapping a box walks away from it unasked; walking on
// into it, the box is in his way and the mission is asked.
TEST_F(Movement, AStraightMoveLeavesAnObstacleItStartsBesideButNotOneItWalksInto) {
  struct Case {
    const char* name;
    float targetX;
    bool asked;
  };
  for (const Case& c : {Case{"away", 2000.0f, false}, Case{"into", -2000.0f, true}}) {
    SCOPED_TRACE(c.name);
    Answer() = 0;
    Asked() = 0;
    EGenericObject* box = Create(kObstacleBox, VisVector_cl(0, 0, 0));
    ASSERT_NE(box, nullptr);
    // Overlapping the right side of the box.
    float x = 0.0f;
    EPerson* walker = Person(kCivilian, VisVector_cl(x, 0, 0));
    ASSERT_NE(walker, nullptr);
    const float margin = cvar::z4_rf_msd().GetFloat();
    // Walks out from the middle of the box one unit at a time until the next position is free, so
    // x ends as the last place that still collides. This finds the edge without knowing the sizes
    // of the box and the person.
    while (
        ERouteFinder::GetInstance()->HasCollision(walker, VisVector_cl(x + 1.0f, 0, 0), walker->mRotation, 0, margin))
      x += 1.0f;
    x -= 30.0f;  // a few steps into it, as a person who stands beside a hydrant
    walker->SetPositionAndRotation(VisVector_cl(x, 0, 0), walker->mRotation);
    // The person was moved by hand, so the route finder's shape for him has to be brought up to
    // date as well.
    ERouteFinder::GetInstance()->UpdateObject(walker);
    // The case means nothing unless he really starts in a collision.
    ASSERT_TRUE(ERouteFinder::GetInstance()->HasCollision(walker, walker->mPosition, walker->mRotation, 0, margin));
    const float start = x;
    // The target is relative to the start: +2000 leads straight out, -2000 through the middle of
    // the box.
    EActionMove* move = walker->PushEActionMove(ACTION_NEWLIST, start + c.targetX, 0.0f, 0.0f);
    ASSERT_NE(move, nullptr);
    for (int i = 0; i < 40; ++i) Step({walker});
    EXPECT_EQ(Asked() > 0, c.asked);
    if (c.asked) {
      // The reply 0 makes the move wait in front of the box.
      EXPECT_TRUE(move->mWaiting);
    } else {
      EXPECT_GT(walker->mPosition.x - start, 100.0f);
    }
    gScene->RemoveActor(walker);
    gScene->RemoveActor(box);
  }
}

TEST_F(Movement, AWaitingStraightMoveGoesOnOnceTheWayIsFreeFor06Seconds) {
  Answer() = 0;
  EVehicle* car = Car(VisVector_cl(0, 0, 0));
  EGenericObject* box = Create(kObstacleBox, VisVector_cl(600, 0, 0));
  ASSERT_TRUE(car && box);
  EActionMove* move = car->PushEActionMove(ACTION_NEWLIST, 3000.0f, 0.0f, 0.0f);
  // The move is updated directly here and Step is never called, so the game clock stands still:
  // the waiting time below can only come from the step length.
  for (int i = 0; i < 60 && !move->mWaiting; ++i) {
    ERouteFinder::GetInstance()->UpdateStep();
    move->Update();
  }
  ASSERT_TRUE(move->mWaiting);
  const float stood = car->mPosition.x;
  // At 0.05 s a step this is a full second, longer than the 0.6 s after which a free way would
  // have let the car go on.
  for (int i = 0; i < 20; ++i) move->Update();
  EXPECT_TRUE(move->mWaiting) << "the obstacle is still there";
  EXPECT_EQ(car->mPosition.x, stood);
  gScene->RemoveActor(box);
  int steps = 0;
  while (move->mWaiting && steps < 100) {
    move->Update();
    ++steps;
  }
  // 0.6 s at 0.05 s a step are 12 steps, rounded up where the step does not divide the time
  // evenly.
  EXPECT_EQ(steps, int(std::ceil(EActionMove::kResumeTime / GetSceneLink().StepLength())));
  // One more update after the waiting has ended, so there is a step in which the car drives.
  move->Update();
  EXPECT_GT(car->mPosition.x, stood);
}

}  // namespace
