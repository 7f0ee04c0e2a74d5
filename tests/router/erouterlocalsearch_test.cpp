// The local search on small obstacle fixtures: every path it returns is free
// and ends at the target, traps hit the limits, vehicles reverse and shunt,
// boats stay in water, and the budget only decides where a search pauses.
#include <cmath>
#include <vector>

#include "baselib/console/configvarmanager.h"
#include "baselib/streams/memoryarchive.h"
#include "router/epointtarget.h"
#include "router/erouterlocalsearch.h"
#include "router/routerconstants.h"
#include "router/routersettings.h"
#include "tests/router/routerfixture.h"

namespace {

constexpr float kPi = 3.1415927f;

class LocalSearchTest : public RouterTest {
 protected:
  FakeActor* AddCar(const VisVector_cl& at, float heading) { return AddObject(MakeCar(at, heading, false)); }
  FakeActor* AddPersonAt(const VisVector_cl& at) {
    return AddObject(MakePerson(at, RouterWorld::kRoleSquad, 0));
  }
  FakeActor* AddCrate(const VisVector_cl& at, float half) { return AddObject(MakeCrate(at, half)); }
  FakeActor* AddWall(const VisVector_cl& centre, const VisVector_cl& extents) {
    return AddObject(MakeBoxObject(RouterWorld::kActorObject, centre, extents, 0.0f, BarricadeTerrain()));
  }

  // Starts a search and runs the route finder until it answers.
  int Run(FakeActor* owner, const VisVector_cl& to, uint32_t flags, ERouterPath& path, int* iterations = nullptr,
          bool* reached = nullptr) {
    EPointTarget target(to);
    Router().StartLocalSearch(Obj(owner), owner->position, owner->rotation, &target, flags);
    auto* search = static_cast<ERouterLocalSearch*>(Router().GetSearch(Obj(owner)));
    if (search == nullptr) return -1;
    for (int frame = 0; frame < 10000 && search->GetState() == SEARCH_COMPUTING; ++frame) Router().Update();
    if (iterations != nullptr) *iterations = search->GetIterations();
    if (reached != nullptr) *reached = search->HasReachedTarget();
    return Router().GetSearchResult(Obj(owner), path);
  }

  // The path resampled every 5 units: the owner's box collides nowhere.
  void ExpectFree(FakeActor* owner, const ERouterPath& path) {
    const float length = path.GetLength();
    for (float s = 0.0f;; s += 5.0f) {
      const float at = std::fmin(s, length);
      VisVector_cl p;
      float heading = 0.0f;
      path.GetPositionAndDirection(at, p, heading);
      ASSERT_FALSE(Router().HasCollision(Obj(owner), p, HeadingMatrix(heading), 0, 0.0f))
          << "collides at " << at << " of " << length << " (" << p.x << ", " << p.y << ")";
      if (at >= length) break;
    }
  }

  void ExpectEndsAt(const ERouterPath& path, const VisVector_cl& to) {
    ASSERT_GT(path.GetNodeCount(), 0);
    const VisVector_cl end = path.GetNode(path.GetNodeCount() - 1).position;
    EXPECT_LT(std::hypot(end.x - to.x, end.y - to.y), 5.0f) << end.x << " " << end.y;
  }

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
    EXPECT_NEAR(path.GetLength(), 2000.0f, 1.0f);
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
  const Case cases[] = {
      {"crate ahead, vehicle", false, {{VisVector_cl(1000, 0, 0), VisVector_cl(150, 150, 100)}}, VisVector_cl(2500, 0, 0)},
      {"crate ahead, person", true, {{VisVector_cl(500, 0, 0), VisVector_cl(100, 100, 100)}}, VisVector_cl(1000, 0, 0)},
      {"gap, vehicle",
       false,
       {{VisVector_cl(1200, 1700, 0), VisVector_cl(100, 1500, 100)}, {VisVector_cl(1200, -1700, 0), VisVector_cl(100, 1500, 100)}},
       VisVector_cl(2500, 0, 0)},
      {"slalom, person",
       true,
       {{VisVector_cl(300, 150, 0), VisVector_cl(30, 200, 100)},
        {VisVector_cl(600, -150, 0), VisVector_cl(30, 200, 100)},
        {VisVector_cl(900, 150, 0), VisVector_cl(30, 200, 100)}},
       VisVector_cl(1200, 0, 0)},
  };
  for (const Case& c : cases) {
    std::vector<FakeActor*> made;
    for (const auto& w : c.walls) made.push_back(AddWall(w.first, w.second));
    FakeActor* owner = c.person ? AddPersonAt(VisVector_cl(0, 0, 0)) : AddCar(VisVector_cl(0, 0, 0), 0.0f);
    ERouterPath path;
    bool reached = false;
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
  // A U open towards the vehicle, and the target in a closed pen behind it.
  AddWall(VisVector_cl(1000, 800, 0), VisVector_cl(800, 50, 100));
  AddWall(VisVector_cl(1000, -800, 0), VisVector_cl(800, 50, 100));
  AddWall(VisVector_cl(1800, 0, 0), VisVector_cl(50, 850, 100));
  AddWall(VisVector_cl(2500, 400, 0), VisVector_cl(400, 50, 100));
  AddWall(VisVector_cl(2500, -400, 0), VisVector_cl(400, 50, 100));
  AddWall(VisVector_cl(2900, 0, 0), VisVector_cl(50, 450, 100));
  AddWall(VisVector_cl(2100, 0, 0), VisVector_cl(50, 450, 100));
  FakeActor* owner = AddCar(VisVector_cl(600, 0, 0), 0.0f);
  ConfigVarManager::GetInstance()->Find("z4_rf_mscl")->SetInt(100);
  ERouterPath path;
  bool reached = true;
  int iterations = 0;
  const int state = Run(owner, VisVector_cl(2000, 0, 0), 0, path, &iterations, &reached);
  ConfigVarManager::GetInstance()->Find("z4_rf_mscl")->SetInt(3500);
  EXPECT_EQ(state, SEARCH_SUCCESS_WITH_LIMIT);
  EXPECT_FALSE(reached);
  EXPECT_EQ(iterations, 101);
  ExpectFree(owner, path);
}

TEST_F(LocalSearchTest, CarInABayReversesOut) {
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
  FakeActor boatRecord = MakeCar(VisVector_cl(0, 0, 0), 0.0f, false);
  boatRecord.terrain = router::TERRAIN_BOAT;
  FakeActor* boat = AddObject(boatRecord);
  const VisVector_cl to(2500, 0, 0);
  ERouterPath path;
  ASSERT_EQ(Run(boat, to, 0, path), SEARCH_SUCCESS);
  ExpectEndsAt(path, to);
  for (float s = 0.0f; s < path.GetLength(); s += 5.0f) {
    const VisVector_cl p = path.GetPosition(s);
    EXPECT_TRUE(world.IsInsidePolygon(Act(water), p.x, p.y)) << s;
  }
  FakeActor landRecord = boatRecord;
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
  EXPECT_GT(path.GetLength(), 2300.0f);
}

TEST_F(LocalSearchTest, PersonWalksIntoAnOpenHouseThroughItsDoor) {
  // The volume's first axis runs through the door, whose wing stands open.
  FakeActor record = MakeOpenHouse(VisVector_cl(2000, 0, 0), 0.0f);
  record.open = true;
  record.doors[0].doorState = 2;
  record.descriptionGeoms.clear();  // no floor slab: the walls only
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

}  // namespace
