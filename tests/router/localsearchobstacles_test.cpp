// A local search's copy of the obstacle grid answers as the grid does,
// while shapes are filed, move, go away and come, and a running search sees
// a shape that moved into its way after it began.
#include <gtest/gtest.h>

#include <vector>

#include "baselib/core/gamerandom.h"
#include "router/epointtarget.h"
#include "router/erouterlocalsearch.h"
#include "router/localsearchobstacles.h"
#include "router/routerconstants.h"
#include "router/routershapeset.h"
#include "tests/router/routerfixture.h"

namespace {

float ObstacleSpread(float from, float to) { return from + (to - from) * static_cast<float>(GameRand()) / 32767.0f; }

class ObstacleCopyTest : public RouterTest {
 protected:
  // The grid's own answer, with no filter.
  std::vector<ECollisionObject*> GridAnswer(const VisVector_cl& min, const VisVector_cl& max) {
    RouterShapeSet set;
    Router().GetEnvironment().GetGrid().CollectObstacles(min, max, set, 0);
    std::vector<ECollisionObject*> out;
    for (int i = 0; i < set.GetCount(); ++i) out.push_back(set.Get(i));
    return out;
  }
  std::vector<ECollisionObject*> CopyAnswer(LocalSearchObstacles& copy, const VisVector_cl& min,
                                            const VisVector_cl& max) {
    growarray<ECollisionObject*> got;
    copy.Collect(Router().GetEnvironment(), min, max, got);
    return std::vector<ECollisionObject*>(got.GetData(), got.GetData() + got.GetCount());
  }
};

TEST_F(ObstacleCopyTest, TheCopyAnswersAsTheGridWhileShapesMoveGoAndCome) {
  // Crates, a lake crossing cells partly, and moving cars.
  std::vector<FakeActor*> crates, cars;
  GameSRand(3);
  for (int i = 0; i < 60; ++i)
    crates.push_back(AddObject(
        MakeCrate(VisVector_cl(ObstacleSpread(-3000, 3000), ObstacleSpread(-3000, 3000), 0), ObstacleSpread(20, 200))));
  for (int i = 0; i < 10; ++i)
    cars.push_back(AddObject(MakeCar(VisVector_cl(ObstacleSpread(-3000, 3000), ObstacleSpread(-3000, 3000), 0),
                                     ObstacleSpread(0, 6), true)));
  AddObject(MakeArea({VisVector_cl(-700, -300, -20), VisVector_cl(900, -650, -20), VisVector_cl(1100, 800, -20),
                      VisVector_cl(-400, 500, -20)},
                     60.0f, WaterTerrain()));
  LocalSearchObstacles copy;
  copy.Prime(Router().GetEnvironment(), VisVector_cl(-1000, -1000, 0), VisVector_cl(1000, 1000, 0));
  for (int round = 0; round < 40; ++round) {
    // Questions inside and beyond the regions gathered so far.
    for (int q = 0; q < 25; ++q) {
      const VisVector_cl a(ObstacleSpread(-3500, 3500), ObstacleSpread(-3500, 3500), 0);
      const VisVector_cl b = a + VisVector_cl(ObstacleSpread(0, 900), ObstacleSpread(0, 900), 0);
      ASSERT_EQ(CopyAnswer(copy, a, b), GridAnswer(a, b)) << "round " << round << " question " << q;
    }
    // Cars move, a crate goes, a crate comes.
    for (FakeActor* car : cars) {
      car->position += VisVector_cl(ObstacleSpread(-300, 300), ObstacleSpread(-300, 300), 0);
      Router().UpdateObject(Obj(car));
    }
    if (!crates.empty() && round % 3 == 0) {
      Router().RemoveObject(Obj(crates.back()));
      world.Remove(crates.back());
      crates.pop_back();
    }
    if (round % 4 == 1)
      crates.push_back(
          AddObject(MakeCrate(VisVector_cl(ObstacleSpread(-3000, 3000), ObstacleSpread(-3000, 3000), 0), 50.0f)));
  }
  EXPECT_GT(copy.GetRegionCount(), 1);
}

TEST_F(ObstacleCopyTest, RegionsGatheredWithinTheFirstBoundsAnswerAsTheGrid) {
  // Crates at two far corners and in the middle; the copy first gathers the
  // corners, so that its bounds hold the middle, then asks about empty
  // places between them (regions with no new shape), about the middle's
  // crates (new shapes within the bounds) and about the corners again.
  const VisVector_cl places[] = {VisVector_cl(-2500, -2500, 0), VisVector_cl(2500, 2500, 0), VisVector_cl(0, 0, 0),
                                 VisVector_cl(300, -200, 0)};
  for (const VisVector_cl& at : places) AddObject(MakeCrate(at, 120.0f));
  LocalSearchObstacles copy;
  copy.Prime(Router().GetEnvironment(), VisVector_cl(-2800, -2800, 0), VisVector_cl(-2200, -2200, 0));
  copy.Prime(Router().GetEnvironment(), VisVector_cl(2200, 2200, 0), VisVector_cl(2800, 2800, 0));
  const struct {
    VisVector_cl min, max;
  } questions[] = {
      {VisVector_cl(-1500, 1000, 0), VisVector_cl(-1200, 1300, 0)},  // empty
      {VisVector_cl(1000, -1500, 0), VisVector_cl(1300, -1200, 0)},  // empty
      {VisVector_cl(-100, -100, 0), VisVector_cl(100, 100, 0)},      // the middle's crates
      {VisVector_cl(250, -250, 0), VisVector_cl(350, -150, 0)},
      {VisVector_cl(-2600, -2600, 0), VisVector_cl(-2400, -2400, 0)},  // the corners again
      {VisVector_cl(2400, 2400, 0), VisVector_cl(2600, 2600, 0)},
      {VisVector_cl(-3000, -3000, 0), VisVector_cl(3000, 3000, 0)},  // all
  };
  for (const auto& q : questions) {
    const std::vector<ECollisionObject*> grid = GridAnswer(q.min, q.max);
    EXPECT_EQ(CopyAnswer(copy, q.min, q.max), grid) << q.min.x << " " << q.min.y;
  }
  EXPECT_GT(copy.GetRegionCount(), 4);
}

TEST_F(ObstacleCopyTest, TheCopyStartsAnewWhenTheGridsRecordNoLongerReachesBack) {
  FakeActor* car = AddObject(MakeCar(VisVector_cl(0, 0, 0), 0.0f, true));
  LocalSearchObstacles copy;
  const VisVector_cl a(-500, -500, 0), b(500, 500, 0);
  ASSERT_EQ(CopyAnswer(copy, a, b), GridAnswer(a, b));
  // More moves than the record keeps.
  for (uint32_t i = 0; i < ERouterEnvironment::kFilingLogSize; ++i) {
    car->position.x = (i % 2 == 0) ? 2000.0f : 0.0f;
    Router().UpdateObject(Obj(car));
  }
  EXPECT_EQ(CopyAnswer(copy, a, b), GridAnswer(a, b));
  Router().GetEnvironment().Clear();
  EXPECT_TRUE(CopyAnswer(copy, a, b).empty());
}

TEST_F(ObstacleCopyTest, ARunningSearchSeesAShapeThatMovedIntoItsWay) {
  FakeActor* owner = AddObject(MakePerson(VisVector_cl(0, 0, 0), RouterWorld::kRoleSquad, 0));
  // A wall beside the way at first.
  FakeActor* wall = AddObject(MakeBoxObject(RouterWorld::kActorObject, VisVector_cl(1500, 3000, 0),
                                            VisVector_cl(30, 400, 100), 0.0f, BarricadeTerrain()));
  AddObject(MakeCrate(VisVector_cl(600, 0, 0), 40.0f));
  EPointTarget target(VisVector_cl(3000, 0, 0));
  Router().StartLocalSearch(Obj(owner), owner->position, owner->rotation, &target, 0);
  auto* search = static_cast<ERouterLocalSearch*>(Router().GetSearch(Obj(owner)));
  ASSERT_NE(search, nullptr);
  // A few items; the search pauses with its copy made.
  search->Compute(0.0);
  ASSERT_EQ(search->GetState(), SEARCH_COMPUTING);
  ASSERT_GT(search->GetObstacles().GetShapeCount(), 0);
  wall->position = VisVector_cl(1500, 0, 100);
  Router().UpdateObject(Obj(wall));
  for (int i = 0; i < 10000 && search->GetState() == SEARCH_COMPUTING; ++i) search->Compute(0.0);
  ERouterPath path;
  bool reached = false;
  ASSERT_EQ(Router().GetSearchResult(Obj(owner), path, &reached), SEARCH_SUCCESS);
  EXPECT_TRUE(reached);
  // The path goes round the wall where it stands now.
  for (float s = 0.0f; s <= path.GetLength(); s += 5.0f) {
    VisVector_cl p;
    float heading = 0.0f;
    path.GetPositionAndDirection(s, p, heading);
    ASSERT_FALSE(Router().HasCollision(Obj(owner), p, HeadingMatrix(heading), 0, 0.0f)) << s;
  }
}

}  // namespace
