// The local search on small obstacle fixtures: every path it returns is free
// and ends at the target, traps hit the limits, vehicles reverse and shunt,
// boats stay in water, and the budget only decides where a search pauses.
#include <algorithm>
#include <cmath>
#include <vector>

#include "baselib/console/configvarmanager.h"
#include "baselib/streams/memoryarchive.h"
#include "router/epointtarget.h"
#include "router/erouterlocalsearch.h"
#include "router/routerconstants.h"
#include "router/routersettings.h"
#include "tests/router/archivefile.h"
#include "tests/router/routerfixture.h"
#include "tests/support/files.h"

namespace {

constexpr float kPi = 3.1415927f;

// Base fixture for the searches below. ExpectFree asks the router itself for collisions, so a
// returned path is judged apart from the boxes and sweeps the search used to find it. Config
// variables belong to a singleton and outlive a test, so whoever changes one has to put it back.
class LocalSearchTest : public RouterTest {
 protected:
  FakeActor* AddCar(const VisVector_cl& at, float heading) { return AddObject(MakeCar(at, heading, false)); }
  FakeActor* AddPersonAt(const VisVector_cl& at) { return AddObject(MakePerson(at, RouterWorld::kRoleSquad, 0)); }
  FakeActor* AddCrate(const VisVector_cl& at, float half) { return AddObject(MakeCrate(at, half)); }
  // The extents are half sizes and the box is not turned: centre x 1000 with extent 150 covers x
  // 850 to 1150. The geometry of the fixtures below is worked out this way.
  FakeActor* AddWall(const VisVector_cl& centre, const VisVector_cl& extents) {
    return AddObject(MakeBoxObject(RouterWorld::kActorObject, centre, extents, 0.0f, BarricadeTerrain()));
  }

  // Starts a search and runs the route finder until it answers.
  int Run(FakeActor* owner, const VisVector_cl& to, uint32_t flags, ERouterPath& path, int* iterations = nullptr,
          bool* reached = nullptr) {
    // The target is handed over by address, so it is declared here, where it lives until the
    // result has been fetched.
    EPointTarget target(to);
    Router().StartLocalSearch(Obj(owner), owner->position, owner->rotation, &target, flags);
    auto* search = static_cast<ERouterLocalSearch*>(Router().GetSearch(Obj(owner)));
    // A start that leaves no search behind is answered with -1 before the pointer is used;
    // iterations and reached then keep the caller's values.
    if (search == nullptr) return -1;
    // A search may already be finished when it is created, and then the loop does not run at all.
    // The cap of 10000 frames turns a search that never ends into a wrong state instead of a
    // hanging test.
    for (int frame = 0; frame < 10000 && search->GetState() == SEARCH_COMPUTING; ++frame) Router().Update();
    // Read before the result is fetched; the search pointer is not touched after that call.
    if (iterations != nullptr) *iterations = search->GetIterations();
    return Router().GetSearchResult(Obj(owner), path, reached);
  }

  // The path resampled every 5 units: the owner's box collides nowhere.
  void ExpectFree(FakeActor* owner, const ERouterPath& path) {
    // The step is clamped to the length, so the end of the path is sampled too: a length of 12
    // gives samples at 0, 5, 10 and 12.
    const float length = path.GetLength();
    for (float s = 0.0f;; s += 5.0f) {
      const float at = std::fmin(s, length);
      VisVector_cl p;
      float heading = 0.0f;
      path.GetPositionAndDirection(at, p, heading);
      // The box is turned by the heading at each sample, so a car that fits only lengthwise is
      // judged as it would really stand there. A failing ASSERT leaves just this helper; the
      // calling test goes on.
      ASSERT_FALSE(Router().HasCollision(Obj(owner), p, HeadingMatrix(heading), 0, 0.0f))
          << "collides at " << at << " of " << length << " (" << p.x << ", " << p.y << ")";
      if (at >= length) break;
    }
  }

  void ExpectEndsAt(const ERouterPath& path, const VisVector_cl& to) {
    // Keeps an empty path from being indexed with -1 on the next line.
    ASSERT_GT(path.GetNodeCount(), 0);
    const VisVector_cl end = path.GetNode(path.GetNodeCount() - 1).position;
    // Measured in the plane only: height is ignored, so a target given at z 10 can be met by a
    // path along the ground.
    EXPECT_LT(std::hypot(end.x - to.x, end.y - to.y), 5.0f) << end.x << " " << end.y;
  }

  // A moveDirection of 2 marks a node driven backwards; one such node is enough.
  static bool Reverses(const ERouterPath& path) {
    for (int i = 0; i < path.GetNodeCount(); ++i)
      if (path.GetNode(i).moveDirection == 2) return true;
    return false;
  }
};

TEST_F(LocalSearchTest, OpenFieldVehicleAndPersonGoStraightToTheTarget) {
  for (bool person : {false, true}) {
    FakeActor* owner = person ? AddPersonAt(VisVector_cl(0, 0, 0)) : AddCar(VisVector_cl(0, 0, 0), 0.0f);
    const VisVector_cl to(2000, 0, 0);
    ERouterPath path;
    bool reached = false;
    ASSERT_EQ(Run(owner, to, 0, path, nullptr, &reached), SEARCH_SUCCESS) << person;
    EXPECT_TRUE(reached);
    ExpectEndsAt(path, to);
    ExpectFree(owner, path);
    // The distance is 2000, so one unit of tolerance leaves no room for a detour or a needless
    // curve.
    EXPECT_NEAR(path.GetLength(), 2000.0f, 1.0f);
    // The second round starts from the same point, so the car must be gone before the person is
    // added, from the router as well as from the world.
    Router().RemoveObject(Obj(owner));
    world.Remove(owner);
  }
}

// Obstacle fixtures the owner must pass round.
TEST_F(LocalSearchTest, PathsRoundObstaclesAreFreeAndReachTheTarget) {
  struct Case {
    const char* name;
    bool person;
    std::vector<std::pair<VisVector_cl, VisVector_cl>> walls;  // centre, half extents
    VisVector_cl to;
  };
  // The crate covers y -150 to 150 across the straight way. In the gap case the walls' inner faces
  // lie at y 200 and -200, which leaves an opening of 400. In the slalom the walls cover y -50 to
  // 350, then -350 to 50, then -50 to 350, so each one blocks y = 0 and the person has to change
  // sides between them.
  const Case cases[] = {
      {"crate ahead, vehicle",
       false,
       {{VisVector_cl(1000, 0, 0), VisVector_cl(150, 150, 100)}},
       VisVector_cl(2500, 0, 0)},
      {"crate ahead, person", true, {{VisVector_cl(500, 0, 0), VisVector_cl(100, 100, 100)}}, VisVector_cl(1000, 0, 0)},
      {"gap, vehicle",
       false,
       {{VisVector_cl(1200, 1700, 0), VisVector_cl(100, 1500, 100)},
        {VisVector_cl(1200, -1700, 0), VisVector_cl(100, 1500, 100)}},
       VisVector_cl(2500, 0, 0)},
      {"slalom, person",
       true,
       {{VisVector_cl(300, 150, 0), VisVector_cl(30, 200, 100)},
        {VisVector_cl(600, -150, 0), VisVector_cl(30, 200, 100)},
        {VisVector_cl(900, 150, 0), VisVector_cl(30, 200, 100)}},
       VisVector_cl(1200, 0, 0)},
  };
  for (const Case& c : cases) {
    // Gathers the walls and later the owner, so that one loop can clear the ground before the next
    // case, whose owner starts at the same origin.
    std::vector<FakeActor*> made;
    for (const auto& w : c.walls) made.push_back(AddWall(w.first, w.second));
    FakeActor* owner = c.person ? AddPersonAt(VisVector_cl(0, 0, 0)) : AddCar(VisVector_cl(0, 0, 0), 0.0f);
    ERouterPath path;
    bool reached = false;
    // EXPECT rather than ASSERT: a case that fails still reaches the removal loop, and its walls
    // do not stand in the way of the next case.
    EXPECT_EQ(Run(owner, c.to, 0, path, nullptr, &reached), SEARCH_SUCCESS) << c.name;
    EXPECT_TRUE(reached) << c.name;
    ExpectEndsAt(path, c.to);
    ExpectFree(owner, path);
    made.push_back(owner);
    for (FakeActor* a : made) {
      Router().RemoveObject(Obj(a));
      world.Remove(a);
    }
  }
}

TEST_F(LocalSearchTest, UTrapHitsTheLimitWithoutReachingTheTarget) {
  // A U open towards the vehicle, and the target behind it in the middle of
  // a gap just wide enough for the vehicle (where it cannot stand, the
  // search would know the target cut off and not search at all).
  AddWall(VisVector_cl(1000, 800, 0), VisVector_cl(800, 50, 100));
  AddWall(VisVector_cl(1000, -800, 0), VisVector_cl(800, 50, 100));
  // The back of the U covers x 1750 to 1850, and the side walls run from x 200 to 1800 at y 800
  // and -800, so the only way out is behind the car.
  AddWall(VisVector_cl(1800, 0, 0), VisVector_cl(50, 850, 100));
  AddWall(VisVector_cl(2500, 400, 0), VisVector_cl(400, 50, 100));
  AddWall(VisVector_cl(2500, -400, 0), VisVector_cl(400, 50, 100));
  AddWall(VisVector_cl(2900, 0, 0), VisVector_cl(50, 450, 100));
  // The front of a closed box behind the U, covering x 2050 to 2150. With the back of the U ending
  // at x 1850 this leaves a slot 200 wide, and the target at x 1950 lies in its middle.
  AddWall(VisVector_cl(2100, 0, 0), VisVector_cl(50, 450, 100));
  FakeActor* owner = AddCar(VisVector_cl(600, 0, 0), 0.0f);
  // The bound on sweeps, lowered so that the search gives up before it has found the way round. It
  // is put back straight after the run, ahead of the checks.
  ConfigVarManager::GetInstance()->Find("z4_rf_mscl")->SetInt(100);
  ERouterPath path;
  // Starts as true so that the check for false below shows that the run really wrote it.
  bool reached = true;
  int iterations = 0;
  const int state = Run(owner, VisVector_cl(1950, 0, 0), 0, path, &iterations, &reached);
  ConfigVarManager::GetInstance()->Find("z4_rf_mscl")->SetInt(3500);
  EXPECT_EQ(state, SEARCH_SUCCESS_WITH_LIMIT);
  EXPECT_FALSE(reached);
  // The item that goes over the limit is counted as well, so a limit of 100 reads as 101.
  EXPECT_EQ(iterations, 101);
  // The partial path handed out at a limit has to be as free of collisions as a complete one.
  ExpectFree(owner, path);
}

// A corridor from x 1000 to 3000 along y = 0 with the target in its
// middle, the car far outside it: what the search answered, and its flags
// before the answer was fetched.
struct CorridorRun {
  // Stays -1 when no search was found after the start.
  int state = -1;
  bool reached = false;
  bool unplaceable = false;
  bool hitLimit = false;
  bool cutOff = false;
  int iterations = 0;
  ERouterPath path;
};

class CorridorTest : public LocalSearchTest {
 protected:
  // Each wall is 50 thick to either side of its centre line, so the inner faces lie exactly at
  // halfWidth and -halfWidth: 91 gives a corridor 182 wide. The crates stand in four columns of
  // seven, at x 300 to 750 and y -650 to 910, all of them between the car and the corridor's mouth
  // at x 1000.
  CorridorRun RunInCorridor(float halfWidth) {
    AddWall(VisVector_cl(2000, halfWidth + 50.0f, 0), VisVector_cl(1000, 50, 100));
    AddWall(VisVector_cl(2000, -halfWidth - 50.0f, 0), VisVector_cl(1000, 50, 100));
    // Crates between, round which the search spends its first items.
    for (int i = 0; i < 4; ++i)
      for (int j = -3; j <= 3; ++j) AddCrate(VisVector_cl(300.0f + 150.0f * i, 260.0f * j + 130.0f, 0), 30.0f);
    owner = AddCar(VisVector_cl(0, 0, 0), 0.0f);
    CorridorRun run;
    // The plain box does fit at the target in both corridors. A target reported as unplaceable
    // therefore comes from the margin the search adds to the box, not from a collision of the car
    // itself.
    EXPECT_FALSE(Router().HasCollision(Obj(owner), kTo, HeadingMatrix(0.0f), 0, 0.0f));
    EPointTarget target(kTo);
    Router().StartLocalSearch(Obj(owner), owner->position, owner->rotation, &target, 0);
    auto* search = static_cast<ERouterLocalSearch*>(Router().GetSearch(Obj(owner)));
    if (search == nullptr) return run;
    for (int frame = 0; frame < 10000 && search->GetState() == SEARCH_COMPUTING; ++frame) Router().Update();
    // The flags are read while the search is still there to ask, ahead of the call that fetches
    // its answer.
    run.unplaceable = search->IsTargetUnplaceable();
    run.hitLimit = search->HasHitLimit();
    run.cutOff = search->IsTargetCutOff();
    run.iterations = search->GetIterations();
    run.state = Router().GetSearchResult(Obj(owner), run.path, &run.reached);
    return run;
  }

  const VisVector_cl kTo{2000, 0, 0};
  // Set by RunInCorridor, so that the tests can check the returned path with the same car that the
  // search was run for.
  FakeActor* owner = nullptr;
};

TEST_F(CorridorTest, ATargetWhereTheBoxFitsNowhereEndsAsAtALimitEarly) {
  // A little wider than the car, narrower than its box grown by the
  // search's margin: no move can end at the target. The search ends after
  // its first items with its best partial path, as at a limit.
  const CorridorRun run = RunInCorridor(91.0f);
  // The state answered below is the same as for a search that ran out of items. Only these flags
  // tell the cases apart: the target cannot be stood on, yet no limit was hit and the target was
  // not found cut off.
  EXPECT_TRUE(run.unplaceable);
  EXPECT_FALSE(run.hitLimit);
  EXPECT_FALSE(run.cutOff);
  EXPECT_EQ(run.state, SEARCH_SUCCESS_WITH_LIMIT);
  EXPECT_FALSE(run.reached);
  // The equality is exact: the search goes on for this many items before it tests the target and
  // then stops at once. The crates are there so that it is still busy when that count is reached.
  EXPECT_EQ(run.iterations, ERouterLocalSearch::kPoseCheckAfter);
  // More than one node means that the car is given somewhere to go, although the target cannot be
  // reached.
  EXPECT_GT(run.path.GetNodeCount(), 1);
  ExpectFree(owner, run.path);
}

TEST_F(CorridorTest, ACorridorWideEnoughIsDrivenIntoAsBefore) {
  // 19 units more on each side than in the test above, which leaves room for the box with its
  // margin.
  const CorridorRun run = RunInCorridor(110.0f);
  EXPECT_FALSE(run.unplaceable);
  EXPECT_EQ(run.state, SEARCH_SUCCESS);
  EXPECT_TRUE(run.reached);
  ExpectEndsAt(run.path, kTo);
  ExpectFree(owner, run.path);
}

TEST_F(LocalSearchTest, CarInABayReversesOut) {
  // The bay is closed in front at x 280 and at the sides at y 140 and -140, and open at x -300.
  // The car faces the closed end with 280 units between the sides, and its target lies behind it.
  AddWall(VisVector_cl(300, 0, 0), VisVector_cl(20, 200, 100));
  AddWall(VisVector_cl(0, 160, 0), VisVector_cl(300, 20, 100));
  AddWall(VisVector_cl(0, -160, 0), VisVector_cl(300, 20, 100));
  FakeActor* owner = AddCar(VisVector_cl(0, 0, 0), 0.0f);
  const VisVector_cl to(-1500, 800, 0);
  ERouterPath path;
  ASSERT_EQ(Run(owner, to, 0, path), SEARCH_SUCCESS);
  ExpectEndsAt(path, to);
  ExpectFree(owner, path);
  EXPECT_TRUE(Reverses(path));
}

TEST_F(LocalSearchTest, BoatStaysInWaterAndABoatOnLandFails) {
  const std::vector<VisVector_cl> lake = {VisVector_cl(-500, -500, 0), VisVector_cl(3000, -500, 0),
                                          VisVector_cl(3000, 500, 0), VisVector_cl(-500, 500, 0)};
  FakeActor* water = AddObject(MakeArea(lake, 50.0f, WaterTerrain()));
  // An ordinary car record with just its terrain changed; that alone binds the owner to water.
  FakeActor boatRecord = MakeCar(VisVector_cl(0, 0, 0), 0.0f, false);
  boatRecord.terrain = router::TERRAIN_BOAT;
  FakeActor* boat = AddObject(boatRecord);
  const VisVector_cl to(2500, 0, 0);
  ERouterPath path;
  ASSERT_EQ(Run(boat, to, 0, path), SEARCH_SUCCESS);
  ExpectEndsAt(path, to);
  // Only the centre of the boat is tested here, not its box. The loop stops short of the end
  // itself, but ExpectEndsAt has already placed that within 5 units of a target that lies 500 from
  // the nearest shore.
  for (float s = 0.0f; s < path.GetLength(); s += 5.0f) {
    const VisVector_cl p = path.GetPosition(s);
    EXPECT_TRUE(world.IsInsidePolygon(Act(water), p.x, p.y)) << s;
  }
  FakeActor landRecord = boatRecord;
  // The lake ends at y 500, so this boat starts 1500 units from the shore. Its target is still in
  // the water: the failure comes from where it stands.
  landRecord.position = VisVector_cl(0, 2000, 0);
  FakeActor* land = AddObject(landRecord);
  EXPECT_EQ(Run(land, to, 0, path), SEARCH_FAILED);
}

TEST_F(LocalSearchTest, ClosedAreaIsDrivenRound) {
  const std::vector<VisVector_cl> closed = {VisVector_cl(800, -400, 0), VisVector_cl(1200, -400, 0),
                                            VisVector_cl(1200, 400, 0), VisVector_cl(800, 400, 0)};
  AddObject(MakeArea(closed, 200.0f, BarricadeTerrain()));
  FakeActor* owner = AddCar(VisVector_cl(0, 0, 0), 0.0f);
  const VisVector_cl to(2200, 0, 0);
  ERouterPath path;
  ASSERT_EQ(Run(owner, to, 0, path), SEARCH_SUCCESS);
  ExpectEndsAt(path, to);
  ExpectFree(owner, path);
  // Straight through would be 2200. Round the corners at (800, 400) and (1200, 400) even a point
  // needs about 894 + 400 + 1077 = 2371, so any length under 2300 would mean that the area was
  // cut.
  EXPECT_GT(path.GetLength(), 2300.0f);
}

// The generated town's river: a car and a person cross it on a bridge deck,
// while the water beside the deck still stops them.
TEST_F(LocalSearchTest, TheTownsRiverIsCrossedOnABridgeDeck) {
  FakeTownOptions options;
  options.lots = 16;
  const FakeTown town = BuildFakeTown(world, options);
  RegisterFakeTown(world, Router());
  // Counted from the town's lower edge in whole blocks. The deck lies on this street, so start,
  // target and the crossing share one x.
  const float deckX = town.min + 2.0f * town.blockSize;  // the middle street
  const float middle = 0.5f * (town.riverY0 + town.riverY1);
  for (bool person : {false, true}) {
    FakeActor* owner = person ? AddPersonAt(VisVector_cl(deckX, town.riverY0 - 220.0f, 0))
                              : AddCar(VisVector_cl(deckX, town.riverY0 - 220.0f, 0), 0.5f * kPi);
    // Checked ahead of the search, so that a wrong town fixture shows up here and not as a
    // puzzling path: the deck's middle must be free, and the water 500 units beside it must not
    // be.
    EXPECT_FALSE(Router().HasCollision(Obj(owner), VisVector_cl(deckX, middle, 0), HeadingMatrix(0.5f * kPi), 0, 0.0f))
        << person;
    EXPECT_TRUE(
        Router().HasCollision(Obj(owner), VisVector_cl(deckX + 500.0f, middle, 0), HeadingMatrix(0.5f * kPi), 0, 0.0f))
        << person;
    // The start lies 220 before the river and the target 200 behind it, so the direct way is the
    // river's width plus 420. The length check below allows a fifth more: for a river 400 wide
    // that is 820 direct and 984 at most.
    const VisVector_cl to(deckX, town.riverY1 + 200.0f, 0);
    ERouterPath path;
    bool reached = false;
    ASSERT_EQ(Run(owner, to, 0, path, nullptr, &reached), SEARCH_SUCCESS) << person;
    EXPECT_TRUE(reached) << person;
    ExpectEndsAt(path, to);
    ExpectFree(owner, path);
    // Straight over the deck, not round the river's end.
    EXPECT_LT(path.GetLength(), 1.2f * (to.y - owner->position.y)) << person;
    Router().RemoveObject(Obj(owner));
    world.Remove(owner);
  }
}

TEST_F(LocalSearchTest, PersonWalksIntoAnOpenHouseThroughItsDoor) {
  // The volume's first axis runs through the door, whose wing stands open.
  FakeActor record = MakeOpenHouse(VisVector_cl(2000, 0, 0), 0.0f);
  // Both the house and its door have to be open for the way in; setting the first door's state to
  // 2 opens the wing.
  record.open = true;
  record.doors[0].doorState = 2;
  record.descriptionGeoms.clear();  // no floor slab: the walls only
  // The volume reaches 280 to each side of the house's centre and is turned by a quarter, so its
  // own x axis lies along world y. The person comes from y -1500, the side of the door at y -280,
  // and the target at y 100 lies inside.
  record.containerVolume = OrientedBox(VisVector_cl(280, 280, 150), VisVector_cl(0, 0, 150), HeadingMatrix(kPi / 2));
  AddObject(record);
  FakeActor* owner = AddPersonAt(VisVector_cl(2000, -1500, 0));
  const VisVector_cl to(2000, 100, 10);
  ERouterPath path;
  bool reached = false;
  ASSERT_EQ(Run(owner, to, 0, path, nullptr, &reached), SEARCH_SUCCESS);
  EXPECT_TRUE(reached);
  ExpectEndsAt(path, to);
  ExpectFree(owner, path);
}

// The first candidates a new search makes from the start pose.
TEST_F(LocalSearchTest, FirstCandidatesFollowTheOwnersAbilities) {
  // These searches are constructed but never computed, so the open list holds exactly the
  // candidates made from the start pose.
  struct Case {
    const char* name;
    bool person;
    VisVector_cl to;
    float heading;  // required at the target; negative for none
    uint32_t flags;
    std::vector<int> kinds;  // of the open items, sorted
  };
  const float turned = 120.0f * kPi / 180.0f;
  // With a required heading of 120 degrees the vehicle gets a candidate of another kind than for a
  // plain target, and the no-avoidance flag changes that kind again. A heading of 0.01 radians,
  // about half a degree, counts as the same heading and gives the same candidate as no heading at
  // all.
  const Case cases[] = {
      {"person, target behind", true, VisVector_cl(-1000, 0, 0), -1.0f, 0, {0, 1, 1}},
      {"vehicle, ahead, turned 120 degrees", false, VisVector_cl(1000, 0, 0), turned, 0, {2}},
      {"vehicle, ahead, turned 120 degrees, no avoidance",
       false,
       VisVector_cl(1000, 0, 0),
       turned,
       RCF_NO_AVOIDANCE,
       {1}},
      {"vehicle, ahead, same heading", false, VisVector_cl(1000, 0, 0), 0.01f, 0, {0}},
      {"vehicle, ahead, no heading", false, VisVector_cl(1000, 0, 0), -1.0f, 0, {0}},
  };
  for (const Case& c : cases) {
    FakeActor* owner = c.person ? AddPersonAt(VisVector_cl(0, 0, 0)) : AddCar(VisVector_cl(0, 0, 0), 0.0f);
    // The two constructors decide whether the target asks for a heading; the table's negative
    // value never reaches the search.
    EPointTarget target = c.heading >= 0.0f ? EPointTarget(c.to, c.heading) : EPointTarget(c.to);
    RouterSearchStart start = StartFrom(owner, &target, c.flags);
    ERouterLocalSearch search(start);
    std::vector<int> kinds;
    for (int i = 0; i < search.GetOpenCount(); ++i) kinds.push_back(search.GetOpenItem(i).kind);
    // The open list is a heap, so the order of its items says nothing; sorting makes the
    // comparison independent of it.
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, c.kinds) << c.name;
    if (c.person) {
      // The straight move starts with a turn on the spot.
      for (int i = 0; i < search.GetOpenCount(); ++i) {
        if (search.GetOpenItem(i).kind == SearchItem::kStraight) {
          // The price of the turn is carried in the item's starting cost: 200 here, for a target
          // straight behind.
          EXPECT_FLOAT_EQ(search.GetOpenItem(i).g0, 200.0f);
        }
      }
      EXPECT_FLOAT_EQ(search.GetCurveLength(), 80.0f);
    } else {
      EXPECT_FLOAT_EQ(search.GetCurveLength(), 250.0f);
    }
    Router().RemoveObject(Obj(owner));
    world.Remove(owner);
  }
}

TEST_F(LocalSearchTest, SearchesThatEndAtOnce) {
  FakeActor* owner = AddCar(VisVector_cl(0, 0, 0), 0.0f);
  ERouterPath path;
  // Within 5 units: success with an empty path.
  EXPECT_EQ(Run(owner, VisVector_cl(3, 0, 0), 0, path), SEARCH_SUCCESS);
  // Being there already counts as success, so callers have to expect a successful answer without
  // any node to follow.
  EXPECT_EQ(path.GetNodeCount(), 0);
  // No sweep allowed: the limit before anything is stored.
  ConfigVarManager::GetInstance()->Find("z4_rf_mscl")->SetInt(0);
  // With the limit at 0 there is no partial path to offer, so the answer is a failure and not the
  // success with limit that the U trap gets.
  EXPECT_EQ(Run(owner, VisVector_cl(1000, 0, 0), 0, path), SEARCH_FAILED);
  ConfigVarManager::GetInstance()->Find("z4_rf_mscl")->SetInt(3500);
  // A person that may not curve still turns on the spot and walks straight.
  ConfigVarManager::GetInstance()->Find("z4_rf_personusecurve")->SetBool(false);
  FakeActor* person = AddPersonAt(VisVector_cl(0, 500, 0));
  EXPECT_EQ(Run(person, VisVector_cl(-800, 900, 0), 0, path), SEARCH_SUCCESS);
  ConfigVarManager::GetInstance()->Find("z4_rf_personusecurve")->SetBool(true);
  // A degree of 2 is a straight piece, so this shows that no real curve was used anywhere on the
  // way.
  for (int i = 0; i < path.GetCurveCount(); ++i) EXPECT_EQ(path.GetCurve(i).mDegree, 2) << i;
  ExpectEndsAt(path, VisVector_cl(-800, 900, 0));
}

TEST_F(LocalSearchTest, OpenListTiesPopTheRightChildFirst) {
  FakeActor* owner = AddCar(VisVector_cl(0, 0, 0), 0.0f);
  // Only 3 units away, which is within the distance at which a search ends in its constructor.
  EPointTarget target(VisVector_cl(3, 0, 0));
  RouterSearchStart start;
  start.owner = Obj(owner);
  start.target = &target;
  ERouterLocalSearch search(start);  // ends at once: the open list is empty
  // After the 1 is popped, the 3 moves to the root above the two equal items, and the right one,
  // pushed as number 2, rises. Number 1 follows and then the 3, which gives 0, 2, 1, 3.
  const float fs[] = {1, 2, 2, 3};
  for (int i = 0; i < 4; ++i) {
    SearchItem item;
    item.f = fs[i];
    // The depth serves as a label here, to tell the two items of equal cost apart.
    item.depth = i;
    search.PushItem(item);
  }
  std::vector<int> order;
  while (search.GetOpenCount() > 0) {
    SearchItem item;
    search.PopItem(item);
    order.push_back(item.depth);
  }
  // The order of ties is fixed because it can decide which of two equally good paths is found
  // first. A heap that prefers the left child would give 0, 1, 2, 3.
  EXPECT_EQ(order, (std::vector<int>{0, 2, 1, 3}));
}

// Runs a search by hand with the given share per call.
static ERouterPath RunShares(FakeActor* owner, const VisVector_cl& to, double share, int* calls) {
  // The search is built directly and never given to the route finder, so the path depends on
  // nothing but the share. That makes it the reference for the tests that go through the router.
  // The target is declared ahead of the search, which is given its address, and so outlives it.
  EPointTarget target(to);
  RouterSearchStart start;
  start.owner = FakeRouterWorld::Object(owner);
  start.position = owner->position;
  start.rotation = owner->rotation;
  start.target = &target;
  ERouterLocalSearch search(start);
  *calls = 0;
  while (search.GetState() == SEARCH_COMPUTING && *calls < 100000) {
    // Even a share of 0 completes a sweep, so every call makes progress and the loop comes to an
    // end.
    search.Compute(share);
    ++*calls;
  }
  ERouterPath path;
  // The state is not handed back, so callers check that the path has more than one node before
  // they compare it; otherwise two empty paths could pass as equal.
  search.GetResult(path);
  return path;
}

TEST_F(LocalSearchTest, SmallSharesGiveTheSamePathAsOneLargeShare) {
  // This wall covers y -400 to 600 and the next one -800 to 200. Both block y = 0, and the short
  // way passes below the first and above the second, so the search has real work to do and can be
  // paused in the middle of it.
  AddWall(VisVector_cl(1000, 100, 0), VisVector_cl(100, 500, 100));
  AddWall(VisVector_cl(1800, -300, 0), VisVector_cl(100, 500, 100));
  FakeActor* owner = AddCar(VisVector_cl(0, 0, 0), 0.0f);
  int small = 0, large = 0;
  // No clock runs here: a share of 0 pauses after every sweep.
  const ERouterPath a = RunShares(owner, VisVector_cl(2800, 0, 0), 0.0, &small);
  const ERouterPath b = RunShares(owner, VisVector_cl(2800, 0, 0), 1.0, &large);
  // A full share runs the whole search in a single call, so only the other path was made with
  // pauses.
  EXPECT_EQ(large, 1);
  EXPECT_GT(small, 3);
  ASSERT_GT(a.GetNodeCount(), 1);
  // FindFirstDifference answers -1 when the paths are the same.
  EXPECT_EQ(a.FindFirstDifference(b), -1);
}

TEST_F(LocalSearchTest, TheStepsWorkBudgetOnlyDecidesWhereTheSearchPauses) {
  AddWall(VisVector_cl(1000, 100, 0), VisVector_cl(100, 500, 100));
  AddWall(VisVector_cl(1800, -300, 0), VisVector_cl(100, 500, 100));
  FakeActor* owner = AddCar(VisVector_cl(0, 0, 0), 0.0f);
  int calls = 0;
  const ERouterPath alone = RunShares(owner, VisVector_cl(2800, 0, 0), 1.0, &calls);
  ASSERT_GT(alone.GetNodeCount(), 1);
  // From the smallest budget, which stops at every chance, up to the default. Each round starts a
  // new search for the same owner after the last result was fetched.
  for (int units : {1, 300, 5000, ERouteFinder::kDefaultStepWork}) {
    ConfigVarManager::GetInstance()->Find("z4_rf_stepwork")->SetInt(units);
    EPointTarget target(VisVector_cl(2800, 0, 0));
    Router().StartLocalSearch(Obj(owner), owner->position, owner->rotation, &target, 0);
    int steps = 0;
    // The cap keeps a search that stays pending from hanging the test; the result check below then
    // fails.
    while (Router().GetPendingSearchCount() > 0 && steps < 100000) {
      Router().UpdateStep();
      ++steps;
    }
    ERouterPath path;
    ASSERT_EQ(Router().GetSearchResult(Obj(owner), path), SEARCH_SUCCESS) << units;
    // Compared with a run that had no step budget at all, so a pause that lost or changed any
    // state would show here.
    EXPECT_EQ(path.FindFirstDifference(alone), -1) << units;
    if (units == 1) {
      EXPECT_GT(steps, 3);  // one item a step
    }
  }
  ConfigVarManager::GetInstance()->Find("z4_rf_stepwork")->SetInt(ERouteFinder::kDefaultStepWork);
}

// A person's box keeps its axes, a car's turns: each, paused many times
// within its steps, walks or drives the path of one uninterrupted run.
TEST_F(LocalSearchTest, OwnersPausedWithinTheirStepsKeepThePathOfOneRun) {
  // Each owner has its own wall: this one blocks the person's way along y = 0. The car's line from
  // (0, -1200) to (2800, 0) passes well below it and meets the second wall near y -430.
  AddWall(VisVector_cl(600, 60, 0), VisVector_cl(40, 200, 100));
  AddWall(VisVector_cl(1800, -300, 0), VisVector_cl(100, 500, 100));
  struct Case {
    const char* name;
    FakeActor* owner;
    VisVector_cl to;
  };
  // Both owners are placed while the table is built, before the first search. The reference run
  // and the paused runs therefore see the same obstacles, including the other owner.
  const Case cases[] = {{"person", AddPersonAt(VisVector_cl(0, 0, 0)), VisVector_cl(1200, 0, 0)},
                        {"car", AddCar(VisVector_cl(0, -1200, 0), 0.0f), VisVector_cl(2800, 0, 0)}};
  for (const Case& c : cases) {
    int calls = 0;
    const ERouterPath alone = RunShares(c.owner, c.to, 1.0, &calls);
    ASSERT_GT(alone.GetNodeCount(), 1) << c.name;
    // With 1 unit the search stops as often as it can; with 300 the pauses fall at other places
    // within the work.
    for (int units : {1, 300}) {
      ConfigVarManager::GetInstance()->Find("z4_rf_stepwork")->SetInt(units);
      EPointTarget target(c.to);
      Router().StartLocalSearch(Obj(c.owner), c.owner->position, c.owner->rotation, &target, 0);
      for (int step = 0; step < 100000 && Router().GetPendingSearchCount() > 0; ++step) Router().UpdateStep();
      ERouterPath path;
      ASSERT_EQ(Router().GetSearchResult(Obj(c.owner), path), SEARCH_SUCCESS) << c.name << " " << units;
      EXPECT_EQ(path.FindFirstDifference(alone), -1) << c.name << " " << units;
    }
  }
  ConfigVarManager::GetInstance()->Find("z4_rf_stepwork")->SetInt(ERouteFinder::kDefaultStepWork);
}

TEST_F(LocalSearchTest, SearchesTakingTurnsInAStepKeepTheirOwnViewOfTheShapes) {
  // Each car stands in the other's way: its own box is left out of its own
  // search only.
  AddWall(VisVector_cl(1000, 400, 0), VisVector_cl(100, 300, 100));
  // The cars face each other on y = 0: the first has to get past x 1500, where the second stands,
  // and the second past x 0, where the first does.
  FakeActor* first = AddCar(VisVector_cl(0, 0, 0), 0.0f);
  FakeActor* second = AddCar(VisVector_cl(1500, 0, 0), kPi);
  const VisVector_cl firstTo(3000, 0, 0), secondTo(-1500, 0, 0);
  int calls = 0;
  // The reference paths are made with both cars already in place, since each is an obstacle to the
  // other. Taken earlier, they would lead straight through.
  const ERouterPath firstAlone = RunShares(first, firstTo, 1.0, &calls);
  const ERouterPath secondAlone = RunShares(second, secondTo, 1.0, &calls);
  ASSERT_GT(firstAlone.GetNodeCount(), 1);
  ASSERT_GT(secondAlone.GetNodeCount(), 1);

  // Both targets stay alive while the two searches are pending together.
  EPointTarget firstTarget(firstTo), secondTarget(secondTo);
  Router().StartLocalSearch(Obj(first), first->position, first->rotation, &firstTarget, 0);
  Router().StartLocalSearch(Obj(second), second->position, second->rotation, &secondTarget, 0);
  // Quanta of 100 units a point of priority: the two take turns many times
  // within each step.
  for (int step = 0; step < 1000 && Router().GetPendingSearchCount() > 0; ++step) Router().UpdateStep();
  ERouterPath a, b;
  ASSERT_EQ(Router().GetSearchResult(Obj(first), a), SEARCH_SUCCESS);
  ASSERT_EQ(Router().GetSearchResult(Obj(second), b), SEARCH_SUCCESS);
  // If one search's exclusion of its own box leaked into the other's turn, that car would drive
  // through its neighbour or find itself blocked, and its path would differ.
  EXPECT_EQ(a.FindFirstDifference(firstAlone), -1);
  EXPECT_EQ(b.FindFirstDifference(secondAlone), -1);
}

TEST_F(LocalSearchTest, ALimitChangedBetweenStepsHoldsFromTheNextStep) {
  AddWall(VisVector_cl(1000, 100, 0), VisVector_cl(100, 500, 100));
  AddWall(VisVector_cl(1800, -300, 0), VisVector_cl(100, 500, 100));
  FakeActor* owner = AddCar(VisVector_cl(0, 0, 0), 0.0f);
  ConfigVar* work = ConfigVarManager::GetInstance()->Find("z4_rf_stepwork");
  ConfigVar* items = ConfigVarManager::GetInstance()->Find("z4_rf_mscl");
  ASSERT_NE(work, nullptr);
  ASSERT_NE(items, nullptr);
  // The value in force is kept, so the limit can be put back without assuming a default.
  const int itemsBefore = items->GetInt();
  work->SetInt(1);  // one item a step
  EPointTarget target(VisVector_cl(2800, 0, 0));
  Router().StartLocalSearch(Obj(owner), owner->position, owner->rotation, &target, 0);
  auto* search = static_cast<ERouterLocalSearch*>(Router().GetSearch(Obj(owner)));
  ASSERT_NE(search, nullptr);
  for (int step = 0; step < 3; ++step) Router().UpdateStep();
  // The search must still be running after three items, or the changed limit would have nothing to
  // act on.
  ASSERT_EQ(search->GetState(), SEARCH_COMPUTING);
  EXPECT_FALSE(search->HasHitLimit());
  // The limit is set to the number already used. If that is 3, the next item makes it 4, which is
  // over the limit, just as 101 is over 100 in the U trap.
  items->SetInt(search->GetIterations());
  Router().UpdateStep();
  EXPECT_TRUE(search->HasHitLimit());
  // Which final state it takes is left open: that depends on whether a partial path was stored by
  // then.
  EXPECT_NE(search->GetState(), SEARCH_COMPUTING);
  items->SetInt(itemsBefore);
  work->SetInt(ERouteFinder::kDefaultStepWork);
}

TEST_F(LocalSearchTest, ObstacleRemovedUnderAPendingSearch) {
  FakeActor* wall = AddWall(VisVector_cl(1000, 0, 0), VisVector_cl(100, 500, 100));
  FakeActor* owner = AddCar(VisVector_cl(0, 0, 0), 0.0f);
  EPointTarget target(VisVector_cl(2500, 0, 0));
  Router().StartLocalSearch(Obj(owner), owner->position, owner->rotation, &target, 0);
  auto* search = static_cast<ERouterLocalSearch*>(Router().GetSearch(Obj(owner)));
  // Driven by hand with a share of 0, one sweep a call, so that the search has met the wall but is
  // not finished when the wall goes.
  for (int i = 0; i < 3 && search->GetState() == SEARCH_COMPUTING; ++i) search->Compute(0.0);
  ASSERT_EQ(search->GetState(), SEARCH_COMPUTING);
  // Corner nodes name the wall; it goes, and the search goes on without it.
  Router().RemoveObject(Obj(wall));
  // Removed from the world too. The nodes keep the shape's id and not a pointer, so looking it up
  // now has to cope with finding nothing.
  world.Remove(wall);
  for (int i = 0; i < 10000 && search->GetState() == SEARCH_COMPUTING; ++i) search->Compute(0.0);
  ERouterPath path;
  EXPECT_EQ(Router().GetSearchResult(Obj(owner), path), SEARCH_SUCCESS);
  ExpectEndsAt(path, VisVector_cl(2500, 0, 0));
  // Checked against the ground as it is now, without the wall.
  ExpectFree(owner, path);
}

TEST_F(LocalSearchTest, ComputingSearchSavedAndLoadedEndsOnTheSamePath) {
  AddWall(VisVector_cl(1000, 100, 0), VisVector_cl(100, 500, 100));
  FakeActor* owner = AddCar(VisVector_cl(0, 0, 0), 0.0f);
  const VisVector_cl to(2500, 0, 0);
  int calls = 0;
  // The path of a search that was never saved, as the measure for the loaded one.
  const ERouterPath never = RunShares(owner, to, 0.0, &calls);

  EPointTarget target(to);
  RouterSearchStart start = StartFrom(owner, &target);
  ERouterLocalSearch search(start);
  search.Compute(0.0);
  ASSERT_EQ(search.GetState(), SEARCH_COMPUTING);
  // More than the start and target nodes, so the archive has a graph to carry and not just two
  // ends.
  ASSERT_GT(search.GetNodeCount(), 2);
  ArchiveFile file;
  ASSERT_TRUE(file.Write([&](Archive& a) { EXPECT_TRUE(search.SerializeTo(a)); }));
  // The id counter is static and shared by all searches. After loading it may not be lower than
  // before, or new nodes could be given ids that are already taken.
  const int32_t counter = SearchNode::GetIdCounter();
  // Built without a start record, so everything it needs to finish the search has to come out of
  // the archive.
  ERouterLocalSearch loaded;
  ASSERT_TRUE(file.Read([&](Archive& a) {
    EXPECT_TRUE(loaded.SerializeFrom(a));
    // Nothing may be left over: a reader that takes fewer bytes than were written would put
    // whatever follows in a saved game out of step.
    EXPECT_EQ(a.GetBytesLeft(), 0);
  }));
  EXPECT_EQ(loaded.GetState(), SEARCH_COMPUTING);
  EXPECT_EQ(loaded.GetOpenCount(), search.GetOpenCount());
  // A search loaded while computing is marked to restart. The path must still come out the same,
  // which the last check shows.
  EXPECT_TRUE(loaded.IsRestartPending());
  EXPECT_GE(SearchNode::GetIdCounter(), counter);
  while (loaded.GetState() == SEARCH_COMPUTING) loaded.Compute(0.0);
  ERouterPath path;
  EXPECT_EQ(loaded.GetResult(path), SEARCH_SUCCESS);
  EXPECT_EQ(path.FindFirstDifference(never), -1);
}

TEST_F(LocalSearchTest, FinishedSearchWritesOnlyItsBase) {
  FakeActor* owner = AddCar(VisVector_cl(0, 0, 0), 0.0f);
  EPointTarget target(VisVector_cl(2, 0, 0));
  RouterSearchStart start;
  start.owner = Obj(owner);
  start.target = &target;
  ERouterLocalSearch search(start);
  // The target is 2 units away, so the search is over before anything is computed.
  ASSERT_EQ(search.GetState(), SEARCH_SUCCESS);
  ArchiveFile file;
  ASSERT_TRUE(file.Write([&](Archive& a) { EXPECT_TRUE(search.SerializeTo(a)); }));
  ERouterLocalSearch loaded;
  ASSERT_TRUE(file.Read([&](Archive& a) {
    EXPECT_TRUE(loaded.SerializeFrom(a));
    // The reader has to see from the stored state that no nodes or open items follow, and must not
    // try to read them.
    EXPECT_EQ(a.GetBytesLeft(), 0);
  }));
  EXPECT_EQ(loaded.GetState(), SEARCH_SUCCESS);
  // Unlike a search saved while computing, a finished one has nothing to take up again.
  EXPECT_FALSE(loaded.IsRestartPending());
}

TEST_F(LocalSearchTest, DamagedRecordsAreRefusedWithTheirText) {
  AddWall(VisVector_cl(1000, 100, 0), VisVector_cl(100, 500, 100));
  FakeActor* owner = AddCar(VisVector_cl(0, 0, 0), 0.0f);
  EPointTarget target(VisVector_cl(2500, 0, 0));
  RouterSearchStart start = StartFrom(owner, &target);
  ERouterLocalSearch search(start);
  search.Compute(0.0);
  ArchiveFile file;
  ASSERT_TRUE(file.Write([&](Archive& a) { search.SerializeTo(a); }));
  const std::string bytes = ReadFile(file.Path());
  // Makes sure the record holds more than a header: over 200 bytes give at least 29 cuts.
  ASSERT_GT(bytes.size(), 200u);
  // Every cut ends the read with false and a text, never a crash.
  for (size_t cut = 1; cut < bytes.size(); cut += 7) {
    // Steps of 7 move the cut through every position within a four-byte value: 1, 8, 15 and 22
    // leave remainders of 1, 0, 3 and 2. Values are thus cut in the middle as well as between each
    // other.
    ArchiveFile damaged;
    WriteFile(damaged.Path(), bytes.substr(0, cut));
    // Emptied for each cut, so that the text found below belongs to this read and not to an
    // earlier one.
    console.printed.clear();
    bool read = false;
    damaged.Read([&](Archive& a) {
      // A new search for each cut, so that nothing half read is carried over to the next.
      ERouterLocalSearch loaded;
      EXPECT_FALSE(loaded.SerializeFrom(a)) << cut;
      read = true;
    });
    // With a very short file the archive may not open, and then the callback never runs; a text is
    // only asked for when it did.
    if (read) {
      EXPECT_TRUE(console.Mentions("SerializeFrom failed")) << cut;
    }
  }
}

// What the first sweep of a vehicle facing a crate leaves behind.
TEST_F(LocalSearchTest, FirstSweepAgainstACrate) {
  // The crate covers x 650 to 950 and y -150 to 150, square across the way to the target at x
  // 1600.
  struct Case {
    const char* name;
    uint32_t flags;
    int cornerNodes;  // first corner nodes on the crate's outline after the first sweep
  };
  const Case cases[] = {
      {"two silhouette corners, pushed out", 0, 2},
      {"no avoidance: no nodes at all", RCF_NO_AVOIDANCE, 0},
  };
  FakeActor* crate = AddCrate(VisVector_cl(800, 0, 0), 150.0f);
  FakeActor* owner = AddCar(VisVector_cl(0, 0, 0), 0.0f);
  // Nodes name their obstacle by the id of its shape, not by the actor.
  const int32_t crateId = Router().GetShape(Obj(crate), 0)->GetId();
  for (const Case& c : cases) {
    EPointTarget target(VisVector_cl(1600, 0, 0));
    RouterSearchStart start = StartFrom(owner, &target, c.flags);
    ERouterLocalSearch search(start);
    search.Compute(0.0);
    int corners = 0;
    // Ids come from the shared counter, so the range also takes in nodes of earlier searches.
    // GetNode gives null for an id this search does not hold, hence the check.
    for (int id = 1; id <= SearchNode::GetIdCounter(); ++id) {
      SearchNode* node = search.GetNode(id);
      if (node == nullptr || node->obstacle != crateId || node->walk != 0) continue;
      ++corners;
      // Outside the crate by about the clearance (a corner node may move
      // aside by a little where the outline turns away).
      const float dx = std::fabs(node->position.x - 800.0f) - 150.0f;
      // Each value is the distance beyond the crate's side along one axis and is negative within
      // its span; the larger one tells how far outside the node lies. At (800, 170) they are -150
      // and 20, so the node is 20 outside.
      const float dy = std::fabs(node->position.y) - 150.0f;
      EXPECT_GT(std::fmax(dx, dy), 0.5f * search.GetClearance()) << c.name;
    }
    EXPECT_EQ(corners, c.cornerNodes) << c.name;
  }
}

TEST_F(LocalSearchTest, AShapeKeptAfterTheFirstStillStopsTheSweep) {
  // A wall (the lower id) runs beside the whole way, near enough to be kept
  // but clear of every placement; a crate stands on the way.
  struct Case {
    const char* name;
    VisVector_cl target;
  };
  const Case cases[] = {
      {"straight", VisVector_cl(1600, 0, 0)},
      {"curve", VisVector_cl(1600, 300, 0)},
  };
  for (const Case& c : cases) {
    // The wall covers y -260 to -220 and runs from x -100 to 1700, past the car and the whole way.
    FakeActor* beside = AddWall(VisVector_cl(800, -240, 0), VisVector_cl(900, 20, 100));
    // Placed at six tenths of the way: (960, 0) for the straight case and (960, 180) for the
    // curve.
    FakeActor* onWay = AddCrate(c.target * 0.6f, 150.0f);
    FakeActor* owner = AddCar(VisVector_cl(0, 0, 0), 0.0f);
    const int32_t besideId = Router().GetShape(Obj(beside), 0)->GetId();
    const int32_t onWayId = Router().GetShape(Obj(onWay), 0)->GetId();
    // Shapes get their ids in the order they are added. The test only means something if the wall
    // comes first, so that a sweep that stopped looking after the first shape would miss the
    // crate.
    ASSERT_LT(besideId, onWayId) << c.name;
    EPointTarget target(c.target);
    RouterSearchStart start = StartFrom(owner, &target);
    ERouterLocalSearch search(start);
    search.Compute(0.0);
    int cornersBeside = 0, cornersOnWay = 0;
    for (int id = 1; id <= SearchNode::GetIdCounter(); ++id) {
      SearchNode* node = search.GetNode(id);
      if (node == nullptr || node->walk != 0) continue;
      cornersBeside += node->obstacle == besideId ? 1 : 0;
      cornersOnWay += node->obstacle == onWayId ? 1 : 0;
    }
    // No corner of the wall may be offered, since it stops no placement. The crate must give both
    // of its corners, which shows that it was found although it comes later.
    EXPECT_EQ(cornersBeside, 0) << c.name;
    EXPECT_EQ(cornersOnWay, 2) << c.name;
    Router().RemoveObject(Obj(owner));
    Router().RemoveObject(Obj(onWay));
    Router().RemoveObject(Obj(beside));
  }
}

TEST_F(LocalSearchTest, ShuntingStoresTwoMovesAndBackwardCurvesFaceAgainstTheirTangent) {
  // A target behind the vehicle that must be reached facing the other way.
  FakeActor* owner = AddCar(VisVector_cl(0, 0, 0), 0.0f);
  EPointTarget target(VisVector_cl(-600, 600, 0), kPi / 2);
  RouterSearchStart start = StartFrom(owner, &target);
  ERouterLocalSearch search(start);
  while (search.GetState() == SEARCH_COMPUTING) search.Compute(1.0);
  // A result at the limit will do as well: the stored moves are looked at here, not the final
  // path.
  ASSERT_NE(search.GetState(), SEARCH_FAILED);
  bool sawBackward = false;
  // Move ids start at 1, so the count itself is the last valid id.
  for (int id = 1; id <= search.GetMoveCount(); ++id) {
    const SearchMove& move = search.GetMove(id);
    if (move.direction == 2 && move.curve.mDegree >= 2) {
      // The derivative at the curve's end points the way the vehicle moves. Driving backwards it
      // faces the opposite way, so the tangent is negated: moving towards -x at the end means a
      // heading of 0.
      const VisVector_cl tangent = move.curve.GetDerivative(1.0f) * -1.0f;
      const float want = std::atan2(tangent.y, tangent.x);
      // Headings that differ by a full turn are the same, so the difference is wrapped: 3.1 and
      // -3.1 are 6.2 apart as numbers but only about 0.08 as directions.
      float d = std::fabs(move.end.heading - want);
      while (d > kPi) d = std::fabs(d - 2 * kPi);
      EXPECT_LT(d, 0.01f) << id;
      sawBackward = true;
    }
    // The second piece of a shunting move follows the first.
    if (id > 1 && move.start.direction != 0 && move.start.direction != move.direction &&
        search.GetParentMove(id) == id - 1) {
      // Compared exactly: the second piece starts from the very position where the first one
      // ended, not from one worked out anew.
      EXPECT_EQ(search.GetMove(id - 1).end.position.x, move.start.position.x);
    }
  }
  // Without this the test would also pass if no backward curve had been made, as the loop would
  // have had nothing to check.
  EXPECT_TRUE(sawBackward);
}

TEST_F(LocalSearchTest, BoatWhoseWaterAreaGoesFails) {
  const std::vector<VisVector_cl> lake = {VisVector_cl(-500, -500, 0), VisVector_cl(3000, -500, 0),
                                          VisVector_cl(3000, 500, 0), VisVector_cl(-500, 500, 0)};
  FakeActor* water = AddObject(MakeArea(lake, 50.0f, WaterTerrain()));
  FakeActor boatRecord = MakeCar(VisVector_cl(0, 0, 0), 0.0f, false);
  boatRecord.terrain = router::TERRAIN_BOAT;
  FakeActor* boat = AddObject(boatRecord);
  EPointTarget target(VisVector_cl(2500, 0, 0));
  Router().StartLocalSearch(Obj(boat), boat->position, boat->rotation, &target, 0);
  auto* search = static_cast<ERouterLocalSearch*>(Router().GetSearch(Obj(boat)));
  // The search has noted its water area by id when it was created; -1 would mean that it found
  // none.
  ASSERT_NE(search->GetWaterAreaId(), -1);
  Router().RemoveVirtualObject(Act(water));
  world.Remove(water);
  // A full share, so the search has every chance to go on. With its water gone it has to end in
  // failure rather than lead the boat over land.
  search->Compute(1.0);
  ERouterPath path;
  EXPECT_EQ(Router().GetSearchResult(Obj(boat), path), SEARCH_FAILED);
}

// A shape the search looked up by id while it ran is looked up again in its
// next run: a water area that went between the runs is seen gone.
TEST_F(LocalSearchTest, BoatWhoseWaterAreaGoesBetweenRunsFails) {
  const std::vector<VisVector_cl> lake = {VisVector_cl(-500, -500, 0), VisVector_cl(3000, -500, 0),
                                          VisVector_cl(3000, 500, 0), VisVector_cl(-500, 500, 0)};
  FakeActor* water = AddObject(MakeArea(lake, 50.0f, WaterTerrain()));
  // An island of sorts at x 1100 to 1300, across the straight way. It keeps the search from
  // finishing in its first sweep, so that there is a second run in which the area can be missing.
  AddWall(VisVector_cl(1200, 0, 0), VisVector_cl(100, 200, 100));
  FakeActor boatRecord = MakeCar(VisVector_cl(0, 0, 0), 0.0f, false);
  boatRecord.terrain = router::TERRAIN_BOAT;
  FakeActor* boat = AddObject(boatRecord);
  EPointTarget target(VisVector_cl(2500, 0, 0));
  Router().StartLocalSearch(Obj(boat), boat->position, boat->rotation, &target, 0);
  auto* search = static_cast<ERouterLocalSearch*>(Router().GetSearch(Obj(boat)));
  ASSERT_NE(search->GetWaterAreaId(), -1);
  // One sweep: enough for the search to have looked up its water area once before the area is
  // removed.
  search->Compute(0.0);
  ASSERT_EQ(search->GetState(), SEARCH_COMPUTING);
  Router().RemoveVirtualObject(Act(water));
  world.Remove(water);
  search->Compute(1.0);
  ERouterPath path;
  EXPECT_EQ(Router().GetSearchResult(Obj(boat), path), SEARCH_FAILED);
}

// The owner's box and handle length as the search sets them up.
TEST_F(LocalSearchTest, BoxFitAndCurveLengthByOwner) {
  struct Case {
    const char* name;
    int vehicleType;
    float wallGap;  // from the box's side to a wall; negative for no wall
    float grown;    // the box's growth on every axis
    float curveLength;
  };
  // The margin is 8, so the growth is 0.95 x 8 = 7.6. A wall 4 units away would already lie inside
  // a box grown that far, and the owner could not even start; the search then keeps the plain box.
  const Case cases[] = {
      {"open ground: grown by 0.95 x margin", 0, -1.0f, 0.95f * 8.0f, 250.0f},
      {"a wall within the margin: the plain box", 0, 4.0f, 0.0f, 250.0f},
      {"no type controller", -1, -1.0f, 0.95f * 8.0f, 250.0f},
      {"fire boat", 10, -1.0f, 0.95f * 8.0f, 1000.0f},
  };
  for (const Case& c : cases) {
    FakeActor record = MakeCar(VisVector_cl(0, 0, 0), 0.0f, false);
    record.vehicleType = c.vehicleType;
    FakeActor* owner = AddObject(record);
    FakeActor* wall = nullptr;
    // Taken from the router before the search exists, as the size that the growth is measured
    // from.
    const VisVector_cl plain = Router().GetCollisionBox(Obj(owner))->AsBox()->GetBox().mExtents;
    // The wall is 50 thick to either side of its centre, so its near face lies exactly wallGap
    // beyond the side of the box.
    if (c.wallGap >= 0.0f) wall = AddWall(VisVector_cl(0, plain.y + c.wallGap + 50.0f, 0), VisVector_cl(1000, 50, 100));
    EPointTarget target(VisVector_cl(2000, 0, 0));
    RouterSearchStart start = StartFrom(owner, &target);
    ERouterLocalSearch search(start);
    const VisVector_cl fitted = search.GetCollisionBox().GetBox().mExtents;
    EXPECT_NEAR(fitted.x - plain.x, c.grown, 0.01f) << c.name;
    EXPECT_NEAR(fitted.y - plain.y, c.grown, 0.01f) << c.name;
    EXPECT_FLOAT_EQ(search.GetCurveLength(), c.curveLength) << c.name;
    // The wall is null in the cases without one, so both are checked before they are removed.
    for (FakeActor* a : {owner, wall}) {
      if (a == nullptr) continue;
      Router().RemoveObject(Obj(a));
      world.Remove(a);
    }
  }
}

// The door routing sees an open house that came after the search started,
// and no longer one that went.
TEST_F(LocalSearchTest, DoorRoutingSeesOpenHousesThatComeAndGoWhileItSearches) {
  // The search is created while there is no house, so its first connections lead to the target
  // without any door.
  FakeActor* owner = AddPersonAt(VisVector_cl(2000, -1500, 0));
  const VisVector_cl inside(2000, 100, 10);
  EPointTarget target(inside);
  RouterSearchStart start = StartFrom(owner, &target);
  ERouterLocalSearch search(start);
  // Counts the door nodes that this search holds now; a node once made stays in the count.
  auto doorNodes = [&search]() {
    int count = 0;
    for (int id = 1; id <= SearchNode::GetIdCounter(); ++id)
      if (SearchNode* node = search.GetNode(id); node != nullptr && node->IsDoor()) ++count;
    return count;
  };
  ASSERT_EQ(doorNodes(), 0);
  RouterPose pose;
  pose.position = owner->position;
  // Adds one more node inside the house and connects the start to it, which runs the door routing
  // again without computing a sweep.
  auto connectAgain = [&]() {
    SearchNode* to = search.AddNode(inside);
    search.Connect(search.GetStartNode(), to, pose, 0, 1, 0.0f, false);
  };

  FakeActor record = MakeOpenHouse(VisVector_cl(2000, 0, 0), 0.0f);
  record.open = true;
  record.doors[0].doorState = 2;
  record.descriptionGeoms.clear();
  record.containerVolume = OrientedBox(VisVector_cl(280, 280, 150), VisVector_cl(0, 0, 150), HeadingMatrix(kPi / 2));
  FakeActor* house = AddObject(record);
  connectAgain();
  EXPECT_EQ(doorNodes(), 1);

  Router().RemoveObject(Obj(house));
  world.Remove(house);
  connectAgain();
  // Still one, the node made while the house stood. A count of 2 would mean that the routing had
  // found the removed house again.
  EXPECT_EQ(doorNodes(), 1);
}

// Door nodes of an open house whose volume's first axis runs through its door
// (world -y is the volume's -x end face).
TEST_F(LocalSearchTest, DoorNodesOnTheEndFace) {
  struct Case {
    const char* name;
    VisVector_cl from, to;
    int code;
    float y;  // of the door node
  };
  // The volume ends at y -280. The door node lies one unit beyond that face in the direction of
  // travel: -281 for someone going out, -279 for someone coming in. The code in the node's corner
  // field tells the two apart, 1 for leaving and 11 for entering.
  const Case cases[] = {
      {"leaving: 1 unit outside", VisVector_cl(2000, 100, 0), VisVector_cl(2000, -1500, 0), 1, -281.0f},
      {"entering: 1 unit inside", VisVector_cl(2000, -1500, 0), VisVector_cl(2000, 100, 10), 11, -279.0f},
  };
  FakeActor record = MakeOpenHouse(VisVector_cl(2000, 0, 0), 0.0f);
  record.open = true;
  record.doors[0].doorState = 2;
  record.descriptionGeoms.clear();
  record.containerVolume = OrientedBox(VisVector_cl(280, 280, 150), VisVector_cl(0, 0, 150), HeadingMatrix(kPi / 2));
  FakeActor* house = AddObject(record);
  for (const Case& c : cases) {
    FakeActor* owner = AddPersonAt(c.from);
    EPointTarget target(c.to);
    RouterSearchStart start = StartFrom(owner, &target);
    ERouterLocalSearch search(start);
    std::vector<SearchNode*> doors;
    for (int id = 1; id <= SearchNode::GetIdCounter(); ++id)
      if (SearchNode* node = search.GetNode(id); node != nullptr && node->IsDoor()) doors.push_back(node);
    ASSERT_EQ(doors.size(), 1u) << c.name;
    EXPECT_EQ(doors[0]->corner, c.code) << c.name;
    // The house is named by its actor id, unlike an obstacle, which is named by the id of its
    // shape.
    EXPECT_EQ(doors[0]->house, house->id) << c.name;
    EXPECT_NEAR(doors[0]->position.x, 2000.0f, 0.01f) << c.name;
    EXPECT_NEAR(doors[0]->position.y, c.y, 0.01f) << c.name;
    // The start leads to the door, the door to the target.
    EXPECT_TRUE(search.GetStartNode()->HasLink(doors[0]->id)) << c.name;
    // The door's single link is the one to the target; links run one way, so there is none back to
    // the start.
    EXPECT_EQ(doors[0]->links.GetCount(), 1) << c.name;
    Router().RemoveObject(Obj(owner));
    world.Remove(owner);
  }
}

}  // namespace

namespace {

// The doors of an open house are found wherever the other open houses lie:
// with one far away the volumes are binned in squares far larger than a
// house, and the house entered lies at the far edge of them all.
TEST_F(LocalSearchTest, DoorNodesOfAnOpenHouseWithAnotherFarAway) {
  // 200000 units away on both axes, while the house that is entered is 560 wide.
  FakeActor far = MakeOpenHouse(VisVector_cl(-200000, -200000, 0), 0.0f);
  far.open = true;
  far.descriptionGeoms.clear();
  AddObject(far);
  FakeActor record = MakeOpenHouse(VisVector_cl(2000, 0, 0), 0.0f);
  record.open = true;
  record.doors[0].doorState = 2;
  record.descriptionGeoms.clear();
  record.containerVolume = OrientedBox(VisVector_cl(280, 280, 150), VisVector_cl(0, 0, 150), HeadingMatrix(kPi / 2));
  FakeActor* house = AddObject(record);
  // Entering, and from a corner of its volume's bounds.
  const VisVector_cl targets[] = {VisVector_cl(2000, 100, 10), VisVector_cl(2279, 279, 10)};
  // The second target lies one unit inside the volume's corner at (2280, 280). A lookup that went
  // wrong at the outer edge of the squares would lose it while still finding the first.
  for (const VisVector_cl& to : targets) {
    FakeActor* owner = AddPersonAt(VisVector_cl(2000, -1500, 0));
    EPointTarget target(to);
    RouterSearchStart start = StartFrom(owner, &target);
    ERouterLocalSearch search(start);
    std::vector<SearchNode*> doors;
    for (int id = 1; id <= SearchNode::GetIdCounter(); ++id)
      if (SearchNode* node = search.GetNode(id); node != nullptr && node->IsDoor()) doors.push_back(node);
    ASSERT_EQ(doors.size(), 1u) << to.x << " " << to.y;
    // The person comes from outside for both targets, so the code is the one for entering, and the
    // node must name the near house and not the far one.
    EXPECT_EQ(doors[0]->corner, 11);
    EXPECT_EQ(doors[0]->house, house->id);
    Router().RemoveObject(Obj(owner));
    world.Remove(owner);
  }
}

}  // namespace
