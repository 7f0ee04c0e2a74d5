// The helicopter search: direct legs, legs round towers, the end short of a
// building beside the target, the take-off curve and its fits.
#include <cmath>
#include <string>
#include <vector>

#include "router/ecollisionobject.h"
#include "router/epointtarget.h"
#include "router/erouterhelisearch.h"
#include "router/helirouternode.h"
#include "router/routerconstants.h"
#include "tests/router/archivefile.h"
#include "tests/router/routerfixture.h"

namespace {

// Each test places a helicopter and its obstacles in the world of the base fixture, runs one
// search and checks the path or the state that comes back. Fly carries most of this: it fills the
// start record from the helicopter, computes once and copies out the result. The tests on saving
// build the search themselves, since they need it before it is computed. In a path, node 0 is the
// start and curve i leads to node i, so checks on curves begin at 1.
class HeliSearchTest : public RouterTest {
 protected:
  // The record begins as a car from MakeCar, then gets the vehicle type, the ground flag and the
  // terrain of an aircraft. Whatever is not overwritten here stays as MakeCar set it.
  FakeActor* Heli(const VisVector_cl& at, bool onGround) {
    FakeActor record = MakeCar(at, 0.0f, false);
    record.vehicleType = 16;
    record.onGround = onGround;
    record.terrain = router::TERRAIN_AIRPLANE;
    return AddObject(record);
  }
  // The box takes half extents, so the default height of 1500 is passed as 750.
  FakeActor* Tower(const VisVector_cl& at, float half = 200.0f, float height = 1500.0f) {
    return AddObject(
        MakeBoxObject(RouterWorld::kActorHouse, at, VisVector_cl(half, half, height * 0.5f), 0.0f, BuildingTerrain()));
  }
  // Returns the state from GetResult after a single Compute call. A caller that passes kept
  // receives the search and must delete it; otherwise it is deleted here.
  int Fly(FakeActor* heli, const VisVector_cl& to, uint32_t flags, ERouterPath& path,
          ERouterHeliSearch** kept = nullptr) {
    EPointTarget target(to);
    RouterSearchStart start;
    start.owner = Obj(heli);
    start.position = heli->position;
    start.rotation = heli->rotation;
    start.target = &target;
    start.parameter = flags;
    auto* search = new ERouterHeliSearch(start);
    search->Compute(0.0);
    const int state = search->GetResult(path);
    if (kept != nullptr)
      *kept = search;
    else
      delete search;
    return state;
  }
};

TEST_F(HeliSearchTest, DirectLegsAheadAndBehind) {
  FakeActor* heli = Heli(VisVector_cl(0, 0, 1000), false);
  ERouterPath path;
  ASSERT_EQ(Fly(heli, VisVector_cl(3000, 0, 0), 0, path), SEARCH_SUCCESS);
  ASSERT_EQ(path.GetNodeCount(), 2);
  EXPECT_EQ(path.GetCurve(1).mDegree, 2);
  // The target's own z of 0 does not pull the end of the route down: the leg stays at the flight
  // altitude.
  EXPECT_NEAR(path.GetNode(1).position.z, 1000.0f, 0.01f);
  // Behind and to the left: a cubic that bends to the left.
  ASSERT_EQ(Fly(heli, VisVector_cl(-3000, 500, 0), 0, path), SEARCH_SUCCESS);
  ASSERT_EQ(path.GetNodeCount(), 2);
  const Bezier& curve = path.GetCurve(1);
  EXPECT_EQ(curve.mDegree, 3);
  // Point 2 is the second inner control point of the cubic; positive y is the side on which the
  // target lies.
  EXPECT_GT(curve.mPoints[2].y, 0.0f);
  // The high route.
  ASSERT_EQ(Fly(heli, VisVector_cl(3000, 0, 0), ERouterHeliSearch::kHighAltitude, path), SEARCH_SUCCESS);
  EXPECT_NEAR(path.GetNode(1).position.z, 1300.0f, 0.01f);
}

TEST_F(HeliSearchTest, TowersAreFlownRoundUnlessObstaclesAreIgnored) {
  FakeActor* heli = Heli(VisVector_cl(0, 0, 1000), false);
  FakeActor* towerRecord = Tower(VisVector_cl(1500, 0, 0));
  ERouterHeliSearch* search = nullptr;
  ERouterPath path;
  ASSERT_EQ(Fly(heli, VisVector_cl(3000, 0, 0), 0, path, &search), SEARCH_SUCCESS);
  EXPECT_GT(path.GetNodeCount(), 2);
  ECollisionObject* tower = Router().GetShape(Obj(towerRecord), 0);
  ASSERT_NE(tower, nullptr);
  // The distance the legs must keep: the helicopter's radius in the plane plus a margin of 0.5.
  const float H = world.GetBoundingRadiusXY(Obj(heli)) + 0.5f;
  for (int i = 1; i < path.GetCurveCount(); ++i)
    EXPECT_GE(ERouterHeliSearch::GetObstacleDistance(path.GetCurve(i), tower), H) << i;
  delete search;
  // Obstacles ignored: the direct leg.
  ASSERT_EQ(Fly(heli, VisVector_cl(3000, 0, 0), ERouterHeliSearch::kIgnoreObstacles, path), SEARCH_SUCCESS);
  EXPECT_EQ(path.GetNodeCount(), 2);
  // A low building is overflown.
  FakeActor* low = Heli(VisVector_cl(0, 3000, 1000), false);
  // At 900 this building stays under the flight altitude of 1000, while the default 1500 rises
  // above it. The lane at y = 3000 keeps the first tower, still in the world, out of the way.
  Tower(VisVector_cl(1500, 3000, 0), 200.0f, 900.0f);
  ASSERT_EQ(Fly(low, VisVector_cl(3000, 3000, 0), 0, path), SEARCH_SUCCESS);
  EXPECT_EQ(path.GetNodeCount(), 2);
}

TEST_F(HeliSearchTest, RouteEndsShortOfABuildingBesideTheTarget) {
  FakeActor* heli = Heli(VisVector_cl(0, 0, 1000), false);
  Tower(VisVector_cl(3000, 0, 0));
  const float H = world.GetBoundingRadiusXY(Obj(heli)) + 0.5f;
  ERouterPath path;
  // The target lies at the tower's face.
  ASSERT_EQ(Fly(heli, VisVector_cl(2790, 0, 0), 0, path), SEARCH_SUCCESS);
  const VisVector_cl end = path.GetNode(path.GetNodeCount() - 1).position;
  // The face is at 3000 - 200 = 2800, so the target is only 10 away from it. The end is measured
  // from the tower's centre, not from its face.
  EXPECT_NEAR(std::hypot(end.x - 3000.0f, end.y), 1.2f * H, 1.0f);
}

TEST_F(HeliSearchTest, TargetInAClosedRingOfTallWallsFails) {
  FakeActor* heli = Heli(VisVector_cl(0, 0, 1000), false);
  // The walls to the north and south lie beyond the box round start and
  // target: the detours find them.
  auto wall = [this](const VisVector_cl& at, float hx, float hy) {
    AddObject(MakeBoxObject(RouterWorld::kActorHouse, at, VisVector_cl(hx, hy, 750.0f), 0.0f, BuildingTerrain()));
  };
  // The four walls overlap at the corners and leave no gap. This one covers x 1900 to 2100 and y
  // -1300 to 1300; the north wall covers x 1900 to 4500 and y 1100 to 1300.
  wall(VisVector_cl(2000, 0, 0), 100, 1300);
  wall(VisVector_cl(4400, 0, 0), 100, 1300);
  wall(VisVector_cl(3200, 1200, 0), 1300, 100);
  wall(VisVector_cl(3200, -1200, 0), 1300, 100);
  ERouterPath path;
  EXPECT_EQ(Fly(heli, VisVector_cl(3200, 0, 0), 0, path), SEARCH_FAILED);
  // A failed search must leave no partial route in the path.
  EXPECT_EQ(path.GetNodeCount(), 0);
}

TEST_F(HeliSearchTest, TakeOffCurveBelowTheAirborneHeight) {
  struct Case {
    float z;
    int curves;  // after the start node
  };
  // Against a flight altitude of 1000, being 5 too low still gives the plain leg, while 15 too low
  // adds a take-off curve before it. Only the last case starts on the ground.
  const Case cases[] = {{995.0f, 1}, {985.0f, 2}, {0.0f, 2}};
  for (const Case& c : cases) {
    FakeActor* heli = Heli(VisVector_cl(0, 0, c.z), c.z < 100.0f);
    ERouterPath path;
    ASSERT_EQ(Fly(heli, VisVector_cl(3000, 0, 0), 0, path), SEARCH_SUCCESS) << c.z;
    EXPECT_EQ(path.GetNodeCount() - 1, c.curves) << c.z;
    // Without the removal, the next case would start with this helicopter in the same column. The
    // router drops the object first, while its record is still in the world.
    Router().RemoveObject(Obj(heli));
    world.Remove(heli);
  }
}

TEST_F(HeliSearchTest, TakeOffFailsAfterTenCollidingFits) {
  FakeActor* heli = Heli(VisVector_cl(0, 0, 0), true);
  // A column of hovering helicopters over the start, up to the flight
  // altitude but not above it (no obstacle of the route): every take-off
  // curve meets them.
  for (int x = 0; x < 2; ++x) {
    // Nine heights from 0 to 800 and one at 860, at x = 10 and x = 60, make twenty helicopters.
    for (int z = 0; z <= 8; ++z) Heli(VisVector_cl(10.0f + 50.0f * x, 0, 100.0f * z), false);
    Heli(VisVector_cl(10.0f + 50.0f * x, 0, 860.0f), false);
  }
  ERouterHeliSearch* search = nullptr;
  ERouterPath path;
  EXPECT_EQ(Fly(heli, VisVector_cl(3000, 0, 0), 0, path, &search), SEARCH_FAILED);
  // The count shows that the failure came from using up the take-off fits, not from the route; the
  // search is kept so that it can be read.
  EXPECT_EQ(search->GetFitTests(), 10);
  delete search;
}

TEST_F(HeliSearchTest, SavedSearchStartsAgainFromItsFields) {
  FakeActor* heli = Heli(VisVector_cl(0, 0, 1000), false);
  EPointTarget target(VisVector_cl(3000, 0, 0));
  RouterSearchStart start;
  start.owner = Obj(heli);
  start.position = heli->position;
  start.rotation = heli->rotation;
  start.target = &target;
  ERouterHeliSearch search(start);
  ArchiveFile file;
  // The search is written before any Compute, so the record holds a search that has not run yet.
  ASSERT_TRUE(file.Write([&](Archive& a) { EXPECT_TRUE(search.SerializeTo(a)); }));
  ERouterHeliSearch loaded;
  ASSERT_TRUE(file.Read([&](Archive& a) {
    EXPECT_TRUE(loaded.SerializeFrom(a));
    // Nothing left over means the reader takes exactly as many bytes as the writer produced.
    EXPECT_EQ(a.GetBytesLeft(), 0);
  }));
  EXPECT_FLOAT_EQ(loaded.GetClearance(), search.GetClearance());
  loaded.Compute(0.0);
  search.Compute(0.0);
  ERouterPath a, b;
  EXPECT_EQ(loaded.GetResult(a), SEARCH_SUCCESS);
  search.GetResult(b);
  // -1 stands for no difference: the loaded search must find the same path as the one it was saved
  // from.
  EXPECT_EQ(a.FindFirstDifference(b), -1);
}

TEST_F(HeliSearchTest, DamagedRecordIsRefusedWithItsText) {
  FakeActor* heli = Heli(VisVector_cl(0, 0, 1000), false);
  EPointTarget target(VisVector_cl(3000, 0, 0));
  RouterSearchStart start;
  start.owner = Obj(heli);
  start.position = heli->position;
  start.target = &target;
  ERouterHeliSearch search(start);
  ArchiveFile file;
  ASSERT_TRUE(file.Write([&](Archive& a) { search.SerializeTo(a); }));
  const std::string bytes = file.Bytes();
  // Cuts at 1, 6, 11 and so on stay below the full size, so every record tried is incomplete.
  for (size_t cut = 1; cut < bytes.size(); cut += 5) {
    ArchiveFile damaged;
    damaged.SetBytes(bytes.substr(0, cut));
    // Cleared for each cut, or the message of an earlier one would satisfy the check below.
    console.printed.clear();
    bool read = false;
    damaged.Read([&](Archive& a) {
      ERouterHeliSearch loaded;
      EXPECT_FALSE(loaded.SerializeFrom(a)) << cut;
      read = true;
    });
    // The message is only expected if the callback ran, as SerializeFrom is called nowhere else.
    if (read) {
      EXPECT_TRUE(console.Mentions("ERouterHeliSearch::SerializeFrom failed")) << cut;
    }
  }
}

TEST(HeliRouteNode, ConsecutiveNodesHaveConsecutiveIds) {
  HeliRouteNode a(VisVector_cl(0, 0, 0), 0.0f);
  // Ids follow the order of construction, so b must be built directly after a. The constructor
  // without an index leaves it at -1.
  HeliRouteNode b(nullptr, 3, VisVector_cl(1, 0, 0), 1.0f);
  EXPECT_EQ(b.GetId(), a.GetId() + 1);
  EXPECT_EQ(a.GetIndex(), -1);
  EXPECT_EQ(b.GetIndex(), 3);
}

}  // namespace
