// The connectivity labelling of the obstacle grid: walls and water split
// the ground into components, the labels follow walls that are added and
// taken out, gaps an owner fits through stay open, and a local search into
// another component answers at once with its best partial path.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "baselib/core/geometry.h"

#include "router/epointtarget.h"
#include "router/erouterlocalsearch.h"
#include "router/routerconnectivity.h"
#include "router/routerconstants.h"
#include "tests/router/routerfixture.h"

namespace {

class ConnectivityTest : public RouterTest {
 protected:
  RouterConnectivity& Cars() {
    return Router().GetEnvironment().GetConnectivity(ERouterEnvironment::kSizeVehicles, router::TERRAIN_CAR);
  }
  RouterConnectivity& Persons() {
    return Router().GetEnvironment().GetConnectivity(ERouterEnvironment::kSizePersons, router::TERRAIN_SQUAD);
  }
  static int32_t LabelAt(RouterConnectivity& c, float x, float y) {
    return c.GetLabel(c.GetCellMap().CellX(x), c.GetCellMap().CellY(y));
  }
  FakeActor* AddWall(const VisVector_cl& centre, const VisVector_cl& extents) {
    return AddObject(MakeBoxObject(RouterWorld::kActorObject, centre, extents, 0.0f, BarricadeTerrain()));
  }
  // A yard of four walls of the thickness round the square of the half
  // size, with a gap of the width in the south wall (0: none). A wall that
  // closes a row of cells for persons is at least 128 - 2 x 10 thick.
  // Its middle at x.
  void AddYard(float half, float gap, float thickness = 150.0f, float x = 0.0f) {
    const float t = 0.5f * thickness;
    AddWall(VisVector_cl(x, half, 0), VisVector_cl(half + t, t, 150));
    AddWall(VisVector_cl(x - half, 0, 0), VisVector_cl(t, half + t, 150));
    AddWall(VisVector_cl(x + half, 0, 0), VisVector_cl(t, half + t, 150));
    if (gap <= 0.0f) {
      AddWall(VisVector_cl(x, -half, 0), VisVector_cl(half + t, t, 150));
      return;
    }
    const float piece = 0.5f * (2.0f * half + thickness - gap);
    AddWall(VisVector_cl(x - half - t + 0.5f * piece, -half, 0), VisVector_cl(0.5f * piece, t, 150));
    AddWall(VisVector_cl(x + half + t - 0.5f * piece, -half, 0), VisVector_cl(0.5f * piece, t, 150));
  }
  // Whether a flood over the points of a lattice of the spacing in the
  // square of the half size round x, 0, each open when the owner's own box
  // stands free there at one of 16 headings (its turning and what lies
  // between points left out, so it reaches more than the owner can), gets
  // from the owner's place to the point.
  bool FloodReaches(FakeActor* owner, const VisVector_cl& to, float spacing, float half, float x0) {
    const int n = static_cast<int>(2.0f * half / spacing) + 1;
    auto index = [&](const VisVector_cl& p) {
      const int x = static_cast<int>(std::lround((p.x - x0 + half) / spacing));
      const int y = static_cast<int>(std::lround((p.y + half) / spacing));
      return x >= 0 && y >= 0 && x < n && y < n ? x + y * n : -1;
    };
    auto open = [&](int i) {
      const VisVector_cl p(x0 - half + spacing * static_cast<float>(i % n), -half + spacing * static_cast<float>(i / n),
                           owner->position.z);
      for (int k = 0; k < 16; ++k)
        if (!Router().HasCollision(Obj(owner), p, HeadingRotation(0.39269908f * static_cast<float>(k)), 0, 0.0f))
          return true;
      return false;
    };
    const int start = index(owner->position), goal = index(to);
    if (start < 0 || goal < 0) return false;
    std::vector<uint8_t> seen(static_cast<size_t>(n) * static_cast<size_t>(n), 0);
    std::vector<int> queue{start};
    seen[static_cast<size_t>(start)] = 1;
    for (size_t head = 0; head < queue.size(); ++head) {
      const int i = queue[head];
      if (i == goal) return true;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int x = i % n + dx, y = i / n + dy;
          if (x < 0 || y < 0 || x >= n || y >= n) continue;
          const int j = x + y * n;
          if (seen[static_cast<size_t>(j)] != 0) continue;
          seen[static_cast<size_t>(j)] = 1;
          if (open(j)) queue.push_back(j);
        }
    }
    return false;
  }
  // Starts a search and runs it to its answer.
  int Run(FakeActor* owner, const VisVector_cl& to, ERouterPath& path, bool& reached, bool& cutOff, int& items) {
    EPointTarget target(to);
    Router().StartLocalSearch(Obj(owner), owner->position, owner->rotation, &target, 0);
    auto* search = static_cast<ERouterLocalSearch*>(Router().GetSearch(Obj(owner)));
    if (search == nullptr) return -1;
    cutOff = search->IsTargetCutOff();
    for (int frame = 0; frame < 10000 && search->GetState() == SEARCH_COMPUTING; ++frame) Router().Update();
    items = search->GetIterations();
    return Router().GetSearchResult(Obj(owner), path, &reached);
  }
};

TEST_F(ConnectivityTest, AWallThatSplitsARegionAndGoesAgainSplitsAndRejoinsItsLabels) {
  AddYard(1000, 0);
  for (RouterConnectivity* c : {&Cars(), &Persons()}) {
    const int32_t outside = LabelAt(*c, 3000, 3000);
    const int32_t west = LabelAt(*c, -500, 0);
    EXPECT_NE(outside, 0);
    EXPECT_NE(west, 0);
    EXPECT_NE(west, outside);
    EXPECT_EQ(LabelAt(*c, 500, 0), west);
    EXPECT_EQ(LabelAt(*c, 0, 1000), 0);  // in the wall
  }
  FakeActor* divider = AddWall(VisVector_cl(0, 0, 0), VisVector_cl(75, 1000, 150));
  for (RouterConnectivity* c : {&Cars(), &Persons()}) {
    const int32_t west = LabelAt(*c, -500, 0), east = LabelAt(*c, 500, 0);
    EXPECT_NE(west, 0);
    EXPECT_NE(east, 0);
    EXPECT_NE(west, east);
    EXPECT_NE(west, LabelAt(*c, 3000, 3000));
  }
  const int32_t outsideBefore = LabelAt(Cars(), 3000, 3000);
  Router().RemoveObject(Obj(divider));
  for (RouterConnectivity* c : {&Cars(), &Persons()}) {
    EXPECT_EQ(LabelAt(*c, -500, 0), LabelAt(*c, 500, 0));
    EXPECT_NE(LabelAt(*c, -500, 0), LabelAt(*c, 3000, 3000));
  }
  // A component no change touched keeps its label.
  EXPECT_EQ(LabelAt(Cars(), 3000, 3000), outsideBefore);
}

TEST_F(ConnectivityTest, AGapJustWideEnoughForTheOwnerStaysOpen) {
  // The car's box is 195 wide grown by its margin: a gap of 200 lets it in.
  AddYard(1000, 200);
  EXPECT_EQ(LabelAt(Cars(), 0, 0), LabelAt(Cars(), 3000, 3000));
  EXPECT_EQ(LabelAt(Persons(), 0, 0), LabelAt(Persons(), 3000, 3000));
}

TEST_F(ConnectivityTest, WaterRoundAnIslandCutsItOffAndAPassableAreaDoesNot) {
  // A lake with an island: the water round the island's square is four
  // areas overlapping by 30 (areas that only meet leave their seam open).
  AddObject(MakeArea({VisVector_cl(-2000, -2000, -20), VisVector_cl(2000, -2000, -20), VisVector_cl(2000, -485, -20),
                      VisVector_cl(-2000, -485, -20)},
                     60.0f, WaterTerrain()));
  AddObject(MakeArea({VisVector_cl(-2000, 485, -20), VisVector_cl(2000, 485, -20), VisVector_cl(2000, 2000, -20),
                      VisVector_cl(-2000, 2000, -20)},
                     60.0f, WaterTerrain()));
  AddObject(MakeArea({VisVector_cl(-2000, -515, -20), VisVector_cl(-500, -515, -20), VisVector_cl(-500, 515, -20),
                      VisVector_cl(-2000, 515, -20)},
                     60.0f, WaterTerrain()));
  AddObject(MakeArea({VisVector_cl(500, -515, -20), VisVector_cl(2000, -515, -20), VisVector_cl(2000, 515, -20),
                      VisVector_cl(500, 515, -20)},
                     60.0f, WaterTerrain()));
  // Grass slows cars but lets them pass.
  AddObject(MakeArea({VisVector_cl(3000, -500, 0), VisVector_cl(4000, -500, 0), VisVector_cl(4000, 500, 0),
                      VisVector_cl(3000, 500, 0)},
                     60.0f, GrassTerrain()));
  for (RouterConnectivity* c : {&Cars(), &Persons()}) {
    const int32_t island = LabelAt(*c, 0, 0), shore = LabelAt(*c, 0, 3000);
    EXPECT_NE(island, 0);
    EXPECT_NE(shore, 0);
    EXPECT_NE(island, shore);
    EXPECT_EQ(LabelAt(*c, 0, 1000), 0);
  }
  EXPECT_EQ(LabelAt(Cars(), 3500, 0), LabelAt(Cars(), 0, 3000));
}

TEST_F(ConnectivityTest, AVehicleCutOffFromAClosedYardAnswersAtOnceWithItsNearestApproach) {
  AddYard(1000, 0);
  FakeActor* car = AddObject(MakeCar(VisVector_cl(0, -2500, 0), 1.5707964f, false));
  ERouterPath path;
  bool reached = true, cutOff = false;
  int items = 0;
  const int state = Run(car, VisVector_cl(0, 0, 0), path, reached, cutOff, items);
  EXPECT_TRUE(cutOff);
  EXPECT_EQ(state, SEARCH_SUCCESS_WITH_LIMIT);
  EXPECT_FALSE(reached);
  EXPECT_LT(items, 200);
  // The path ends outside the yard's walls, nearer than it began: on the
  // side it came from.
  ASSERT_GT(path.GetNodeCount(), 1);
  const VisVector_cl end = path.GetNode(path.GetNodeCount() - 1).position;
  EXPECT_GT(std::fmax(std::fabs(end.x), std::fabs(end.y)), 1075.0f) << end.x << " " << end.y;
  EXPECT_LT(std::hypot(end.x, end.y), 1500.0f) << end.x << " " << end.y;
  EXPECT_LT(end.y, -1075.0f) << end.x << " " << end.y;
}

TEST_F(ConnectivityTest, APersonCutOffFromAClosedAreaAnswersAtOnce) {
  AddObject(MakeArea(
      {VisVector_cl(-600, -600, 0), VisVector_cl(600, -600, 0), VisVector_cl(600, 600, 0), VisVector_cl(-600, 600, 0)},
      200.0f, BarricadeTerrain()));
  FakeActor* person = AddObject(MakePerson(VisVector_cl(-1500, 0, 0), RouterWorld::kRoleSquad, 0));
  ERouterPath path;
  bool reached = true, cutOff = false;
  int items = 0;
  const int state = Run(person, VisVector_cl(0, 0, 0), path, reached, cutOff, items);
  EXPECT_TRUE(cutOff);
  EXPECT_EQ(state, SEARCH_SUCCESS_WITH_LIMIT);
  EXPECT_FALSE(reached);
  EXPECT_LT(items, 200);
  ASSERT_GT(path.GetNodeCount(), 1);
  EXPECT_LT(path.GetNode(path.GetNodeCount() - 1).position.x, -600.0f);
}

TEST_F(ConnectivityTest, ATargetCutOffIsOutOfReachOfEveryPlacementThatStandsFree) {
  // Gaps narrower than each owner: the car's body is 180 wide, the person's
  // 28. The same flood gets through a gap each fits.
  struct Case {
    bool person;
    float gap;
    bool cut;
  };
  const Case cases[] = {{false, 140, true}, {true, 15, true}, {false, 300, false}, {true, 60, false}};
  float x = -15000.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.person ? "person" : "car") << " gap " << c.gap);
    // Each yard far from the others, all inside the grid.
    x += 6000.0f;
    AddYard(1000, c.gap, 150.0f, x);
    const VisVector_cl start(x, -2500, 0), target(x, 0, 0);
    FakeActor* owner = c.person ? AddObject(MakePerson(start, RouterWorld::kRoleSquad, 0))
                                : AddObject(MakeCar(start, 1.5707964f, false));
    ERouterPath path;
    bool reached = false, cutOff = false;
    int items = 0;
    const int state = Run(owner, target, path, reached, cutOff, items);
    EXPECT_EQ(cutOff, c.cut);
    EXPECT_EQ(reached, !c.cut);
    EXPECT_EQ(state, c.cut ? SEARCH_SUCCESS_WITH_LIMIT : SEARCH_SUCCESS);
    owner->position = start;
    Router().UpdateObject(Obj(owner));
    EXPECT_EQ(FloodReaches(owner, target, 20.0f, 2600.0f, x), !c.cut);
    // The flood does get about outside the yard.
    EXPECT_TRUE(FloodReaches(owner, VisVector_cl(x, 1500, 0), 20.0f, 2600.0f, x));
  }
}

TEST_F(ConnectivityTest, ATargetBehindAGapTheOwnerFitsIsSearchedAndReached) {
  AddYard(1000, 300);
  for (bool person : {false, true}) {
    FakeActor* owner = person ? AddObject(MakePerson(VisVector_cl(0, -2500, 0), RouterWorld::kRoleSquad, 0))
                              : AddObject(MakeCar(VisVector_cl(0, -2500, 0), 1.5707964f, false));
    ERouterPath path;
    bool reached = false, cutOff = true;
    int items = 0;
    EXPECT_EQ(Run(owner, VisVector_cl(0, 0, 0), path, reached, cutOff, items), SEARCH_SUCCESS) << person;
    EXPECT_FALSE(cutOff) << person;
    EXPECT_TRUE(reached) << person;
    Router().RemoveObject(Obj(owner));
    world.Remove(owner);
  }
}

TEST_F(ConnectivityTest, ASearchThatPassesWallsIsNotJudged) {
  AddObject(MakeArea(
      {VisVector_cl(-600, -600, 0), VisVector_cl(600, -600, 0), VisVector_cl(600, 600, 0), VisVector_cl(-600, 600, 0)},
      200.0f, BarricadeTerrain()));
  FakeActor* person = AddObject(MakePerson(VisVector_cl(-1500, 0, 0), RouterWorld::kRoleSquad, 0));
  EPointTarget target(VisVector_cl(0, 0, 0));
  Router().StartLocalSearch(Obj(person), person->position, person->rotation, &target, RCF_STATIC_ONLY);
  auto* search = static_cast<ERouterLocalSearch*>(Router().GetSearch(Obj(person)));
  ASSERT_NE(search, nullptr);
  EXPECT_FALSE(search->IsTargetCutOff());
}

}  // namespace
