// Free and available positions, closed areas, box merging and corner limits.
#include <gtest/gtest.h>

#include "baselib/commands/commandmanager.h"
#include "baselib/console/configvar.h"
#include "baselib/console/configvarmanager.h"
#include "router/ecollisionbox.h"
#include "router/routerconstants.h"
#include "router/routershapeset.h"
#include "tests/router/routerfixture.h"

namespace {

class FreePositionTest : public RouterTest {
 protected:
  ERouterEnvironment& Environment() { return Router().GetEnvironment(); }
  std::vector<VisVector_cl> Square(float x0, float y0, float x1, float y1) {
    return {VisVector_cl(x0, y0, 0), VisVector_cl(x1, y0, 0), VisVector_cl(x1, y1, 0), VisVector_cl(x0, y1, 0)};
  }
  // The free-position search of the object at the point with step 10, on its
  // own boxes and every obstacle around.
  bool Free(FakeActor* who, VisVector_cl& point, uint32_t flags, const OrientedBox* volume = nullptr) {
    growarray<ECollisionBox> boxes;
    Environment().GetPlacedBoxesXY(boxes, Obj(who), 0.0f);
    RouterShapeSet candidates;
    Environment().QueryObstacles(point - VisVector_cl(500, 500, 500), point + VisVector_cl(500, 500, 500), candidates,
                                 0);
    return Environment().SearchFreePosition(Obj(who), point, 10.0f, boxes, candidates, volume, flags,
                                            ERouterEnvironment::kFreeSearch);
  }
  bool Available(FakeActor* who, VisVector_cl& point, uint32_t flags) {
    growarray<ECollisionBox> boxes;
    Environment().GetPlacedBoxesXY(boxes, Obj(who), 0.0f);
    RouterShapeSet candidates;
    Environment().QueryObstacles(point - VisVector_cl(500, 500, 500), point + VisVector_cl(500, 500, 500), candidates,
                                 0);
    return Environment().SearchAvailablePosition(Obj(who), point, 10.0f, boxes, candidates, flags,
                                                 ERouterEnvironment::kAvailableSearch);
  }
};

TEST_F(FreePositionTest, NothingAroundGivesThePointItself) {
  FakeActor* unit = AddObject(MakePerson(VisVector_cl(1000, 1000, 0), RouterWorld::kRoleSquad, 0));
  VisVector_cl point(0, 0, 0);
  EXPECT_TRUE(Free(unit, point, RCF_ANY_HOUSE));
  EXPECT_EQ(point, VisVector_cl(0, 0, 0));
  point = VisVector_cl(0, 0, 0);
  EXPECT_TRUE(Available(unit, point, 0));
  EXPECT_EQ(point, VisVector_cl(0, 0, 0));
  EXPECT_TRUE(Router().FindFreePosition(Obj(unit), point, 100.0f, 0.5f, 0));
  EXPECT_TRUE(Router().FindAvailablePosition(Obj(unit), point, 50.0f, 0));
}

TEST_F(FreePositionTest, TheLatticeOrderOfBothSearches) {
  FakeActor* unit = AddObject(MakePerson(VisVector_cl(-1000, 0, 0), RouterWorld::kRoleSquad, 0));
  ERouterEnvironment& environment = Environment();
  growarray<ECollisionBox> boxes;
  environment.GetPlacedBoxesXY(boxes, Obj(unit), 0.0f);
  RouterShapeSet none;
  // Step 10: rings of 5 around the point. The free search's offset (0, -1)
  // comes second and lies at y + 5 (its y moves against the lattice's b).
  VisVector_cl point(0, 0, 0);
  EXPECT_FALSE(environment.SearchFreePosition(Obj(unit), point, 10.0f, boxes, none, nullptr, RCF_ANY_HOUSE,
                                              ERouterEnvironment::kFreeRecord));
  const growarray<RouterCandidate>& free = environment.GetFreeCandidates();
  ASSERT_EQ(free.GetCount(), 25);
  EXPECT_EQ(free[0].point, VisVector_cl(0, 0, 0));
  EXPECT_EQ(free[1].point, VisVector_cl(0, 5, 0));
  EXPECT_EQ(free[2].point, VisVector_cl(0, -5, 0));
  EXPECT_EQ(free[3].point, VisVector_cl(-5, 0, 0));
  EXPECT_EQ(free[24].point, VisVector_cl(10, -10, 0));
  // The available search turns the lattice towards the approach (from -x):
  // its second point lies 5 to the side, its fourth 5 short of the point.
  EXPECT_FALSE(environment.SearchAvailablePosition(Obj(unit), point, 10.0f, boxes, none, 0,
                                                   ERouterEnvironment::kAvailableRecord));
  const growarray<RouterCandidate>& available = environment.GetAvailableCandidates();
  ASSERT_EQ(available.GetCount(), 25);
  EXPECT_TRUE(available[1].point.IsEqual(VisVector_cl(0, 5, 0), 1e-5f));
  EXPECT_TRUE(available[3].point.IsEqual(VisVector_cl(-5, 0, 0), 1e-5f));
  // The first free candidate wins: a post at the point and one beside it.
  AddObject(MakeBoxObject(RouterWorld::kActorObject, VisVector_cl(0, 16, 0), VisVector_cl(10, 2, 50), 0.0f,
                          BarricadeTerrain()));
  ASSERT_TRUE(Free(unit, point, RCF_ANY_HOUSE));
  EXPECT_EQ(point, VisVector_cl(0, -5, 0));  // (0, 0) touches it, (0, 5) overlaps it
}

TEST_F(FreePositionTest, HousesKeepTheirPersons) {
  FakeActor* shop = AddObject(MakeOpenHouse(VisVector_cl(0, 0, 0), 0.0f));
  FakeActor inside = MakePerson(VisVector_cl(0, 0, 11), RouterWorld::kRoleSquad, 0);
  inside.house = shop;
  FakeActor* guest = AddObject(inside);
  // Just outside the east wall: the candidates in the house stand in the
  // wall, the others lie outside it.
  VisVector_cl point(310, 0, 11);
  EXPECT_FALSE(Free(guest, point, 0));
  EXPECT_EQ(point, VisVector_cl(310, 0, 11));  // left as it was
  EXPECT_TRUE(Free(guest, point, RCF_ANY_HOUSE));
  point = VisVector_cl(100, 100, 11);
  ASSERT_TRUE(Free(guest, point, 0));
  EXPECT_EQ(world.GetOpenHouseAt(point), Obj(shop));
  // A person outside every house may end up inside one with the available
  // search, but not with the free one.
  FakeActor* passer = AddObject(MakePerson(VisVector_cl(2000, 0, 20), RouterWorld::kRoleSquad, 0));
  point = VisVector_cl(100, 100, 20);
  ASSERT_TRUE(Available(passer, point, 0));
  EXPECT_EQ(world.GetOpenHouseAt(point), Obj(shop));
  point = VisVector_cl(100, 100, 20);
  EXPECT_FALSE(Available(passer, point, RCF_NOT_IN_OPEN_HOUSE));  // every candidate lies in it
  point = VisVector_cl(100, 100, 20);
  EXPECT_FALSE(Free(passer, point, 0));
}

TEST_F(FreePositionTest, BoatsOnlyWhereTheWaterCarriesThem) {
  FakeActor boatRecord = MakeCar(VisVector_cl(-3000, 0, 0), 0.0f, false);
  boatRecord.terrain = router::TERRAIN_BOAT;
  FakeActor* boat = AddObject(boatRecord);
  AddObject(MakeArea(Square(-2000, -2000, 0, 2000), 100.0f, WaterTerrain()));
  // Near the shore (x = 0) only the candidates 240 out in the water carry the
  // boat's 238-wide outline; the others are dropped without a record.
  VisVector_cl point(-200, 0, 0);
  ERouterEnvironment& environment = Environment();
  growarray<ECollisionBox> boxes;
  environment.GetPlacedBoxesXY(boxes, Obj(boat), 0.0f);
  RouterShapeSet candidates;
  EXPECT_FALSE(environment.SearchAvailablePosition(Obj(boat), point, 40.0f, boxes, candidates, 0,
                                                   ERouterEnvironment::kAvailableRecord));
  const growarray<RouterCandidate>& record = environment.GetAvailableCandidates();
  EXPECT_EQ(record.GetCount(), 5);
  for (int i = 0; i < record.GetCount(); ++i) EXPECT_FLOAT_EQ(record[i].point.x, -240.0f) << i;
  ASSERT_TRUE(environment.SearchAvailablePosition(Obj(boat), point, 40.0f, boxes, candidates, 0,
                                                  ERouterEnvironment::kAvailableSearch));
  EXPECT_FLOAT_EQ(point.x, -240.0f);
  EXPECT_TRUE(Router().IsPlacementInWater(Obj(boat), point, VisMatrix3x3_cl(), 0.0f, true));
}

TEST_F(FreePositionTest, ContainerVolumesAcceptTheirSecondAxisSlab) {
  // A small crate looks for room between posts at (0, 0), (0, 5) and (0, -5).
  FakeActor* crate = AddObject(MakeCrate(VisVector_cl(-1000, 0, 0), 2.0f));
  for (float y : {0.0f, 5.0f, -5.0f})
    AddObject(MakeBoxObject(RouterWorld::kActorObject, VisVector_cl(0, y, 0), VisVector_cl(1, 1, 50), 0.0f,
                            BarricadeTerrain()));
  // (-5, 0) lies outside the thin volume's box but within its extent along
  // its second axis.
  const OrientedBox thin(VisVector_cl(2, 100, 100), VisVector_cl(0, 0, 0), VisMatrix3x3_cl());
  VisVector_cl point(0, 0, 0);
  ASSERT_TRUE(Free(crate, point, RCF_ANY_HOUSE, &thin));
  EXPECT_EQ(point, VisVector_cl(-5, 0, 0));
  // Away from the volume along that axis nothing is accepted.
  const OrientedBox far(VisVector_cl(2, 2, 2), VisVector_cl(0, 500, 0), VisMatrix3x3_cl());
  point = VisVector_cl(0, 0, 0);
  EXPECT_FALSE(Free(crate, point, RCF_ANY_HOUSE, &far));
}

TEST_F(FreePositionTest, RecordedCandidatesForTheDebugView) {
  FakeActor* unit = AddObject(MakePerson(VisVector_cl(-1000, 0, 0), RouterWorld::kRoleSquad, 0));
  AddObject(MakeCrate(VisVector_cl(0, 0, 0), 40.0f));
  ConfigVarManager::GetInstance()->Find("z4_rf_debug")->SetBool(true);
  VisVector_cl point(0, 0, 0);
  EXPECT_TRUE(Router().FindFreePosition(Obj(unit), point, 200.0f, 0.5f, 0));
  const growarray<RouterCandidate>& record = Environment().GetFreeCandidates();
  EXPECT_EQ(record.GetCount(), 25);
  EXPECT_TRUE(record[0].blocked);
  EXPECT_GT((point - VisVector_cl()).GetLength(), 50.0f);
  point = VisVector_cl(0, 0, 0);
  EXPECT_TRUE(Router().FindAvailablePosition(Obj(unit), point, 200.0f, 0));
  EXPECT_EQ(Environment().GetAvailableCandidates().GetCount(), 25);
  ConfigVarManager::GetInstance()->Find("z4_rf_debug")->SetBool(false);
}

TEST_F(FreePositionTest, AvailablePositionMargins) {
  // A wall 22 from a person: within the reach of its box grown by 3 on x and
  // y (24.0), beyond that of its own box (19.8).
  FakeActor* person = AddObject(MakePerson(VisVector_cl(-5000, 0, 0), RouterWorld::kRoleSquad, 0));
  AddObject(MakeBoxObject(RouterWorld::kActorObject, VisVector_cl(32, 0, 0), VisVector_cl(10, 400, 50), 0.0f,
                          BarricadeTerrain()));
  VisVector_cl point(0, 0, 0);
  EXPECT_TRUE(Available(person, point, 0));
  EXPECT_FALSE(Router().FindAvailablePosition(Obj(person), point, 2.0f, 0));
  growarray<ECollisionBox> boxes;
  Environment().GetPlacedBoxesXY(boxes, Obj(person), 3.0f);
  EXPECT_EQ(boxes[0].GetBox().mExtents, VisVector_cl(17, 17, 55));
  // A car grows by 8 on x and y (a wall 245 away: 239.5 without, 248.2 with).
  FakeActor* car = AddObject(MakeCar(VisVector_cl(-5000, 3000, 0), 0.0f, false));
  AddObject(MakeBoxObject(RouterWorld::kActorObject, VisVector_cl(255, 6000, 0), VisVector_cl(10, 400, 50), 0.0f,
                          BarricadeTerrain()));
  point = VisVector_cl(0, 6000, 0);
  EXPECT_TRUE(Available(car, point, 0));
  EXPECT_FALSE(Router().FindAvailablePosition(Obj(car), point, 2.0f, 0));
  // Any other object by 8 on every axis.
  FakeActor* crate = AddObject(MakeCrate(VisVector_cl(-5000, 9000, 0), 40.0f));
  Environment().GetPlacedBoxes(boxes, Obj(crate), 8.0f);
  EXPECT_EQ(boxes[0].GetBox().mExtents, VisVector_cl(48, 48, 48));
}

TEST_F(FreePositionTest, CratesInClosedAreasGo) {
  FakeActor* area = AddObject(MakeArea(Square(-500, -500, 500, 500), 300.0f, BarricadeTerrain()));
  FakeActor* crate = AddObject(MakeCrate(VisVector_cl(0, 0, 0), 30.0f));
  FakeActor flagged = MakeCrate(VisVector_cl(200, 0, 0), 30.0f);
  flagged.flags = RouterWorld::kFlagPullable;
  FakeActor* kept = AddObject(flagged);
  FakeActor pair = MakeCrate(VisVector_cl(-200, 0, 0), 30.0f);
  pair.physicsKind = RouterWorld::kPhysicsRigidBodies;
  RouterGeom geom;
  geom.geomClass = 1;
  geom.size[0] = geom.size[1] = geom.size[2] = 20;
  pair.bodyGeoms = {geom, geom};
  FakeActor* twoBoxes = AddObject(pair);
  FakeActor* outside = AddObject(MakeCrate(VisVector_cl(490, 0, 0), 30.0f));  // sticks out
  // An area open to one ground class does not count.
  RouterTerrain walkable = BarricadeTerrain();
  walkable.factors[router::TERRAIN_CIVILIAN] = 1.0f;
  AddObject(MakeArea(Square(2000, 2000, 3000, 3000), 300.0f, walkable));
  FakeActor* walkCrate = AddObject(MakeCrate(VisVector_cl(2500, 2500, 0), 30.0f));
  // Classes 0, 8, 11, 14 and 15 are not looked at.
  RouterTerrain air = BarricadeTerrain();
  air.factors[router::TERRAIN_AIRPLANE] = 1.0f;
  AddObject(MakeArea(Square(4000, 4000, 5000, 5000), 300.0f, air));
  FakeActor* airCrate = AddObject(MakeCrate(VisVector_cl(4500, 4500, 0), 30.0f));
  ASSERT_TRUE(CommandManager::GetInstance()->Execute("z4_rf_rabso"));
  EXPECT_EQ(Router().GetNumShapes(Obj(crate)), 0);
  EXPECT_EQ(Router().GetNumShapes(Obj(kept)), 1);
  EXPECT_EQ(Router().GetNumShapes(Obj(twoBoxes)), 2);
  EXPECT_EQ(Router().GetNumShapes(Obj(outside)), 1);
  EXPECT_EQ(Router().GetNumShapes(Obj(walkCrate)), 1);
  EXPECT_EQ(Router().GetNumShapes(Obj(airCrate)), 0);
  (void)area;
}

TEST_F(FreePositionTest, TouchingBoxesMergeDistantOnesDoNot) {
  FakeActor* a = AddObject(MakeCrate(VisVector_cl(0, 0, 0), 50.0f));
  FakeActor* b = AddObject(MakeCrate(VisVector_cl(100, 0, 0), 50.0f));
  FakeActor* far = AddObject(MakeCrate(VisVector_cl(600, 0, 0), 50.0f));
  FakeActor other = MakeCrate(VisVector_cl(0, 100, 0), 50.0f);
  other.terrainRecord = UniformTerrain("Slow", 0.0f);
  other.terrainRecord.factors[3] = 0.2f;  // other speed factors: never merged
  FakeActor* different = AddObject(other);
  ASSERT_TRUE(CommandManager::GetInstance()->Execute("rfOptBox"));
  ASSERT_EQ(Router().GetNumShapes(Obj(a)), 1);
  EXPECT_EQ(Router().GetNumShapes(Obj(b)), 0);  // its box went into a's
  EXPECT_TRUE(b->registered);
  const ECollisionBox* merged = Router().GetShape(Obj(a), 0)->AsBox();
  EXPECT_NEAR(merged->GetBox().mExtents.x, 100.0f, 1e-3f);
  EXPECT_EQ(Router().GetNumShapes(Obj(far)), 1);
  EXPECT_EQ(Router().GetNumShapes(Obj(different)), 1);
  EXPECT_EQ(Environment().GetShapeById(merged->GetId()), merged);
  // The merged box still stops units where b stood.
  FakeActor* unit = AddObject(MakePerson(VisVector_cl(3000, 0, 0), RouterWorld::kRoleSquad, 0));
  EXPECT_TRUE(Router().HasCollision(Obj(unit), VisVector_cl(120, 0, 0), VisMatrix3x3_cl(), 0, 0.0f));
}

TEST_F(FreePositionTest, AMergedBoxGoesWithAnyOfItsObjects) {
  FakeActor* a = AddObject(MakeCrate(VisVector_cl(0, 0, 0), 50.0f));
  FakeActor* b = AddObject(MakeCrate(VisVector_cl(100, 0, 0), 50.0f));
  FakeActor* c = AddObject(MakeCrate(VisVector_cl(200, 0, 0), 50.0f));
  Router().OptimizeBoxes();
  int total = 0;
  for (FakeActor* x : {a, b, c}) total += Router().GetNumShapes(Obj(x));
  ASSERT_EQ(total, 1);  // one box for all three
  FakeActor* unit = AddObject(MakePerson(VisVector_cl(3000, 0, 0), RouterWorld::kRoleSquad, 0));
  // b leaves: no box may stand where it stood; a and c have theirs again.
  Router().RemoveObject(Obj(b));
  world.Remove(b);
  EXPECT_FALSE(Router().HasCollision(Obj(unit), VisVector_cl(100, 0, 0), VisMatrix3x3_cl(), 0, 0.0f));
  EXPECT_EQ(Router().GetNumShapes(Obj(a)), 1);
  EXPECT_EQ(Router().GetNumShapes(Obj(c)), 1);
  EXPECT_TRUE(Router().HasCollision(Obj(unit), VisVector_cl(0, 0, 0), VisMatrix3x3_cl(), 0, 0.0f));
  EXPECT_TRUE(Router().HasCollision(Obj(unit), VisVector_cl(200, 0, 0), VisMatrix3x3_cl(), 0, 0.0f));
  // The holder of a merged box leaving takes the box; the other gets its own.
  FakeActor* d = AddObject(MakeCrate(VisVector_cl(1000, 0, 0), 50.0f));
  FakeActor* e = AddObject(MakeCrate(VisVector_cl(1100, 0, 0), 50.0f));
  Router().OptimizeBoxes();
  FakeActor* holder = Router().GetNumShapes(Obj(d)) == 1 ? d : e;
  FakeActor* rest = holder == d ? e : d;
  ASSERT_EQ(Router().GetNumShapes(Obj(rest)), 0);
  Router().RemoveObject(Obj(holder));
  world.Remove(holder);
  EXPECT_EQ(Router().GetNumShapes(Obj(rest)), 1);
  EXPECT_TRUE(Router().HasCollision(Obj(unit), rest->position, VisMatrix3x3_cl(), 0, 0.0f));
  EXPECT_FALSE(Router().HasCollision(Obj(unit), holder->position, VisMatrix3x3_cl(), 0, 0.0f));
  // A merged box in a closed area takes every object it stands for along.
  FakeActor* f = AddObject(MakeCrate(VisVector_cl(5000, 0, 0), 30.0f));
  FakeActor* g = AddObject(MakeCrate(VisVector_cl(5060, 0, 0), 30.0f));
  Router().OptimizeBoxes();
  AddObject(MakeArea(Square(4800, -300, 5300, 300), 200.0f, BarricadeTerrain()));
  Router().RemoveObjectsInBlockedAreas();
  EXPECT_EQ(Router().GetNumShapes(Obj(f)) + Router().GetNumShapes(Obj(g)), 0);
  EXPECT_FALSE(f->registered);
  EXPECT_FALSE(g->registered);
}

TEST_F(FreePositionTest, CornerLimitsAreHalfTheGapToTheNextObstacle) {
  FakeActor* a = AddObject(MakeBoxObject(RouterWorld::kActorHouse, VisVector_cl(0, 0, 0), VisVector_cl(100, 100, 50),
                                         0.0f, BuildingTerrain()));
  AddObject(MakeBoxObject(RouterWorld::kActorHouse, VisVector_cl(400, 400, 0), VisVector_cl(100, 100, 50), 0.0f,
                          BuildingTerrain()));
  FakeActor* alone = AddObject(MakeBoxObject(RouterWorld::kActorHouse, VisVector_cl(9000, 0, 0),
                                             VisVector_cl(100, 100, 50), 0.0f, BuildingTerrain()));
  ConvexPolygon& outline = Router().GetShape(Obj(alone), 0)->GetOutline();
  outline.SetCornerLimit(0, 7.0f);
  ASSERT_TRUE(CommandManager::GetInstance()->Execute("rfOptAvoid"));
  // a's corner (100, 100) faces the other house's corner (300, 300).
  const ConvexPolygon& pa = Router().GetShape(Obj(a), 0)->GetOutline();
  for (int i = 0; i < pa.GetCornerCount(); ++i) {
    const bool facing = pa.GetCorner(i).x > 50.0f && pa.GetCorner(i).y > 50.0f;
    EXPECT_NEAR(pa.GetCornerLimit(i), facing ? 141.42136f : 0.0f, 1e-3f) << i;
  }
  EXPECT_FLOAT_EQ(outline.GetCornerLimit(0), 7.0f);  // nothing in reach: kept
}

}  // namespace
