// The silhouette corners of an outline seen from a point: found in one walk
// round the outline, they are the ones its corners, asked one by one, give.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "baselib/core/gamerandom.h"
#include "router/convexpolygon.h"
#include "router/erouterlocalsearch.h"

namespace {

// The rule asked corner by corner: of each side the first, unless a later
// one lies beyond it as seen from the point.
void SilhouetteCornersOneByOne(const ConvexPolygon& outline, const VisVector_cl& from, int corners[2], int order[2]) {
  corners[0] = corners[1] = order[0] = order[1] = -1;
  for (int i = 0; i < outline.GetCornerCount(); ++i) {
    int side = 0;
    if (!ERouterLocalSearch::IsSilhouetteCorner(outline, from, i, side)) continue;
    const int k = corners[side];
    if (k < 0) {
      corners[side] = i;
      order[order[0] < 0 ? 0 : 1] = side;
      continue;
    }
    const VisVector_cl w = outline.GetCorner(k) - from, v = outline.GetCorner(i) - from;
    const float cross = w.y * v.x - v.y * w.x;
    if ((side == 0 && cross > 0.0f) || (side == 1 && cross < 0.0f)) corners[side] = i;
  }
}

float SilhouetteSpread(float from, float to) { return from + (to - from) * static_cast<float>(GameRand()) / 32767.0f; }

}  // namespace

TEST(LocalSearchSilhouette, OneWalkFindsTheCornersAskedOneByOne) {
  GameSRand(5);
  int seen[3] = {};
  for (int round = 0; round < 4000; ++round) {
    // Regular outlines of one to eight corners, some with a corner twice.
    const int n = 1 + round % 8;
    const float radius = SilhouetteSpread(5, 400), turn = SilhouetteSpread(0, 6.3f);
    std::vector<VisVector_cl> points;
    for (int i = 0; i < n; ++i) {
      const float a = turn + 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
      points.emplace_back(radius * std::cos(a), radius * std::sin(a), 0.0f);
      if (round % 13 == 0 && i == 0) points.push_back(points.back());
    }
    ConvexPolygon outline;
    outline.SetCorners(points.data(), static_cast<int>(points.size()));
    // Points far and near, some on a corner or an edge's line.
    VisVector_cl from(SilhouetteSpread(-900, 900), SilhouetteSpread(-900, 900), 0.0f);
    if (round % 7 == 0) from = points[static_cast<size_t>(round) % points.size()];
    if (round % 11 == 0) from = points[0] * 2.0f - points[points.size() - 1];
    int expected[2], order[2], corners[2], order0 = 0, order1 = 0;
    SilhouetteCornersOneByOne(outline, from, expected, order);
    ERouterLocalSearch::FindSilhouetteCorners(outline, from, corners, order0, order1);
    ASSERT_EQ(corners[0], expected[0]) << "round " << round;
    ASSERT_EQ(corners[1], expected[1]) << "round " << round;
    ASSERT_EQ(order0, order[0]) << "round " << round;
    ASSERT_EQ(order1, order[1]) << "round " << round;
    ++seen[(corners[0] >= 0 ? 1 : 0) + (corners[1] >= 0 ? 1 : 0)];
  }
  // Points inside (no corner), beside (both sides) and most cases between.
  EXPECT_GT(seen[0], 100);
  EXPECT_GT(seen[2], 1000);
}

TEST(LocalSearchSilhouette, AnOutlineWithoutCornersHasNone) {
  ConvexPolygon outline;
  int corners[2] = {5, 5}, order0 = 5, order1 = 5;
  ERouterLocalSearch::FindSilhouetteCorners(outline, VisVector_cl(1, 2, 0), corners, order0, order1);
  EXPECT_EQ(corners[0], -1);
  EXPECT_EQ(corners[1], -1);
  EXPECT_EQ(order0, -1);
  EXPECT_EQ(order1, -1);
}
