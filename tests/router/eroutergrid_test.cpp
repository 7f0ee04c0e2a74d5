#include "router/eroutergrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

#include "baselib/core/gamerandom.h"
#include "router/ecollisionbox.h"
#include "router/ecollisionvobject.h"
#include "router/routerconstants.h"
#include "router/routershapeset.h"
#include "tests/router/routerfixture.h"
#include "tests/router/support/brutescan.h"

namespace {

class RouterGridTest : public RouterTest {
 protected:
  // A squad person standing at the point.
  FakeActor* Querier(const VisVector_cl& at) { return AddObject(MakePerson(at, RouterWorld::kRoleSquad, 0)); }
  bool Collides(FakeActor* who, const VisVector_cl& at, uint32_t flags = 0) {
    return Router().HasCollision(Obj(who), at, VisMatrix3x3_cl(), flags, 0.0f);
  }
  std::vector<VisVector_cl> Square(float x0, float y0, float x1, float y1) {
    return {VisVector_cl(x0, y0, 0), VisVector_cl(x1, y0, 0), VisVector_cl(x1, y1, 0), VisVector_cl(x0, y1, 0)};
  }
};

TEST_F(RouterGridTest, CellsClampAtTheBorders) {
  ERouterGrid& grid = Router().GetEnvironment().GetGrid();
  EXPECT_EQ(grid.GetCellIndex(-16384.0f, -16384.0f), 0);
  EXPECT_EQ(grid.GetCellIndex(-16321.0f, -16384.0f), 0);  // 63 units into the first cell
  EXPECT_EQ(grid.GetCellIndex(-16320.0f, -16384.0f), 1);
  EXPECT_EQ(grid.GetCellIndex(-20000.0f, 1e30f), 512 * 513);
  EXPECT_EQ(grid.GetCellIndex(16447.0f, 16447.0f), 512 + 512 * 513);
  EXPECT_EQ(grid.GetCellIndex(std::nanf(""), 0.0f), grid.GetCellIndex(-16384.0f, 0.0f));
  // -0.5 truncates to 0 first, then falls in the cell of 0.
  EXPECT_EQ(grid.GetCellIndex(-0.5f, 0.0f), grid.GetCellIndex(0.0f, 0.0f));
  EXPECT_EQ(grid.GetCellIndex(-1.0f, 0.0f), grid.GetCellIndex(0.0f, 0.0f) - 1);
}

TEST_F(RouterGridTest, ShapesBeyondTheGridAreFoundInTheBorderCells) {
  FakeActor* far = AddObject(MakeCrate(VisVector_cl(-17000, 0, 0), 50.0f));
  FakeActor* unit = Querier(VisVector_cl(-16900, 0, 0));
  EXPECT_TRUE(Collides(unit, VisVector_cl(-17000, 0, 0)));
  EXPECT_FALSE(Collides(unit, VisVector_cl(-16000, 0, 0)));
  (void)far;
}

TEST_F(RouterGridTest, AShapeInManyCellsIsTestedOnce) {
  // A wall over 20 cells: the collision list holds it once.
  AddObject(MakeBoxObject(RouterWorld::kActorObject, VisVector_cl(0, 0, 0), VisVector_cl(600, 20, 50), 0.0f,
                          BarricadeTerrain()));
  FakeActor* unit = Querier(VisVector_cl(0, 200, 0));
  ERouteFinder& router = Router();
  RouterShapeSet found;
  VisMatrix3x3_cl identity;
  ECollisionBox probe(VisVector_cl(650, 30, 20), VisVector_cl(0, 0, 20), identity, VisVector_cl(), identity, nullptr,
                      false);
  EXPECT_TRUE(router.FindShapeCollisions(Obj(unit), &probe, found, 0));
  EXPECT_EQ(found.GetCount(), 1);
  int x0, y0, x1, y1;
  router.GetEnvironment().GetGrid().GetCellRange(probe.GetMin(), probe.GetMax(), x0, y0, x1, y1);
  EXPECT_GE((x1 - x0 + 1) * (y1 - y0 + 1), 20);
}

// Crates in neighbouring cells, around columns 64 and 128 and at both ends of
// the grid: a probe over columns a .. b finds exactly those in them, and a
// crate taken away is no longer found in its emptied cell.
TEST_F(RouterGridTest, ProbesFindTheShapesOfExactlyTheirCells) {
  const int columns[] = {0, 62, 63, 64, 65, 127, 128, 300, 511, 512};
  auto centre = [](int column) { return static_cast<float>(column * 64 - 16384) + 32.0f; };
  std::vector<FakeActor*> crates;
  for (int column : columns) crates.push_back(AddObject(MakeCrate(VisVector_cl(centre(column), 0, 0), 10.0f)));
  FakeActor* unit = Querier(VisVector_cl(0, 3000, 0));
  VisMatrix3x3_cl identity;
  auto probe = [&](int a, int b) {
    const float x0 = static_cast<float>(a * 64 - 16384) + 1.0f, x1 = static_cast<float>(b * 64 - 16384) + 63.0f;
    ECollisionBox box(VisVector_cl((x1 - x0) / 2, 30, 20), VisVector_cl((x0 + x1) / 2, 0, 20), identity, VisVector_cl(),
                      identity, nullptr, false);
    RouterShapeSet found;
    Router().FindShapeCollisions(Obj(unit), &box, found, 0);
    return found.GetCount();
  };
  auto inside = [&](int a, int b) {
    int n = 0;
    for (size_t i = 0; i < crates.size(); ++i) n += crates[i] != nullptr && columns[i] >= a && columns[i] <= b;
    return n;
  };
  const int ranges[][2] = {{0, 0},    {1, 61},   {62, 63},  {63, 64},   {64, 64},  {65, 126},
                           {63, 128}, {127, 127}, {129, 510}, {500, 512}, {512, 512}, {0, 512}};
  for (const auto& r : ranges) EXPECT_EQ(probe(r[0], r[1]), inside(r[0], r[1])) << r[0] << " .. " << r[1];
  // Taken away: the cells of 63, 64 and 512 are empty again.
  for (size_t i : {size_t(2), size_t(3), size_t(9)}) {
    Router().RemoveObject(Obj(crates[i]));
    crates[i] = nullptr;
  }
  for (const auto& r : ranges) EXPECT_EQ(probe(r[0], r[1]), inside(r[0], r[1])) << "after removal " << r[0];
  EXPECT_EQ(probe(63, 64), 0);
}

// A box put in place that had never been filed is filed as by an insert: found
// where it stands, and gone once removed.
TEST_F(RouterGridTest, ABoxNeverFiledIsFiledAnewAfterAChange) {
  ERouterGrid& grid = Router().GetEnvironment().GetGrid();
  FakeActor* unit = Querier(VisVector_cl(0, 3000, 0));
  VisMatrix3x3_cl identity;
  ECollisionBox box(VisVector_cl(30, 30, 20), VisVector_cl(100, 0, 20), identity, VisVector_cl(), identity, nullptr,
                    false);
  grid.LeaveForChange(&box);
  grid.FileAfterMove(&box);
  ECollisionBox probe(VisVector_cl(10, 10, 10), VisVector_cl(100, 0, 20), identity, VisVector_cl(), identity, nullptr,
                      false);
  RouterShapeSet found;
  Router().FindShapeCollisions(Obj(unit), &probe, found, 0);
  EXPECT_EQ(found.GetCount(), 1);
  grid.Remove(&box);
  RouterShapeSet after;
  Router().FindShapeCollisions(Obj(unit), &probe, after, 0);
  EXPECT_EQ(after.GetCount(), 0);
}

// A box's cell range is each coordinate's cell of the cell map: inside,
// on the edges, beyond the border, far off, and not a number.
TEST_F(RouterGridTest, CellRangesAreTheCellMapsCells) {
  const ERouterGrid& grid = Router().GetEnvironment().GetGrid();
  const RouterCellMap& map = grid.GetCellMap();
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const float values[] = {0.0f,     -0.0f,    63.9f,     64.0f,   -0.5f,   -64.0f,   -64.5f,  -16384.0f, -16385.0f,
                          16383.0f, 16384.0f, 16447.9f, 1.0e7f,  -1.0e7f, 2.0e9f,   -2.0e9f, nan,       inf,
                          -inf,     1.0e9f,   -1.0e9f,  -1.1e9f, 17000.5f};
  for (float a : values)
    for (float b : values) {
      int x0, y0, x1, y1;
      grid.GetCellRange(VisVector_cl(a, b, 0.0f), VisVector_cl(b, a, 0.0f), x0, y0, x1, y1);
      EXPECT_EQ(x0, map.Cell(a, grid.GetWidth())) << a << " " << b;
      EXPECT_EQ(y0, map.Cell(b, grid.GetHeight())) << a << " " << b;
      EXPECT_EQ(x1, map.Cell(b, grid.GetWidth())) << a << " " << b;
      EXPECT_EQ(y1, map.Cell(a, grid.GetHeight())) << a << " " << b;
    }
}

TEST_F(RouterGridTest, OwnShapesAndPassableGround) {
  FakeActor* unit = Querier(VisVector_cl(0, 0, 0));
  EXPECT_FALSE(Collides(unit, VisVector_cl(0, 0, 0)));  // its own box
  struct Case {
    float factor;
    bool blocks;
  };
  const Case cases[] = {{0.5f, false}, {0.0f, true}, {-1.0f, true}};
  for (const Case& c : cases) {
    FakeActor record = MakeCrate(VisVector_cl(1000, 0, 0), 50.0f);
    record.terrainRecord = UniformTerrain("Slow", c.factor);
    FakeActor* crate = AddObject(record);
    EXPECT_EQ(Collides(unit, VisVector_cl(1000, 0, 0)), c.blocks) << c.factor;
    // With a class of its own the query reads that class's factor.
    EXPECT_EQ(Router().HasCollisionAt(Obj(unit), VisVector_cl(1000, 0, 0), VisMatrix3x3_cl(), 0, 0.0f, true, 3),
              c.blocks);
    Router().RemoveObject(Obj(crate));
    world.Remove(crate);
  }
}

TEST_F(RouterGridTest, FiltersByTheOwnersKind) {
  struct Case {
    const char* name;
    std::function<void(FakeActor&)> make;  // the blocker at (0, 0)
    uint32_t flags;
    bool collides;
  };
  auto person = [](int role) { return [role](FakeActor& a) { a = MakePerson(VisVector_cl(), role, 0); }; };
  auto crate = [](FakeActor& a) { a = MakeCrate(VisVector_cl(), 40.0f); };
  auto car = [](FakeActor& a) { a = MakeCar(VisVector_cl(), 0.0f, false); };
  auto helicopter = [](bool ground) {
    return [ground](FakeActor& a) {
      a = MakeCar(VisVector_cl(), 0.0f, false);
      a.vehicleType = 16;
      a.onGround = ground;
    };
  };
  const std::vector<Case> cases = {
      {"crate", crate, 0, true},
      {"moving car", [](FakeActor& a) { a = MakeCar(VisVector_cl(), 0.0f, true); }, RCF_IGNORE_MOVING, false},
      {"standing car, ignore moving", car, RCF_IGNORE_MOVING, true},
      {"moving drowning person",
       [](FakeActor& a) {
         a = MakePerson(VisVector_cl(), RouterWorld::kRoleDrowning, 0);
         a.moving = true;
         a.drowning = true;
       },
       RCF_IGNORE_MOVING, true},
      {"crate with awake rigid bodies",
       [](FakeActor& a) {
         a = MakeCrate(VisVector_cl(), 40.0f);
         a.physicsMoving = true;
       },
       0, false},
      {"person with awake rigid bodies",
       [](FakeActor& a) {
         a = MakePerson(VisVector_cl(), RouterWorld::kRoleSquad, 0);
         a.physicsMoving = true;
       },
       0, false},
      {"flying helicopter, flying only", helicopter(false), RCF_FLYING_ONLY, true},
      {"landed helicopter, flying only", helicopter(true), RCF_FLYING_ONLY, false},
      {"crate, flying only", crate, RCF_FLYING_ONLY, false},
      {"arrested person",
       [](FakeActor& a) {
         a = MakePerson(VisVector_cl(), RouterWorld::kRoleGangster, 0);
         a.arrested = true;
       },
       0, false},
      {"road block",
       [](FakeActor& a) {
         a = MakeCrate(VisVector_cl(), 40.0f);
         a.specialKind = RouterWorld::kSpecialRoadBlock;
       },
       RCF_IGNORE_ROADBLOCKS, false},
      {"road block, no flag",
       [](FakeActor& a) {
         a = MakeCrate(VisVector_cl(), 40.0f);
         a.specialKind = RouterWorld::kSpecialRoadBlock;
       },
       0, true},
      {"bulldozable crate",
       [](FakeActor& a) {
         a = MakeCrate(VisVector_cl(), 40.0f);
         a.flags = RouterWorld::kFlagBulldozable;
       },
       RCF_IGNORE_BULLDOZABLE, false},
      {"bulldozable house",
       [](FakeActor& a) {
         a = MakeBoxObject(RouterWorld::kActorHouse, VisVector_cl(), VisVector_cl(40, 40, 40), 0.0f, BuildingTerrain());
         a.flags = RouterWorld::kFlagBulldozable;
       },
       RCF_IGNORE_BULLDOZABLE, true},
      {"idle civilian", person(RouterWorld::kRoleCivilian), RCF_IGNORE_IDLE_CIVILIANS, false},
      {"idle civilian, no flag", person(RouterWorld::kRoleCivilian), 0, true},
      {"squad member, ignore civilians", person(RouterWorld::kRoleSquad), RCF_IGNORE_IDLE_CIVILIANS, true},
      {"carrier of the querier",
       [](FakeActor& a) {
         a = MakePerson(VisVector_cl(), RouterWorld::kRoleSquad, 0);
         a.carriedObjectId = 900;
       },
       RCF_IGNORE_CARRIERS, false},
      {"water",
       [](FakeActor& a) {
         a = MakeArea({{-100, -100, -50}, {100, -100, -50}, {100, 100, -50}, {-100, 100, -50}}, 100, WaterTerrain());
       },
       RCF_IGNORE_WATER, false},
      {"water, no flag",
       [](FakeActor& a) {
         a = MakeArea({{-100, -100, -50}, {100, -100, -50}, {100, 100, -50}, {-100, 100, -50}}, 100, WaterTerrain());
       },
       0, true},
  };
  for (const Case& c : cases) {
    ERouteFinder::Destroy();
    FakeRouterWorld fresh;
    SetRouterWorld(&fresh);
    FakeActor blocker;
    c.make(blocker);
    fresh.Add(blocker);
    FakeActor querierRecord = MakePerson(VisVector_cl(500, 0, 0), RouterWorld::kRoleSquad, 0);
    querierRecord.id = 900;
    FakeActor* querier = fresh.Add(querierRecord);
    RegisterFakeTown(fresh, Router());
    EXPECT_EQ(Router().HasCollision(Obj(querier), VisVector_cl(0, 0, 0), VisMatrix3x3_cl(), c.flags, 0.0f), c.collides)
        << c.name;
    // The brute-force scan agrees.
    ECollisionBox* own = Router().GetCollisionBox(Obj(querier))->AsBox();
    ECollisionBox probe(*own);
    probe.SetPlacement(VisVector_cl(0, 0, 0), VisMatrix3x3_cl(), true);
    EXPECT_EQ(BruteHasCollision(Router().GetEnvironment(), Obj(querier), &probe, c.flags, false, 0), c.collides)
        << c.name;
  }
  ERouteFinder::Destroy();
  SetRouterWorld(&world);
}

TEST_F(RouterGridTest, BoatsNeedMoreThanHalfTheirOutlineInWater) {
  // The boat's box outline has 4 corners; water under 2 collides, under 3 not.
  FakeActor boatRecord = MakeCar(VisVector_cl(5000, 0, 0), 0.0f, false);
  boatRecord.terrain = router::TERRAIN_BOAT;
  FakeActor* boat = AddObject(boatRecord);
  AddObject(MakeArea(Square(-2000, -2000, 0, 2000), 100.0f, WaterTerrain()));  // x < 0
  AddObject(MakeArea(Square(-2000, 50, 2000, 2000), 100.0f, WaterTerrain()));  // y > 50
  // At x = 0 the two corners with x < 0 lie in water: n = N - n collides.
  EXPECT_TRUE(Collides(boat, VisVector_cl(0, -500, 0)));
  // At (0, 100) the corners with y > 50 are wet too: three of four.
  EXPECT_FALSE(Collides(boat, VisVector_cl(0, 100, 0)));
  EXPECT_FALSE(Collides(boat, VisVector_cl(-1000, -500, 0)));  // all four
  EXPECT_TRUE(Collides(boat, VisVector_cl(1000, -500, 0)));    // dry land
  // An obstacle in the water still stops it.
  AddObject(MakeCrate(VisVector_cl(-1000, -500, 0), 20.0f));
  EXPECT_TRUE(Collides(boat, VisVector_cl(-1000, -500, 0)));
}

TEST_F(RouterGridTest, SpeedFactorsOfTheAreasAtAPoint) {
  FakeActor* unit = Querier(VisVector_cl(5000, 5000, 0));
  RouterTerrain half = UniformTerrain("Half", 0.5f);
  RouterTerrain quarter = UniformTerrain("Quarter", 0.25f);
  // Two areas in one cell (64 x 64 from 0, 0): the first result never sticks.
  AddObject(MakeArea(Square(0, 0, 30, 60), 100.0f, half));
  AddObject(MakeArea(Square(31, 0, 60, 60), 100.0f, quarter));
  ERouteFinder& router = Router();
  EXPECT_FLOAT_EQ(router.GetSpeedFactor(Obj(unit), VisVector_cl(10, 10, 10)), 0.5f);
  EXPECT_FLOAT_EQ(router.GetSpeedFactor(Obj(unit), VisVector_cl(40, 10, 10)), 0.25f);
  EXPECT_FLOAT_EQ(router.GetSpeedFactor(Obj(unit), VisVector_cl(10, 10, 10)), 0.5f);
  EXPECT_FLOAT_EQ(router.GetSpeedFactor(Obj(unit), VisVector_cl(10, 10, 500)), 1.0f);  // above it
  EXPECT_FLOAT_EQ(router.GetSpeedFactorForKind(3, VisVector_cl(40, 10, 10)), 0.25f);
  // A change of an area's terrain shows at once.
  FakeActor* record = world.Find(unit->id + 2);
  ASSERT_NE(record, nullptr);
  record->terrainRecord = UniformTerrain("Fast", 0.9f);
  router.UpdateObjectTerrain(Act(record));
  EXPECT_FLOAT_EQ(router.GetSpeedFactor(Obj(unit), VisVector_cl(40, 10, 10)), 0.9f);
  // Divers move at 0.8 in water.
  FakeActor diverRecord = MakePerson(VisVector_cl(5000, 5000, 0), RouterWorld::kRoleSquad, 0);
  diverRecord.canDive = true;
  FakeActor* diver = AddObject(diverRecord);
  AddObject(MakeArea(Square(1000, 1000, 1100, 1100), 100.0f, WaterTerrain()));
  EXPECT_FLOAT_EQ(router.GetSpeedFactor(Obj(diver), VisVector_cl(1050, 1050, 0)), 0.8f);
  EXPECT_FLOAT_EQ(router.GetSpeedFactor(Obj(unit), VisVector_cl(1050, 1050, 0)), 0.0f);
}

TEST_F(RouterGridTest, AnAreaInsideOneCellIsFiledThere) {
  FakeActor* unit = Querier(VisVector_cl(5000, 5000, 0));
  AddObject(MakeArea(Square(10, 10, 20, 20), 100.0f, UniformTerrain("Mud", 0.3f)));
  EXPECT_FLOAT_EQ(Router().GetSpeedFactor(Obj(unit), VisVector_cl(15, 15, 10)), 0.3f);
  const ERouterGrid& grid = Router().GetEnvironment().GetAreaGrid();
  EXPECT_EQ(grid.GetCell(grid.GetCellIndex(15, 15)).GetCount(), 1);
}

// Cells 1023 and 1024 lie in two blocks of the grid's storage; a fresh grid has made none.
TEST(RouterGridStorage, ShapesAcrossStorageBlocksAreFiledRemovedAndCleared) {
  ERouterGrid grid;
  const int cells = grid.GetWidth() * grid.GetHeight();
  auto filed = [&](const ECollisionObject* shape) {
    int n = 0;
    for (int i = 0; i < cells; ++i)
      for (int k = 0; k < grid.GetCell(i).GetCount(); ++k) n += grid.GetCell(i)[k] == shape ? 1 : 0;
    return n;
  };
  VisMatrix3x3_cl identity;
  ECollisionBox box(VisVector_cl(40, 40, 20), VisVector_cl(16320, -16290, 0), identity, VisVector_cl(), identity,
                    nullptr, false);
  ECollisionBox far(VisVector_cl(40, 40, 20), VisVector_cl(0, 0, 0), identity, VisVector_cl(), identity, nullptr,
                    false);
  EXPECT_EQ(filed(&box), 0);
  int x0, y0, x1, y1;
  grid.GetCellRange(box.GetMin(), box.GetMax(), x0, y0, x1, y1);
  ASSERT_LE(x0 + y0 * grid.GetWidth(), 1023);
  ASSERT_GE(x1 + y1 * grid.GetWidth(), 1024);

  grid.Insert(&box);
  EXPECT_EQ(filed(&box), (x1 - x0 + 1) * (y1 - y0 + 1));
  EXPECT_EQ(grid.GetCell(1023).GetCount(), 1);
  EXPECT_EQ(grid.GetCell(1024).GetCount(), 1);
  grid.Remove(&far);  // never filed, in cells of blocks never made
  EXPECT_EQ(filed(&box), (x1 - x0 + 1) * (y1 - y0 + 1));
  grid.Remove(&box);
  EXPECT_EQ(filed(&box), 0);

  grid.Insert(&box);
  grid.Insert(&far);
  grid.Clear();
  EXPECT_EQ(filed(&box) + filed(&far), 0);
  grid.Insert(&box);
  EXPECT_EQ(grid.GetCell(1024).GetCount(), 1);
  EXPECT_EQ(filed(&far), 0);
}

TEST_F(RouterGridTest, CollectingObstaclesAppliesTheFilters) {
  AddObject(MakeCrate(VisVector_cl(0, 0, 0), 40.0f));
  AddObject(MakeCar(VisVector_cl(200, 0, 0), 0.0f, true));
  AddObject(MakeArea(Square(-300, -300, 300, 300), 50.0f, WaterTerrain()));
  RouterShapeSet all, statics, dry;
  ERouterEnvironment& environment = Router().GetEnvironment();
  environment.QueryObstacles(VisVector_cl(-500, -500, -500), VisVector_cl(500, 500, 500), all, 0);
  environment.QueryObstacles(VisVector_cl(-500, -500, -500), VisVector_cl(500, 500, 500), statics, RCF_STATIC_ONLY);
  environment.QueryObstacles(VisVector_cl(-500, -500, -500), VisVector_cl(500, 500, 500), dry,
                             RCF_IGNORE_WATER | RCF_IGNORE_MOVING);
  EXPECT_EQ(all.GetCount(), 3);
  EXPECT_EQ(statics.GetCount(), 1);
  EXPECT_EQ(dry.GetCount(), 1);
  for (int i = 1; i < all.GetCount(); ++i) EXPECT_LT(all.Get(i - 1)->GetId(), all.Get(i)->GetId());  // id order
}

// Every placement of a unit in the town: the grid and a scan of every shape
// with the same filters agree.
TEST_F(RouterGridTest, HasCollisionMatchesABruteForceScanInTheTown) {
  FakeTownOptions options;
  const FakeTown town = BuildFakeTown(world, options);
  RegisterFakeTown(world, Router());
  ERouterEnvironment& environment = Router().GetEnvironment();
  FakeActor* unit = AddObject(MakeCar(VisVector_cl(), 0.0f, false));
  FakeActor personRecord = MakePerson(VisVector_cl(), RouterWorld::kRoleSquad, 0);
  FakeActor* person = AddObject(personRecord);
  const uint32_t flagSets[] = {0, RCF_IGNORE_MOVING, RCF_IGNORE_IDLE_CIVILIANS | RCF_IGNORE_ROADBLOCKS,
                               RCF_IGNORE_WATER, RCF_FLYING_ONLY};
  GameSRand(11);
  int collisions = 0;
  for (int i = 0; i < 10000; ++i) {
    FakeActor* who = i % 2 == 0 ? unit : person;
    ECollisionBox probe(*Router().GetCollisionBox(Obj(who))->AsBox());
    const float x = town.min + (town.max - town.min) * (GameRand() / 32767.0f);
    const float y = town.min + (town.max - town.min) * (GameRand() / 32767.0f);
    const float heading = GameRand() * 0.00019175345f;
    probe.SetPlacement(VisVector_cl(x, y, 0), HeadingMatrix(heading), true);
    const uint32_t flags = flagSets[i % 5];
    const bool grid = environment.GetGrid().HasCollision(Obj(who), &probe, flags, false, 0);
    ASSERT_EQ(grid, BruteHasCollision(environment, Obj(who), &probe, flags, false, 0))
        << "placement " << i << " at " << x << ", " << y;
    collisions += grid ? 1 : 0;
  }
  // Both answers occur.
  EXPECT_GT(collisions, 300);
  EXPECT_LT(collisions, 9700);
}

// The cells that hold the shape, each counted: exactly those of its bounds, once.
void ExpectFiledInItsCells(ERouterGrid& grid, ECollisionObject* shape, const char* when) {
  int x0, y0, x1, y1;
  grid.GetCellRange(shape->GetMin(), shape->GetMax(), x0, y0, x1, y1);
  for (int y = std::max(0, y0 - 12); y <= std::min(grid.GetHeight() - 1, y1 + 12); ++y)
    for (int x = std::max(0, x0 - 12); x <= std::min(grid.GetWidth() - 1, x1 + 12); ++x) {
      const growarray<ECollisionObject*>& cell = grid.GetCell(x + y * grid.GetWidth());
      int entries = 0;
      for (int i = 0; i < cell.GetCount(); ++i) entries += cell[i] == shape ? 1 : 0;
      const bool inside = x >= x0 && x <= x1 && y >= y0 && y <= y1;
      ASSERT_EQ(entries, inside ? 1 : 0) << when << ": cell " << x << ", " << y;
    }
}

// A moving car refiled by small steps inside its cells, across cell borders
// and far away, and a static crate moved alike: each time in exactly the
// cells of its new bounds, and the obstacle grid's filing step is the move's.
TEST_F(RouterGridTest, AMovedShapeIsFiledInTheCellsOfItsNewBoundsOnly) {
  ERouterGrid& grid = Router().GetEnvironment().GetGrid();
  FakeActor record = MakeCar(VisVector_cl(100, 100, 0), 0.0f, true);
  FakeActor* car = AddObject(record);
  FakeActor* crate = AddObject(MakeCrate(VisVector_cl(-3000, 0, 0), 40.0f));
  struct Move {
    const char* name;
    VisVector_cl by;
    float heading;
  };
  const Move moves[] = {
      {"a step inside its cells", VisVector_cl(3, 2, 0), 0.0f}, {"across a border", VisVector_cl(40, 0, 0), 0.0f},
      {"turned in place", VisVector_cl(0, 0, 0), 0.7f},         {"diagonally", VisVector_cl(-70, 90, 0), 0.7f},
      {"far away", VisVector_cl(6000, -4000, 0), 2.0f},         {"back", VisVector_cl(-6000, 4000, 0), 0.0f}};
  uint32_t step = 10;
  for (FakeActor* actor : {car, crate}) {
    for (const Move& move : moves) {
      actor->position += move.by;
      actor->rotation = HeadingMatrix(move.heading);
      world.stepCounter = ++step;
      Router().UpdateObject(Obj(actor));
      ECollisionObject* shape = Router().GetCollisionBox(Obj(actor));
      ASSERT_NE(shape, nullptr);
      ExpectFiledInItsCells(grid, shape, move.name);
      EXPECT_EQ(shape->mFiledStep, step) << move.name;
      EXPECT_EQ(shape->GetKind(), actor == car ? ECollisionObject::kMoving : ECollisionObject::kStatic);
    }
  }
  // Taken out, it is in no cell.
  ECollisionObject* shape = Router().GetCollisionBox(Obj(car));
  int x0, y0, x1, y1;
  grid.GetCellRange(shape->GetMin(), shape->GetMax(), x0, y0, x1, y1);
  Router().RemoveObject(Obj(car));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) EXPECT_EQ(grid.GetCell(x + y * grid.GetWidth()).GetCount(), 0);
}

// The shapes of a block of cells in the order a query first meets them: every
// entry of every cell, each shape once.
std::vector<ECollisionObject*> FirstMetInCells(const ERouterGrid& grid, int x0, int y0, int x1, int y1) {
  std::vector<ECollisionObject*> met;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const growarray<ECollisionObject*>& cell = grid.GetCell(x + y * grid.GetWidth());
      for (int i = 0; i < cell.GetCount(); ++i)
        if (std::find(met.begin(), met.end(), cell[i]) == met.end()) met.push_back(cell[i]);
    }
  return met;
}

// The same from the first row and column's whole cells and the other cells' home entries.
std::vector<ECollisionObject*> FirstMetAtHome(const ERouterGrid& grid, int x0, int y0, int x1, int y1) {
  std::vector<ECollisionObject*> met;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const int index = x + y * grid.GetWidth();
      const growarray<ECollisionObject*>& list =
          y == y0 || x == x0 ? grid.GetCell(index) : grid.GetHomeEntries(index);
      for (int i = 0; i < list.GetCount(); ++i)
        if (std::find(met.begin(), met.end(), list[i]) == met.end()) met.push_back(list[i]);
    }
  return met;
}

// In the town with cars driven about (small steps, across cell borders, turned,
// far away, taken out and put back): each cell's home entries are its boxes
// whose filing starts there and its areas, in the cell's order, and the blocks
// of cells about the cars meet the same shapes in the same order from the home
// entries as from every entry; the grid's collision test answers as a scan of
// every shape.
TEST_F(RouterGridTest, HomeEntriesMeetEveryShapeFirstWhereTheCellsDo) {
  FakeTownOptions options;
  const FakeTown town = BuildFakeTown(world, options);
  RegisterFakeTown(world, Router());
  ERouterEnvironment& environment = Router().GetEnvironment();
  ERouterGrid& grid = environment.GetGrid();
  GameSRand(31);
  auto spread = [](float lo, float hi) { return lo + (hi - lo) * (float(GameRand()) / 32767.0f); };
  std::vector<FakeActor*> cars;
  for (int i = 0; i < 24; ++i)
    cars.push_back(AddObject(MakeCar(VisVector_cl(spread(town.min, town.max), spread(town.min, town.max), 0.0f),
                                     spread(0.0f, 6.283f), true)));
  FakeActor* person = AddObject(MakePerson(VisVector_cl(), RouterWorld::kRoleSquad, 0));
  struct Move {
    const char* name;
    float step;  // the largest offset on x and y
    bool turn;
    bool refile;  // taken out and put back
  };
  const Move moves[] = {{"small steps", 6.0f, false, false},
                        {"across borders", 90.0f, false, false},
                        {"turned", 0.0f, true, false},
                        {"far away", 3000.0f, true, false},
                        {"taken out and put back", 40.0f, false, true}};
  int checkedCells = 0, interiorHomes = 0, collisions = 0, probes = 0;
  uint32_t step = 10;
  for (const Move& move : moves) {
    for (int round = 0; round < 8; ++round) {
      world.stepCounter = ++step;
      for (FakeActor* car : cars) {
        car->position += VisVector_cl(spread(-move.step, move.step), spread(-move.step, move.step), 0.0f);
        if (move.turn) car->rotation = HeadingMatrix(spread(0.0f, 6.283f));
        if (move.refile) Router().RemoveObject(Obj(car));
        if (move.refile)
          Router().AddObject(Obj(car));
        else
          Router().UpdateObject(Obj(car));
      }
      for (FakeActor* car : cars) {
        ECollisionObject* shape = Router().GetCollisionBox(Obj(car));
        ASSERT_NE(shape, nullptr);
        int x0, y0, x1, y1;
        grid.GetCellRange(shape->GetMin() - VisVector_cl(200, 200, 0), shape->GetMax() + VisVector_cl(200, 200, 0), x0,
                          y0, x1, y1);
        for (int y = y0; y <= y1; ++y)
          for (int x = x0; x <= x1; ++x) {
            const int index = x + y * grid.GetWidth();
            const growarray<ECollisionObject*>& cell = grid.GetCell(index);
            std::vector<ECollisionObject*> home;
            for (int i = 0; i < cell.GetCount(); ++i)
              if (!cell[i]->mFiledBox || (cell[i]->mFiledCells[0] == x && cell[i]->mFiledCells[1] == y))
                home.push_back(cell[i]);
            const growarray<ECollisionObject*>& kept = grid.GetHomeEntries(index);
            ASSERT_EQ(std::vector<ECollisionObject*>(kept.GetData(), kept.GetData() + kept.GetCount()), home)
                << move.name << ": cell " << x << ", " << y;
            ++checkedCells;
            interiorHomes += x > x0 && y > y0 ? static_cast<int>(home.size()) : 0;
          }
        ASSERT_EQ(FirstMetAtHome(grid, x0, y0, x1, y1), FirstMetInCells(grid, x0, y0, x1, y1)) << move.name;
        for (FakeActor* who : {car, person}) {
          ECollisionBox probe(*Router().GetCollisionBox(Obj(who))->AsBox());
          probe.SetPlacement(car->position + VisVector_cl(spread(-150, 150), spread(-150, 150), 0.0f),
                             HeadingMatrix(spread(0.0f, 6.283f)), true);
          const bool found = grid.HasCollision(Obj(who), &probe, 0, false, 0);
          ASSERT_EQ(found, BruteHasCollision(environment, Obj(who), &probe, 0, false, 0)) << move.name;
          collisions += found ? 1 : 0;
          ++probes;
        }
      }
    }
  }
  // The blocks held boxes starting past their first row and column, and both answers occur.
  EXPECT_GT(checkedCells, 10000);
  EXPECT_GT(interiorHomes, 100);
  EXPECT_GT(collisions, 50);
  EXPECT_LT(collisions, probes - 50);
}

// In the town, for cars and persons with the flag sets of the game, the
// obstacles gathered about a block answer every placement inside it as the
// grid's own FindCollisions does (the same shapes, the same answer); a
// placement reaching beyond the block is refused, as are a block of more
// than 64 cells and a boat.
TEST_F(RouterGridTest, GatheredCandidatesAnswerAsTheGridDoes) {
  FakeTownOptions options;
  const FakeTown town = BuildFakeTown(world, options);
  RegisterFakeTown(world, Router());
  ERouterGrid& grid = Router().GetEnvironment().GetGrid();
  FakeActor* car = AddObject(MakeCar(VisVector_cl(), 0.0f, false));
  FakeActor* person = AddObject(MakePerson(VisVector_cl(), RouterWorld::kRoleSquad, 0));
  const uint32_t flagSets[] = {0, RCF_IGNORE_MOVING, RCF_IGNORE_IDLE_CIVILIANS | RCF_IGNORE_ROADBLOCKS,
                               RCF_IGNORE_WATER, RCF_FLYING_ONLY};
  GameSRand(23);
  auto spread = [](float lo, float hi) { return lo + (hi - lo) * (float(GameRand()) / 32767.0f); };
  int answered = 0, refused = 0, hits = 0;
  ERouterGrid::Candidates candidates;
  for (int block = 0; block < 400; ++block) {
    FakeActor* who = block % 2 == 0 ? car : person;
    const uint32_t flags = flagSets[block % 5];
    const VisVector_cl centre(spread(town.min, town.max), spread(town.min, town.max), 0.0f);
    const float half = who == car ? 100.0f : 150.0f;
    ASSERT_TRUE(grid.GatherCandidates(Obj(who), centre - VisVector_cl(half, half, 0),
                                      centre + VisVector_cl(half, half, 0), flags, candidates));
    for (int i = 0; i < 20; ++i) {
      ECollisionBox probe(*Router().GetCollisionBox(Obj(who))->AsBox());
      const VisVector_cl at = centre + VisVector_cl(spread(-half, half), spread(-half, half), 0.0f);
      probe.SetPlacement(at, HeadingMatrix(spread(0.0f, 6.283f)), true);
      RouterShapeSet expected, among;
      const bool found = grid.FindCollisions(Obj(who), &probe, expected, flags);
      bool foundAmong = false;
      if (!grid.FindCollisionsAmong(candidates, &probe, among, foundAmong)) {
        ++refused;
        EXPECT_EQ(among.GetCount(), 0);
        continue;
      }
      ++answered;
      hits += found ? 1 : 0;
      ASSERT_EQ(foundAmong, found) << "block " << block << " placement " << i;
      ASSERT_EQ(among.GetCount(), expected.GetCount()) << "block " << block << " placement " << i;
      for (int k = 0; k < among.GetCount(); ++k) ASSERT_EQ(among.Get(k), expected.Get(k));
    }
  }
  // Both answers occur, and placements over the block's edge are refused.
  EXPECT_GT(hits, 100);
  EXPECT_LT(hits, answered - 100);
  EXPECT_GT(refused, 100);
  // Too many cells; a boat.
  EXPECT_FALSE(
      grid.GatherCandidates(Obj(person), VisVector_cl(0, 0, 0), VisVector_cl(9 * 64, 9 * 64, 0), 0, candidates));
  FakeActor boatRecord = MakeCar(VisVector_cl(5000, 0, 0), 0.0f, false);
  boatRecord.terrain = router::TERRAIN_BOAT;
  FakeActor* boat = AddObject(boatRecord);
  EXPECT_FALSE(grid.GatherCandidates(Obj(boat), VisVector_cl(0, 0, 0), VisVector_cl(100, 100, 0), 0, candidates));
}

// Areas of slanted outlines (filed in the cells their outline meets, not a
// rectangle of them), crates and cars that move between the gatherings (so
// that boxes are home past a block's first row and column): the obstacles
// gathered about each block answer every placement inside it as the grid's
// FindCollisions does, and each area gathered holds the bits of exactly the
// block's cells it is filed in.
TEST_F(RouterGridTest, GatheredAreasAndMovedBoxesAnswerAsTheGridDoes) {
  ERouterGrid& grid = Router().GetEnvironment().GetGrid();
  std::vector<FakeActor*> areas;
  areas.push_back(AddObject(MakeArea({{0, 0, 0}, {900, 300, 0}, {300, 900, 0}}, 100.0f, WaterTerrain())));
  areas.push_back(AddObject(MakeArea({{-700, -50, 0}, {-100, -600, 0}, {-60, -40, 0}}, 100.0f, WaterTerrain())));
  areas.push_back(AddObject(MakeArea(Square(-400, 200, -130, 330), 100.0f, UniformTerrain("Mud", 0.3f))));
  GameSRand(41);
  auto spread = [](float lo, float hi) { return lo + (hi - lo) * (float(GameRand()) / 32767.0f); };
  std::vector<FakeActor*> cars;
  for (int i = 0; i < 30; ++i) {
    AddObject(MakeCrate(VisVector_cl(spread(-900, 900), spread(-900, 900), 0), spread(5.0f, 60.0f)));
    cars.push_back(AddObject(MakeCar(VisVector_cl(spread(-900, 900), spread(-900, 900), 0), spread(0, 6.283f), false)));
  }
  FakeActor* car = AddObject(MakeCar(VisVector_cl(), 0.0f, false));
  FakeActor* person = AddObject(MakePerson(VisVector_cl(), RouterWorld::kRoleSquad, 0));
  const uint32_t flagSets[] = {0, RCF_IGNORE_WATER, RCF_IGNORE_MOVING};
  int answered = 0, hits = 0, areaEntries = 0;
  uint32_t step = 5;
  ERouterGrid::Candidates candidates;
  for (int block = 0; block < 300; ++block) {
    world.stepCounter = ++step;
    for (FakeActor* moved : cars) {
      moved->position += VisVector_cl(spread(-70, 70), spread(-70, 70), 0.0f);
      moved->rotation = HeadingMatrix(spread(0.0f, 6.283f));
      Router().UpdateObject(Obj(moved));
    }
    FakeActor* who = block % 2 == 0 ? car : person;
    const uint32_t flags = flagSets[block % 3];
    const VisVector_cl centre(spread(-800, 800), spread(-800, 800), 0.0f);
    const float half = who == car ? 100.0f : 150.0f;
    ASSERT_TRUE(grid.GatherCandidates(Obj(who), centre - VisVector_cl(half, half, 0),
                                      centre + VisVector_cl(half, half, 0), flags, candidates));
    const int width = candidates.x1 - candidates.x0 + 1;
    for (const ERouterGrid::Candidates::Entry& entry : candidates.entries) {
      if (entry.shape->AsBox() != nullptr) continue;
      ++areaEntries;
      uint64_t filed = 0;
      for (int y = candidates.y0; y <= candidates.y1; ++y)
        for (int x = candidates.x0; x <= candidates.x1; ++x) {
          const growarray<ECollisionObject*>& cell = grid.GetCell(x + y * grid.GetWidth());
          for (int k = 0; k < cell.GetCount(); ++k)
            if (cell[k] == entry.shape) filed |= uint64_t(1) << ((y - candidates.y0) * width + x - candidates.x0);
        }
      ASSERT_EQ(entry.cells, filed) << "block " << block;
    }
    for (int i = 0; i < 12; ++i) {
      ECollisionBox probe(*Router().GetCollisionBox(Obj(who))->AsBox());
      probe.SetPlacement(centre + VisVector_cl(spread(-half, half), spread(-half, half), 0.0f),
                         HeadingMatrix(spread(0.0f, 6.283f)), true);
      RouterShapeSet expected, among;
      const bool found = grid.FindCollisions(Obj(who), &probe, expected, flags);
      bool foundAmong = false;
      if (!grid.FindCollisionsAmong(candidates, &probe, among, foundAmong)) continue;
      ++answered;
      hits += found ? 1 : 0;
      ASSERT_EQ(foundAmong, found) << "block " << block << " placement " << i;
      ASSERT_EQ(among.GetCount(), expected.GetCount()) << "block " << block << " placement " << i;
      for (int k = 0; k < among.GetCount(); ++k) ASSERT_EQ(among.Get(k), expected.Get(k));
    }
  }
  EXPECT_GT(areaEntries, 50);
  EXPECT_GT(hits, 100);
  EXPECT_LT(hits, answered - 100);
}

}  // namespace
