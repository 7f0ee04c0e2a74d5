// A local search's copy of the obstacle grid answers as the grid does,
// while shapes are filed, move, go away and come, and a running search sees
// a shape that moved into its way after it began.
#include <gtest/gtest.h>

#include <algorithm>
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

// Regions gathered one after another file their new shapes into the
// buckets as they stand; the answers equal those of an index made anew
// from the same entries and the grid's, also across moves, removals and
// additions of shapes.
TEST_F(ObstacleCopyTest, TheIndexGrownRegionByRegionAnswersAsOneMadeAnew) {
  std::vector<FakeActor*> crates, cars;
  GameSRand(11);
  // Dense enough that some buckets run out of room.
  for (int i = 0; i < 400; ++i)
    crates.push_back(AddObject(
        MakeCrate(VisVector_cl(ObstacleSpread(-3000, 3000), ObstacleSpread(-3000, 3000), 0), ObstacleSpread(15, 90))));
  for (int i = 0; i < 12; ++i)
    cars.push_back(AddObject(MakeCar(VisVector_cl(ObstacleSpread(-2000, 2000), ObstacleSpread(-2000, 2000), 0),
                                     ObstacleSpread(0, 6), true)));
  AddObject(MakeArea({VisVector_cl(-700, -300, -20), VisVector_cl(900, -650, -20), VisVector_cl(1100, 800, -20),
                      VisVector_cl(-400, 500, -20)},
                     60.0f, WaterTerrain()));
  LocalSearchObstacles grown, remade;
  ERouterEnvironment& environment = Router().GetEnvironment();
  grown.Prime(environment, VisVector_cl(-300, -300, 0), VisVector_cl(300, 300, 0));
  remade.Prime(environment, VisVector_cl(-300, -300, 0), VisVector_cl(300, 300, 0));
  int questions = 0;
  for (int round = 0; round < 12; ++round) {
    // Small boxes walking outward, so that regions come one by one, now
    // within the buckets' bounds, now beyond them.
    VisVector_cl at(ObstacleSpread(-500, 500), ObstacleSpread(-500, 500), 0);
    for (int q = 0; q < 40; ++q, ++questions) {
      at += VisVector_cl(ObstacleSpread(-700, 700), ObstacleSpread(-700, 700), 0);
      at.x = std::max(-3200.0f, std::min(3200.0f, at.x));
      at.y = std::max(-3200.0f, std::min(3200.0f, at.y));
      const VisVector_cl b = at + VisVector_cl(ObstacleSpread(20, 300), ObstacleSpread(20, 300), 0);
      const std::vector<ECollisionObject*> answer = CopyAnswer(grown, at, b);
      CopyAnswer(remade, at, b);
      remade.RebuildIndex();
      ASSERT_EQ(answer, CopyAnswer(remade, at, b)) << "round " << round << " question " << q;
      ASSERT_EQ(answer, GridAnswer(at, b)) << "round " << round << " question " << q;
    }
    if (round % 3 != 2) continue;
    // Every third round shapes move, go and come; the index is made anew.
    for (FakeActor* car : cars) {
      car->position += VisVector_cl(ObstacleSpread(-300, 300), ObstacleSpread(-300, 300), 0);
      Router().UpdateObject(Obj(car));
    }
    if (round % 2 == 0) {
      Router().RemoveObject(Obj(crates.back()));
      world.Remove(crates.back());
      crates.pop_back();
    } else
      crates.push_back(
          AddObject(MakeCrate(VisVector_cl(ObstacleSpread(-3000, 3000), ObstacleSpread(-3000, 3000), 0), 50.0f)));
  }
  // Most regions went into the buckets as they stood.
  EXPECT_GT(grown.GetRegionCount(), 40);
  EXPECT_LT(grown.GetIndexBuildCount(), grown.GetRegionCount() / 2);
  EXPECT_EQ(grown.GetShapeCount(), remade.GetShapeCount());
}

// A box across regions gathered before needs no region of its own; one
// that reaches beyond them does.
TEST_F(ObstacleCopyTest, ABoxAcrossRegionsGatheredBeforeGathersNoNewOne) {
  GameSRand(5);
  for (int i = 0; i < 80; ++i)
    AddObject(MakeCrate(VisVector_cl(ObstacleSpread(-2000, 2000), ObstacleSpread(-2000, 2000), 0), 40.0f));
  const struct {
    const char* name;
    VisVector_cl min, max;
    int newRegions;
  } cases[] = {
      {"across the lower two", VisVector_cl(-600, -600, 0), VisVector_cl(600, 600, 0), 0},
      {"across the left two", VisVector_cl(-600, 400, 0), VisVector_cl(-100, 1400, 0), 0},
      {"into the gap", VisVector_cl(400, 400, 0), VisVector_cl(1400, 1400, 0), 1},
      {"beyond them", VisVector_cl(-600, -600, 0), VisVector_cl(600, 2500, 0), 1},
  };
  for (const auto& c : cases) {
    LocalSearchObstacles copy;
    // Three squares of an L: the left two above each other, one to the
    // right of the lower; the upper right is a gap.
    copy.Prime(Router().GetEnvironment(), VisVector_cl(-1000, -1000, 0), VisVector_cl(0, 1000, 0));
    copy.Prime(Router().GetEnvironment(), VisVector_cl(0, -1000, 0), VisVector_cl(1000, 1000, 0));
    copy.Prime(Router().GetEnvironment(), VisVector_cl(-1000, 1000, 0), VisVector_cl(0, 2000, 0));
    const int regions = copy.GetRegionCount();
    ASSERT_EQ(regions, 3) << c.name;
    EXPECT_EQ(CopyAnswer(copy, c.min, c.max), GridAnswer(c.min, c.max)) << c.name;
    EXPECT_EQ(copy.GetRegionCount(), regions + c.newRegions) << c.name;
  }
}

// A box found covered across regions is remembered: boxes within it need
// no region; once the copy starts anew it is forgotten with the regions.
TEST_F(ObstacleCopyTest, ABoxCoveredAcrossRegionsIsForgottenWhenTheCopyStartsAnew) {
  GameSRand(9);
  for (int i = 0; i < 80; ++i)
    AddObject(MakeCrate(VisVector_cl(ObstacleSpread(-1000, 1000), ObstacleSpread(-1000, 1000), 0), 40.0f));
  FakeActor* car = AddObject(MakeCar(VisVector_cl(3000, 3000, 0), 0.0f, true));
  LocalSearchObstacles copy;
  copy.Prime(Router().GetEnvironment(), VisVector_cl(-1000, -1000, 0), VisVector_cl(0, 1000, 0));
  copy.Prime(Router().GetEnvironment(), VisVector_cl(0, -1000, 0), VisVector_cl(1000, 1000, 0));
  const VisVector_cl a(-600, -600, 0), b(600, 600, 0);
  const VisVector_cl innerA(-300, -200, 0), innerB(300, 200, 0);
  ASSERT_FALSE(GridAnswer(innerA, innerB).empty());
  EXPECT_EQ(CopyAnswer(copy, a, b), GridAnswer(a, b));
  EXPECT_EQ(CopyAnswer(copy, innerA, innerB), GridAnswer(innerA, innerB));
  EXPECT_EQ(copy.GetRegionCount(), 2);
  // More moves than the record keeps: the regions go, and the boxes are
  // gathered again.
  for (uint32_t i = 0; i < ERouterEnvironment::kFilingLogSize; ++i) {
    car->position.x = (i % 2 == 0) ? 4000.0f : 3000.0f;
    Router().UpdateObject(Obj(car));
  }
  EXPECT_EQ(CopyAnswer(copy, innerA, innerB), GridAnswer(innerA, innerB));
  EXPECT_EQ(copy.GetRegionCount(), 1);
  EXPECT_EQ(CopyAnswer(copy, a, b), GridAnswer(a, b));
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

// Between two questions a shape may be filed many times; only where it
// went last counts, and one that went away last is not looked at again.
TEST_F(ObstacleCopyTest, OnlyEachShapesLastFilingSinceTheLastQuestionCounts) {
  const VisVector_cl a(-800, -800, 0), b(800, 800, 0);
  const VisVector_cl inside(0, 0, 0), outside(5000, 5000, 0);
  const struct {
    const char* name;
    std::vector<VisVector_cl> moves;  // in order; the last one is where it stays
    bool removed;                     // taken out after its moves
  } cases[] = {
      {"out and back in", {outside, inside, outside, inside}, false},
      {"in and out", {inside, outside, inside, outside}, false},
      {"moves within", {VisVector_cl(100, 0, 0), VisVector_cl(-200, 300, 0), VisVector_cl(50, 50, 0)}, false},
      {"moves, then taken out", {outside, inside, VisVector_cl(200, 0, 0)}, true},
      {"taken out at once", {}, true},
  };
  for (const auto& c : cases) {
    FakeActor* car = AddObject(MakeCar(outside, 0.0f, true));
    FakeActor* crate = AddObject(MakeCrate(VisVector_cl(-300, -300, 0), 60.0f));
    LocalSearchObstacles copy;
    ASSERT_EQ(CopyAnswer(copy, a, b), GridAnswer(a, b)) << c.name;
    for (const VisVector_cl& at : c.moves) {
      car->position = at;
      Router().UpdateObject(Obj(car));
      crate->position = at + VisVector_cl(0, 250, 0);
      Router().UpdateObject(Obj(crate));
    }
    if (c.removed) {
      Router().RemoveObject(Obj(crate));
      world.Remove(crate);
      crate = nullptr;
    }
    // A new shape filed after them as well.
    FakeActor* late = AddObject(MakeCrate(VisVector_cl(400, -400, 0), 40.0f));
    const std::vector<ECollisionObject*> grid = GridAnswer(a, b);
    EXPECT_EQ(CopyAnswer(copy, a, b), grid) << c.name;
    const bool lastInside = !c.moves.empty() && c.moves.back().x != outside.x;
    const size_t expected = 1 + (lastInside ? 1 : 0) + (!c.removed && (c.moves.empty() || lastInside) ? 1 : 0);
    EXPECT_EQ(grid.size(), expected) << c.name;
    for (FakeActor* actor : {car, crate, late})
      if (actor != nullptr) {
        Router().RemoveObject(Obj(actor));
        world.Remove(actor);
      }
  }
}

// Questions within the same buckets are answered from the buckets' entries
// kept since the last such question: boxes of one bucket rectangle but
// other cells, asked again and again while shapes move, go and come and
// regions are added, answer as the grid.
TEST_F(ObstacleCopyTest, QuestionsWithinTheSameBucketsAnswerAsTheGridAcrossChanges) {
  std::vector<FakeActor*> crates, cars;
  GameSRand(29);
  for (int i = 0; i < 150; ++i)
    crates.push_back(AddObject(
        MakeCrate(VisVector_cl(ObstacleSpread(-1500, 1500), ObstacleSpread(-1500, 1500), 0), ObstacleSpread(15, 90))));
  for (int i = 0; i < 8; ++i)
    cars.push_back(AddObject(MakeCar(VisVector_cl(ObstacleSpread(-1000, 1000), ObstacleSpread(-1000, 1000), 0),
                                     ObstacleSpread(0, 6), true)));
  AddObject(MakeArea({VisVector_cl(-700, -300, -20), VisVector_cl(900, -650, -20), VisVector_cl(1100, 800, -20),
                      VisVector_cl(-400, 500, -20)},
                     60.0f, WaterTerrain()));
  // Buckets are 512 units: the boxes of a row share their buckets, the
  // rows differ.
  const struct {
    VisVector_cl min, max;
  } boxes[] = {
      {VisVector_cl(10, 10, 0), VisVector_cl(500, 500, 0)},
      {VisVector_cl(100, 100, 0), VisVector_cl(200, 200, 0)},
      {VisVector_cl(300, 20, 0), VisVector_cl(490, 90, 0)},
      {VisVector_cl(-500, -500, 0), VisVector_cl(500, 500, 0)},
      {VisVector_cl(-400, -300, 0), VisVector_cl(400, 300, 0)},
      {VisVector_cl(-10, -10, 0), VisVector_cl(10, 10, 0)},
      {VisVector_cl(-1000, 600, 0), VisVector_cl(-600, 900, 0)},
  };
  LocalSearchObstacles copy;
  ERouterEnvironment& environment = Router().GetEnvironment();
  copy.Prime(environment, VisVector_cl(-1200, -1200, 0), VisVector_cl(1200, 1200, 0));
  for (int round = 0; round < 16; ++round) {
    for (int pass = 0; pass < 2; ++pass)
      for (const auto& box : boxes)
        ASSERT_EQ(CopyAnswer(copy, box.min, box.max), GridAnswer(box.min, box.max))
            << "round " << round << " pass " << pass << " at " << box.min.x << " " << box.min.y;
    switch (round % 4) {
      case 0:
        for (FakeActor* car : cars) {
          car->position += VisVector_cl(ObstacleSpread(-200, 200), ObstacleSpread(-200, 200), 0);
          Router().UpdateObject(Obj(car));
        }
        break;
      case 1:
        Router().RemoveObject(Obj(crates.back()));
        world.Remove(crates.back());
        crates.pop_back();
        break;
      case 2:
        crates.push_back(
            AddObject(MakeCrate(VisVector_cl(ObstacleSpread(-600, 600), ObstacleSpread(-600, 600), 0), 40)));
        break;
      default: {
        // A region beyond the first, gathered by a question of its own.
        const VisVector_cl at(ObstacleSpread(-2500, 2500), ObstacleSpread(-2500, 2500), 0);
        const VisVector_cl far = at + VisVector_cl(200, 200, 0);
        ASSERT_EQ(CopyAnswer(copy, at, far), GridAnswer(at, far)) << "round " << round;
        break;
      }
    }
  }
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
