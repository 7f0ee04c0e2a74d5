// The nearness of a shape's centre to a sweep's sampled polyline, four
// pieces at a time: the answer of the piece-by-piece test for every count
// of pieces, at the limit's very edge, on pieces of no length and for
// centres that are not numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "router/erouterlocalsearch.h"

namespace {

// The piece-by-piece test.
bool NearOneByOne(const std::vector<float>& xs, const std::vector<float>& ys, int first, int last, float cx, float cy,
                  float limit) {
  for (int k = first; k <= last; ++k) {
    const float px = xs[k - 1], py = ys[k - 1];
    const float dx = xs[k] - px, dy = ys[k] - py;
    const float l2 = dx * dx + dy * dy;
    float t = l2 > 0.0f ? ((cx - px) * dx + (cy - py) * dy) / l2 : 0.0f;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float ex = px + t * dx - cx, ey = py + t * dy - cy;
    if (ex * ex + ey * ey < limit * limit) return true;
  }
  return false;
}

TEST(LocalSearchNearness, FourPiecesAtATimeAnswerAsOneByOne) {
  uint32_t state = 99u;
  auto draw = [&state](float scale) {
    state = state * 1664525u + 1013904223u;
    return (static_cast<float>(state >> 8) / 16777216.0f - 0.5f) * scale;
  };
  int nearCount = 0, farCount = 0;
  for (int n = 0; n < 4000; ++n) {
    const int points = 2 + n % 12;
    // Room for three points past the last, which must not count.
    std::vector<float> xs(points + 3), ys(points + 3);
    float x = draw(2000.0f), y = draw(2000.0f);
    for (int i = 0; i < points; ++i) {
      // Some pieces have no length.
      if (i == 0 || n % 5 != 0 || i % 3 != 0) x += draw(60.0f), y += draw(60.0f);
      xs[i] = x;
      ys[i] = y;
    }
    // Past the last point: one that would be near.
    for (int i = points; i < points + 3; ++i) xs[i] = ys[i] = 0.0f;
    const int last = points - 1;
    const int first = 1 + (n / 12) % last;
    const float limit = 5.0f + std::fabs(draw(80.0f));
    float cx = xs[first] + draw(120.0f), cy = ys[first] + draw(120.0f);
    if (n % 7 == 0) cx = 0.0f, cy = 0.0f;
    if (n % 97 == 0) cx = std::numeric_limits<float>::quiet_NaN();
    const bool expected = NearOneByOne(xs, ys, first, last, cx, cy, limit);
    ASSERT_EQ(ERouterLocalSearch::NearPieces(xs.data(), ys.data(), first, last, cx, cy, limit), expected)
        << "case " << n;
    ++(expected ? nearCount : farCount);
  }
  EXPECT_GT(nearCount, 400);
  EXPECT_GT(farCount, 400);
}

TEST(LocalSearchNearness, TheLimitsEdgeAndPiecesOfNoLength) {
  // One piece from (0, 0) to (100, 0), then one of no length at (100, 0).
  const std::vector<float> xs = {0, 100, 100, 0, 0, 0}, ys = {0, 0, 0, 0, 0, 0};
  struct Case {
    const char* name;
    int first, last;
    float cx, cy, limit;
    bool near;
  };
  const Case cases[] = {
      {"at the limit is not near", 1, 1, 50, 10, 10, false},
      {"just inside the limit", 1, 1, 50, std::nextafter(10.0f, 0.0f), 10, true},
      {"beyond the end, clamped to it", 1, 1, 107, 0, 8, true},
      {"beyond the start, clamped to it", 1, 1, -8, 0, 8, false},
      {"a piece of no length measures from its point", 2, 2, 100, 9, 10, true},
      {"a piece of no length, at the limit", 2, 2, 100, 10, 10, false},
      {"the points past the last do not count", 2, 2, 0, 0, 10, false},
      {"a centre not a number", 1, 2, std::numeric_limits<float>::quiet_NaN(), 0, 10, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ERouterLocalSearch::NearPieces(xs.data(), ys.data(), c.first, c.last, c.cx, c.cy, c.limit), c.near)
        << c.name;
    EXPECT_EQ(NearOneByOne(xs, ys, c.first, c.last, c.cx, c.cy, c.limit), c.near) << c.name;
  }
}

}  // namespace
