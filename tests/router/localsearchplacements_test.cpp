// The local search leaves unmade the box placements it can judge apart from
// every blocking shape beforehand (a shunting sweep's even before their
// parameter is worked out): the searches of the generated town give
// the same answers, do the same work and leave their box where they left it
// when every placement is made, as it is for an owner the world may turn.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/router/support/searchtown.h"

namespace {

constexpr int kComparedPairs = 60;

bool SameFloatBits(const void* a, const void* b, size_t size) { return std::memcmp(a, b, size) == 0; }

void ExpectSamePlacedBox(const OrientedBox& a, const OrientedBox& b, int pair, size_t step) {
  EXPECT_TRUE(SameFloatBits(&a.mCentre, &b.mCentre, 3 * sizeof(float))) << "pair " << pair << " step " << step;
  EXPECT_TRUE(SameFloatBits(a.mRotation.m, b.mRotation.m, sizeof a.mRotation.m)) << "pair " << pair << " step " << step;
}

void ExpectSameRouterPath(const ERouterPath& a, const ERouterPath& b, int pair) {
  ASSERT_EQ(a.GetNodeCount(), b.GetNodeCount()) << "pair " << pair;
  for (int i = 0; i < a.GetNodeCount(); ++i) {
    const ERouterPathNode& m = a.GetNode(i);
    const ERouterPathNode& n = b.GetNode(i);
    EXPECT_TRUE(SameFloatBits(&m.position, &n.position, 3 * sizeof(float))) << "pair " << pair << " node " << i;
    EXPECT_TRUE(SameFloatBits(&m.heading, &n.heading, sizeof m.heading)) << "pair " << pair << " node " << i;
    EXPECT_EQ(m.moveDirection, n.moveDirection) << "pair " << pair << " node " << i;
  }
}

TEST(LocalSearchPlacements, SearchesThatJudgePlacementsFirstKeepAnswersWorkAndBox) {
  SearchTown t;
  t.MakePairs(kComparedPairs);
  int vehicles = 0, persons = 0;
  int64_t stretchSkips = 0;
  for (int i = 0; i < kComparedPairs; ++i) {
    t.world.placementTurns = false;
    const SearchOutcome judged = t.RunLocal(t.pairs[i]);
    t.world.placementTurns = true;
    const SearchOutcome made = t.RunLocal(t.pairs[i]);
    stretchSkips += judged.stretchSkips;
    EXPECT_EQ(made.stretchSkips, 0) << "pair " << i;
    EXPECT_EQ(judged.state, made.state) << "pair " << i;
    EXPECT_EQ(judged.reached, made.reached) << "pair " << i;
    EXPECT_EQ(judged.iterations, made.iterations) << "pair " << i;
    EXPECT_EQ(judged.placements, made.placements) << "pair " << i;
    EXPECT_EQ(judged.work, made.work) << "pair " << i;
    ExpectSameRouterPath(judged.path, made.path, i);
    ASSERT_EQ(judged.boxes.size(), made.boxes.size()) << "pair " << i;
    for (size_t k = 0; k < judged.boxes.size(); ++k) ExpectSamePlacedBox(judged.boxes[k], made.boxes[k], i, k);
    ++(t.pairs[i].person ? persons : vehicles);
  }
  EXPECT_GT(vehicles, 0);
  EXPECT_GT(persons, 0);
  // Shunting sweeps judged some placements by the stretch of curve they lie in.
  EXPECT_GT(stretchSkips, 0);
}

TEST(LocalSearchPlacements, AnOwnerTheWorldMayTurnGetsEveryPlacementMade) {
  SearchTown t;
  t.MakePairs(kComparedPairs);
  int64_t counted = 0, madeJudged = 0, madeTurning = 0;
  for (int i = 0; i < kComparedPairs; ++i) {
    t.world.placementTurns = true;
    t.world.customPlacements = 0;
    const SearchOutcome made = t.RunLocal(t.pairs[i]);
    // The check of the poses at the target places the box on its own too.
    EXPECT_GE(t.world.customPlacements, made.placements) << "pair " << i;
    counted += made.placements;
    madeTurning += t.world.customPlacements;
    t.world.placementTurns = false;
    t.world.customPlacements = 0;
    const SearchOutcome judged = t.RunLocal(t.pairs[i]);
    madeJudged += t.world.customPlacements;
  }
  EXPECT_GE(madeTurning, counted);
  // Most placements lie far from every shape they are tested against.
  EXPECT_LT(2 * madeJudged, counted);
}

}  // namespace
