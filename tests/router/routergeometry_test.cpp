#include "router/routergeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "baselib/core/gamerandom.h"
#include "router/curvearclengths.h"

namespace {

VisVector_cl V(float x, float y, float z = 0.0f) { return VisVector_cl(x, y, z); }

TEST(SegmentDistanceXY, CasesOfTheTwoSegments) {
  struct Case {
    VisVector_cl a0, a1, b0, b1;
    float distance;
  };
  const Case cases[] = {
      {V(0, 0), V(10, 0), V(5, -5), V(5, 5), 0.0f},      // crossing
      {V(0, 0), V(10, 0), V(0, 3), V(10, 3), 3.0f},      // parallel
      {V(0, 0), V(10, 0), V(13, 4), V(20, 4), 5.0f},     // end to end
      {V(0, 0), V(10, 0), V(5, 2, 100), V(5, 9), 2.0f},  // height is ignored
      {V(3, 4), V(3, 4), V(0, 0), V(0, 0), 5.0f},        // two points
      {V(0, 0), V(0, 0), V(-5, 1), V(5, 1), 1.0f},       // a point and a segment
      {V(0, 0), V(10, 0), V(20, 0), V(30, 0), 10.0f},    // collinear, apart
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(SegmentDistanceXY(c.a0, c.a1, c.b0, c.b1), c.distance, 1e-4f);
    EXPECT_NEAR(SegmentDistanceXY(c.b0, c.b1, c.a0, c.a1), c.distance, 1e-4f);
  }
}

TEST(IntersectSegments, CrossingsCarryTheirOwnHeights) {
  VisVector_cl p, q;
  ASSERT_EQ(IntersectSegments(V(0, 0, 0), V(10, 0, 10), V(5, -5, 100), V(5, 5, 200), p, q), 1);
  EXPECT_NEAR(p.x, 5.0f, 1e-5f);
  EXPECT_NEAR(p.z, 5.0f, 1e-4f);    // on a
  EXPECT_NEAR(q.z, 150.0f, 1e-3f);  // on b
}

TEST(IntersectSegments, EndsAndCollinearCases) {
  VisVector_cl p, q;
  // Meeting only at an end point does not count.
  EXPECT_EQ(IntersectSegments(V(0, 0), V(10, 0), V(10, 0), V(10, 10), p, q), 0);
  EXPECT_EQ(IntersectSegments(V(0, 0), V(10, 0), V(0, 5), V(10, 5), p, q), 0);  // parallel apart
  // Collinear overlap: its two end points, as points of b.
  ASSERT_EQ(IntersectSegments(V(0, 0), V(10, 0), V(5, 0), V(20, 0), p, q), 2);
  EXPECT_NEAR(p.x, 5.0f, 1e-5f);
  EXPECT_NEAR(q.x, 10.0f, 1e-5f);
  // A one-point touch of collinear segments gives one point.
  ASSERT_EQ(IntersectSegments(V(0, 0), V(10, 0), V(10, 0), V(20, 0), p, q), 1);
  EXPECT_NEAR(p.x, 10.0f, 1e-5f);
  // Vertical collinear segments are measured along y.
  ASSERT_EQ(IntersectSegments(V(1, 0), V(1, 10), V(1, 4), V(1, 6), p, q), 2);
  EXPECT_NEAR(p.y, 4.0f, 1e-5f);
  EXPECT_NEAR(q.y, 6.0f, 1e-5f);
  // A point on a segment, and two equal points.
  ASSERT_EQ(IntersectSegments(V(4, 0), V(4, 0), V(0, 0), V(10, 0), p, q), 1);
  EXPECT_EQ(p, V(4, 0));
  EXPECT_EQ(IntersectSegments(V(4, 0, 1), V(4, 0, 1), V(4, 0, 1), V(4, 0, 1), p, q), 1);
  EXPECT_EQ(IntersectSegments(V(4, 0, 1), V(4, 0, 1), V(4, 0, 2), V(4, 0, 2), p, q), 0);
}

TEST(CrossSegmentWithLine, ClampedToTheSegment) {
  EXPECT_EQ(CrossSegmentWithLine(V(0, 0), V(10, 0), V(4, -1), V(4, 1)), V(4, 0));
  EXPECT_EQ(CrossSegmentWithLine(V(0, 0), V(10, 0), V(-4, -1), V(-4, 1)), V(0, 0));
  EXPECT_EQ(CrossSegmentWithLine(V(0, 0), V(10, 0), V(14, -1), V(14, 1)), V(10, 0));
  // A line parallel to the segment gives its first point.
  EXPECT_EQ(CrossSegmentWithLine(V(2, 0), V(10, 0), V(0, 1), V(5, 1)), V(2, 0));
  EXPECT_NEAR(CrossSegmentWithLine(V(0, 0, 0), V(10, 0, 20), V(5, -1), V(5, 1)).z, 10.0f, 1e-4f);
}

TEST(PointsCoincide, BelowOneHundredth) {
  EXPECT_TRUE(PointsCoincide(V(1, 2, 3), V(1.005f, 2, 3)));
  EXPECT_FALSE(PointsCoincide(V(1, 2, 3), V(1, 2, 3.02f)));
}

TEST(ConvexHullXY, AnUprightBoxGivesItsFourGroundCorners) {
  VisVector_cl corners[8];
  for (int i = 0; i < 8; ++i) corners[i] = V((i & 1) ? 50 : -50, (i & 2) ? 20 : -20, (i & 4) ? 30 : -30);
  VisVector_cl hull[8];
  ASSERT_EQ(ConvexHullXY(corners, 8, hull), 4);
  EXPECT_EQ(hull[0].y, 20.0f);  // a point of greatest y first
  float area = 0.0f;
  for (int i = 0; i < 4; ++i) area += hull[i].x * hull[(i + 1) % 4].y - hull[(i + 1) % 4].x * hull[i].y;
  EXPECT_NEAR(area * 0.5f, 100.0f * 40.0f, 1e-2f);  // counter-clockwise
}

float Cross(const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The hull's corners by brute force: a point is no corner when it lies in a
// triangle of three other points or on a segment between two (exact for
// coordinates that are whole multiples of 10 below 2000).
std::set<std::pair<float, float>> BruteHull(const std::vector<VisVector_cl>& points) {
  std::set<std::pair<float, float>> corners;
  const int n = static_cast<int>(points.size());
  for (int p = 0; p < n; ++p) {
    const VisVector_cl& q = points[p];
    bool covered = false;
    for (int i = 0; i < n && !covered; ++i) {
      for (int j = i + 1; j < n && !covered; ++j) {
        if (i == p || j == p) continue;
        const VisVector_cl &a = points[i], &b = points[j];
        if (Cross(a, b, q) == 0.0f && std::min(a.x, b.x) <= q.x && q.x <= std::max(a.x, b.x) &&
            std::min(a.y, b.y) <= q.y && q.y <= std::max(a.y, b.y))
          covered = true;
        for (int k = j + 1; k < n && !covered; ++k) {
          if (k == p) continue;
          const VisVector_cl& c = points[k];
          if (Cross(a, b, c) == 0.0f) continue;
          const float d1 = Cross(a, b, q), d2 = Cross(b, c, q), d3 = Cross(c, a, q);
          covered = (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
        }
      }
    }
    if (!covered) corners.insert({q.x, q.y});
  }
  return corners;
}

TEST(ConvexHullXY, MatchesABruteForceHullOfRandomPoints) {
  GameSRand(7);
  for (int round = 0; round < 300; ++round) {
    const int n = 3 + GameRand() % (round < 250 ? 6 : 18);  // beyond 8 points too
    std::vector<VisVector_cl> points;
    for (int i = 0; i < n; ++i) {
      // Spread far apart compared with the 3-unit merge distance.
      const float z = static_cast<float>(GameRand() % 50);
      const float y = static_cast<float>(GameRand() % 200) * 10.0f;
      const float x = static_cast<float>(GameRand() % 200) * 10.0f;
      points.push_back(V(x, y, z));
    }
    // Drop exact duplicates: the merge keeps one of them anyway.
    std::sort(points.begin(), points.end(),
              [](const VisVector_cl& a, const VisVector_cl& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    points.erase(std::unique(points.begin(), points.end(),
                             [](const VisVector_cl& a, const VisVector_cl& b) { return a.x == b.x && a.y == b.y; }),
                 points.end());
    std::vector<VisVector_cl> hull(points.size());
    const int count = ConvexHullXY(points.data(), static_cast<int>(points.size()), hull.data());
    std::set<std::pair<float, float>> got;
    for (int i = 0; i < count; ++i) got.insert({hull[i].x, hull[i].y});
    EXPECT_EQ(got, BruteHull(points)) << "round " << round;
    // Counter-clockwise and convex: every turn is to the left.
    for (int i = 0; count >= 3 && i < count; ++i) {
      const VisVector_cl& a = hull[i];
      const VisVector_cl& b = hull[(i + 1) % count];
      const VisVector_cl& c = hull[(i + 2) % count];
      EXPECT_GT((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), 0.0f) << "round " << round;
    }
  }
}

TEST(ConvexHullXY, PointsCloserThanThreeUnitsCountOnce) {
  const VisVector_cl points[] = {V(0, 0), V(1, 1), V(100, 0), V(50, 80)};
  VisVector_cl hull[4];
  ASSERT_EQ(ConvexHullXY(points, 4, hull), 3);
  bool keptLater = false;
  for (const VisVector_cl& p : hull) keptLater = keptLater || (p.x == 1.0f && p.y == 1.0f);
  EXPECT_TRUE(keptLater);  // the later of the two stays
}

}  // namespace

namespace {

// A walk by length along a curve gives the curve's own parameters, whatever
// the steps and the order of the questions.
TEST(CurveArcLengths, AnswersAsTheCurveItself) {
  Bezier curves[3];
  curves[0].InitQuadratic(VisVector_cl(0, 0, 0), VisVector_cl(300, 0, 0), VisVector_cl(300, 400, 0));
  curves[1].InitCubic(VisVector_cl(0, 0, 0), VisVector_cl(125, 0, 5), VisVector_cl(-200, 300, 0),
                      VisVector_cl(0, 700, 10));
  curves[2].InitQuartic(VisVector_cl(0, 0, 0), VisVector_cl(50, 0, 0), VisVector_cl(50, 50, 0), VisVector_cl(0, 90, 0),
                        VisVector_cl(-40, 90, 0));
  for (const Bezier& curve : curves) {
    CurveArcLengths lengths(curve);
    for (float step : {5.0f, 20.0f, 0.7f}) {
      for (float s = -1.0f; s <= curve.mLength + 2.0f; s += step)
        ASSERT_EQ(lengths.GetParameterAtLength(s), curve.GetParameterAtLength(s)) << s;
    }
    for (float s = curve.mLength; s >= 0.0f; s -= 13.0f)
      ASSERT_EQ(lengths.GetParameterAtLength(s), curve.GetParameterAtLength(s)) << s;
    EXPECT_EQ(lengths.GetLength(0.3f), curve.GetLength(0.3f));
  }
}

// Every point of a stretch of a seeded curve lies inside its ends' bounds
// grown by the bend, and within the bend's length of the stretch's chord.
TEST(CurveBendXY, StretchesOfSeededCurvesStayWithinTheBendOfTheirChords) {
  GameSRand(53);
  auto coordinate = [](float scale) { return (static_cast<float>(GameRand()) / 32767.0f - 0.5f) * scale; };
  for (int round = 0; round < 45; ++round) {
    const float scale = round % 3 == 0 ? 60.0f : (round % 3 == 1 ? 2000.0f : 30000.0f);
    VisVector_cl p[5];
    for (VisVector_cl& point : p) {
      const float x = coordinate(scale);
      const float y = coordinate(scale);
      point = V(x, y, 0.0f);
    }
    Bezier curve;
    switch (round % 3) {
      case 0: curve.InitQuadratic(p[0], p[1], p[2]); break;
      case 1: curve.InitCubic(p[0], p[1], p[2], p[3]); break;
      default: curve.InitQuartic(p[0], p[1], p[2], p[3], p[4]); break;
    }
    const float tolerance = 1e-5f * scale;
    for (int stretches : {1, 3, 8, 25}) {
      const float span = 1.0f / static_cast<float>(stretches);
      float bendX = -1.0f, bendY = -1.0f;
      CurveBendXY(curve, span, bendX, bendY);
      ASSERT_GE(bendX, 0.0f);
      ASSERT_GE(bendY, 0.0f);
      const float bend = std::sqrt(bendX * bendX + bendY * bendY);
      for (int k = 0; k < stretches; ++k) {
        const float a = static_cast<float>(k) * span, b = static_cast<float>(k + 1) * span;
        const VisVector_cl pa = curve.GetPoint(a), pb = curve.GetPoint(b);
        for (int i = 0; i <= 40; ++i) {
          const VisVector_cl q = curve.GetPoint(a + (b - a) * static_cast<float>(i) / 40.0f);
          EXPECT_GE(q.x, std::fmin(pa.x, pb.x) - bendX - tolerance) << round << " " << k << " " << i;
          EXPECT_LE(q.x, std::fmax(pa.x, pb.x) + bendX + tolerance) << round << " " << k << " " << i;
          EXPECT_GE(q.y, std::fmin(pa.y, pb.y) - bendY - tolerance) << round << " " << k << " " << i;
          EXPECT_LE(q.y, std::fmax(pa.y, pb.y) + bendY + tolerance) << round << " " << k << " " << i;
          EXPECT_LE(SegmentDistanceXY(q, q, pa, pb), bend + tolerance) << round << " " << k << " " << i;
        }
      }
    }
  }
  // A curve of no valid degree has no bend.
  float bendX = -1.0f, bendY = -1.0f;
  CurveBendXY(Bezier(), 0.5f, bendX, bendY);
  EXPECT_EQ(bendX, 0.0f);
  EXPECT_EQ(bendY, 0.0f);
}

// The length rule on the curve's derivative: the speeds written out per
// degree must give its bits.
float LengthByDerivative(const Bezier& curve, float t) {
  const float abscissae[5] = {0.14887434f, 0.4333954f, 0.67940956f, 0.86506337f, 0.9739065f};
  const float weights[5] = {0.29552424f, 0.26926672f, 0.21908636f, 0.14945135f, 0.06667134f};
  const float h = t * 0.5f;
  float sum = 0.0f;
  for (int i = 0; i < 5; ++i) {
    const float x = h * abscissae[i];
    const VisVector_cl a = curve.GetDerivative(h + x), b = curve.GetDerivative(h - x);
    sum += weights[i] * (std::sqrt(a.x * a.x + a.y * a.y) + std::sqrt(b.x * b.x + b.y * b.y));
  }
  return sum * h;
}

// Seeded curves of every degree, from short to far beyond the town: every
// length bit for bit the rule on the derivative, and every length and
// parameter the walk answers the curve's.
TEST(CurveArcLengths, SeededCurvesOfEveryDegreeGiveTheCurvesBits) {
  GameSRand(31);
  auto coordinate = [](float scale) { return (static_cast<float>(GameRand()) / 32767.0f - 0.5f) * scale; };
  for (int round = 0; round < 60; ++round) {
    const float scale = round % 3 == 0 ? 40.0f : (round % 3 == 1 ? 900.0f : 30000.0f);
    VisVector_cl p[5];
    for (VisVector_cl& point : p) {
      const float x = coordinate(scale);
      const float y = coordinate(scale);
      const float z = coordinate(100.0f);
      point = V(x, y, z);
    }
    Bezier curve;
    switch (round % 4) {
      case 0: curve.InitQuadratic(p[0], p[1], p[2]); break;
      case 1: curve.InitCubic(p[0], p[1], p[2], p[3]); break;
      case 2: curve.InitQuartic(p[0], p[1], p[2], p[3], p[4]); break;
      default: curve.InitQuadratic(p[0], p[0], p[0]); break;  // no length at all
    }
    CurveArcLengths lengths(curve);
    ASSERT_EQ(curve.mLength, LengthByDerivative(curve, 1.0f)) << round;
    for (int k = 0; k <= 97; ++k) {
      const float t = static_cast<float>(k) / 97.0f;
      ASSERT_EQ(curve.GetLength(t), LengthByDerivative(curve, t)) << round << " " << t;
      ASSERT_EQ(lengths.GetLength(t), curve.GetLength(t)) << round << " " << t;
    }
    for (float s = 0.0f; s <= curve.mLength + 1.0f; s += 1.0f + curve.mLength / 50.0f)
      ASSERT_EQ(lengths.GetParameterAtLength(s), curve.GetParameterAtLength(s)) << round << " " << s;
  }
  // Many more curves, with coinciding control points among them, at many
  // parameters: the lengths, whose speeds are worked out four at a time, are
  // the bits of the rule on the derivative.
  for (int round = 0; round < 3000; ++round) {
    const float scale = round % 5 == 0 ? 1.0f : (round % 5 == 1 ? 300.0f : 5000.0f);
    VisVector_cl p[5];
    for (VisVector_cl& point : p) {
      const float x = coordinate(scale);
      const float y = coordinate(scale);
      point = V(x, y, 0.0f);
    }
    if (round % 7 == 3) p[2] = p[1];
    Bezier curve;
    switch (round % 3) {
      case 0: curve.InitQuadratic(p[0], p[1], p[2]); break;
      case 1: curve.InitCubic(p[0], p[1], p[2], p[3]); break;
      default: curve.InitQuartic(p[0], p[1], p[2], p[3], p[4]); break;
    }
    const CurveArcLengths lengths(curve);
    for (int k = 0; k <= 64; ++k) {
      const float t = k == 64 ? static_cast<float>(GameRand()) / 32767.0f : static_cast<float>(k) / 64.0f;
      ASSERT_EQ(lengths.GetLength(t), LengthByDerivative(curve, t)) << round << " " << t;
    }
  }
  // A curve of no valid degree has no length either.
  Bezier none;
  EXPECT_EQ(CurveArcLengths(none).GetLength(1.0f), none.GetLength(1.0f));
}

}  // namespace
