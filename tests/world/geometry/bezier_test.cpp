// Curve pieces: position, derivative, planar length, the parameter at a
// length, the save form and its guard against a damaged degree.
#include "world/geometry/bezier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "baselib/streams/memoryarchive.h"
#include "tests/support/recordingconsole.h"

namespace {

// The Init calls also fill in the differences and the planar length, so a curve from these helpers
// can be queried at once.
Bezier Quadratic(const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& c) {
  Bezier curve;
  curve.InitQuadratic(a, b, c);
  return curve;
}

Bezier Cubic() {
  Bezier curve;
  curve.InitCubic({0, 0, 0}, {100, 0, 0}, {100, 100, 50}, {200, 100, 0});
  return curve;
}

Bezier Quartic() {
  Bezier curve;
  curve.InitQuartic({0, 0, 0}, {50, 80, 0}, {100, -40, 10}, {150, 60, 0}, {200, 0, 0});
  return curve;
}

TEST(Bezier, HeightDoesNotCountInTheLength) {
  // The middle control point is 100 high, but on the ground the curve runs straight from x 0 to
  // 100. Its x values are evenly spaced, so half the parameter is also half the length.
  const Bezier curve = Quadratic({0, 0, 0}, {50, 0, 100}, {100, 0, 0});
  EXPECT_NEAR(curve.mLength, 100.0f, 1e-3f);
  EXPECT_NEAR(curve.GetLength(0.5f), 50.0f, 1e-3f);
}

TEST(Bezier, PointsRunFromTheFirstToTheLastControlPoint) {
  for (const Bezier& curve : {Quadratic({1, 2, 3}, {4, 5, 6}, {7, 8, 9}), Cubic(), Quartic()}) {
    // At 0 the first weight is 1 and the others are 0, so the first point must come back exactly;
    // the far end is given a small tolerance. The degree is cast because it is an 8-bit integer,
    // which would print as a character.
    EXPECT_EQ(curve.GetPoint(0), curve.mPoints[0]) << int(curve.mDegree);
    EXPECT_TRUE(curve.GetPoint(1).IsEqual(curve.mPoints[curve.mDegree], 1e-3f)) << int(curve.mDegree);
  }
}

TEST(Bezier, DerivativeMatchesTheChangeOfThePoint) {
  for (const Bezier& curve : {Quadratic({0, 0, 0}, {30, 90, 0}, {100, 0, 20}), Cubic(), Quartic()}) {
    for (float t : {0.1f, 0.35f, 0.8f}) {
      const float h = 1e-3f;
      // A central difference: the error of the formula shrinks with the square of the step, but
      // rounding grows as the step gets smaller. For coordinates around 200, float spacing of
      // about 1.5e-5 over 2e-3 gives roughly 0.01, well inside the tolerance of 0.5.
      const VisVector_cl numeric = (curve.GetPoint(t + h) - curve.GetPoint(t - h)) / (2 * h);
      EXPECT_TRUE(curve.GetDerivative(t).IsEqual(numeric, 0.5f)) << int(curve.mDegree) << " at " << t;
    }
  }
}

// The ground-plane point carries the point's own x and y bits.
TEST(Bezier, GroundPlanePointsAreThePointsBitForBit) {
  for (const Bezier& curve : {Quadratic({-3.7f, 1e4f, 5}, {4.1f, -5, 6}, {7e3f, 8.3f, -9}), Cubic(), Quartic()}) {
    for (int k = 0; k <= 113; ++k) {
      // Apart from the two ends, these fractions have no exact binary form, so the weights are
      // rounded and a different order of operations would be likely to show.
      const float t = static_cast<float>(k) / 113.0f;
      const VisVector_cl p = curve.GetPoint(t), q = curve.GetPointXY(t);
      ASSERT_EQ(q.x, p.x) << int(curve.mDegree) << " at " << t;
      ASSERT_EQ(q.y, p.y) << int(curve.mDegree) << " at " << t;
      ASSERT_EQ(q.z, 0.0f);
    }
  }
}

// The Bernstein form and its derivative written out one component after the
// other in single precision: points and derivatives answer them bit for bit
// (the route finder's sweeps and stored paths depend on that).
VisVector_cl RulePoint(const Bezier& curve, float t) {
  const float s = 1.0f - t;
  const VisVector_cl* p = curve.mPoints;
  float c[5] = {};
  switch (curve.mDegree) {
    case 2: c[0] = s * s, c[1] = 2.0f * s * t, c[2] = t * t; break;
    // The products are evaluated from left to right, and each step rounds. Grouping them
    // differently, such as 3 * (s * s), can change the last bit and break the comparison. At t 0.5
    // the cubic weights are 0.125, 0.375, 0.375 and 0.125.
    case 3: c[0] = s * s * s, c[1] = 3.0f * s * s * t, c[2] = 3.0f * s * t * t, c[3] = t * t * t; break;
    default:
      c[0] = s * s * s * s, c[1] = 4.0f * s * s * s * t, c[2] = 6.0f * s * s * t * t, c[3] = 4.0f * s * t * t * t,
      c[4] = t * t * t * t;
      break;
  }
  // The sum starts with the first term and not with zero: adding a negative zero to zero gives a
  // positive one, which a comparison of bits would notice.
  float x = p[0].x * c[0], y = p[0].y * c[0], z = p[0].z * c[0];
  for (int i = 1; i <= curve.mDegree; ++i) {
    x = x + p[i].x * c[i];
    y = y + p[i].y * c[i];
    z = z + p[i].z * c[i];
  }
  return VisVector_cl(x, y, z);
}

VisVector_cl RuleDerivative(const Bezier& curve, float t) {
  const float s = 1.0f - t;
  const VisVector_cl* d = curve.mDeltas;
  float c[4] = {};
  // The derivative is a curve of one degree less over the differences, multiplied by the degree.
  // For points at x 0, 50 and 100 both differences are 50, so at t 0.5 the sum is 50 and the
  // result 100. The factor is applied last, after the sum, because the order decides the rounding.
  float degree = 4.0f;
  switch (curve.mDegree) {
    case 2: c[0] = s, c[1] = t, degree = 2.0f; break;
    case 3: c[0] = s * s, c[1] = 2.0f * t * s, c[2] = t * t, degree = 3.0f; break;
    default: c[0] = s * s * s, c[1] = 3.0f * s * s * t, c[2] = 3.0f * s * t * t, c[3] = t * t * t; break;
  }
  float x = d[0].x * c[0], y = d[0].y * c[0], z = d[0].z * c[0];
  for (int i = 1; i < curve.mDegree; ++i) {
    x = x + d[i].x * c[i];
    y = y + d[i].y * c[i];
    z = z + d[i].z * c[i];
  }
  return VisVector_cl(x * degree, y * degree, z * degree);
}

// Floats in [-scale/2, scale/2) from a seeded linear congruential sequence.
class DrawnFloats {
 public:
  explicit DrawnFloats(uint32_t seed) : mState(seed) {}
  float operator()(float scale) {
    // Unsigned arithmetic wraps at 32 bits by definition, so a seed gives the same sequence
    // everywhere.
    mState = mState * 1664525u + 1013904223u;
    // The upper 24 bits fit a float exactly, and dividing by 2 to the 24th gives a value from 0 to
    // just below 1. An upper part of 8388608 becomes 0.5 and so the result 0.
    return (static_cast<float>(mState >> 8) / 16777216.0f - 0.5f) * scale;
  }

 private:
  uint32_t mState;
};

bool SameBits(const VisVector_cl& a, const VisVector_cl& b) {
  // Comparing bytes tells a negative zero from a positive one, which == does not. Only the first
  // argument's w is checked, so the curve's answer goes first and the expected value second.
  return std::memcmp(&a.x, &b.x, sizeof(float)) == 0 && std::memcmp(&a.y, &b.y, sizeof(float)) == 0 &&
         std::memcmp(&a.z, &b.z, sizeof(float)) == 0 && a.w == 0.0f;
}

TEST(Bezier, PointsOneOrManyAndDerivativesAreTheRuleBitForBit) {
  DrawnFloats draw(777u);
  for (int n = 0; n < 600; ++n) {
    // Scale goes by the remainder of 4 and degree by that of 3, so within twelve curves each
    // degree meets each scale, down to values around 1e-30.
    const float scale = n % 4 == 0 ? 2.0f : (n % 4 == 1 ? 3000.0f : (n % 4 == 2 ? 2e6f : 1e-30f));
    VisVector_cl p[5];
    for (VisVector_cl& point : p) point = VisVector_cl(draw(scale), draw(scale), draw(scale));
    Bezier curve;
    switch (n % 3) {
      case 0: curve.InitQuadratic(p[0], p[1], p[2]); break;
      case 1: curve.InitCubic(p[0], p[1], p[2], p[3]); break;
      default: curve.InitQuartic(p[0], p[1], p[2], p[3], p[4]); break;
    }
    for (int k = 0; k < 40; ++k) {
      // The two exact ends come first; the other parameters lie from -0.75 to just below 1.75, so
      // the rule must hold outside the curve's own range as well.
      const float t = k == 0 ? 1.0f : (k == 1 ? 0.0f : draw(2.5f) + 0.5f);
      const VisVector_cl point = curve.GetPoint(t), rule = RulePoint(curve, t);
      ASSERT_TRUE(SameBits(point, rule)) << "curve " << n << " t " << t;
      const VisVector_cl xy = curve.GetPointXY(t);
      ASSERT_TRUE(SameBits(xy, VisVector_cl(rule.x, rule.y, 0.0f))) << "curve " << n << " t " << t;
      ASSERT_TRUE(SameBits(curve.GetDerivative(t), RuleDerivative(curve, t))) << "curve " << n << " t " << t;
    }
    // Many points at once are the single ones, for every count of them.
    float at[11], x[11], y[11];
    for (float& t : at) t = draw(2.5f) + 0.5f;
    for (int count = 0; count <= 11; ++count) {
      curve.GetPointsXY(at, count, x, y);
      for (int i = 0; i < count; ++i)
        ASSERT_TRUE(SameBits(VisVector_cl(x[i], y[i], 0.0f), curve.GetPointXY(at[i])))
            << "curve " << n << " count " << count << " t " << at[i];
    }
  }
}

TEST(Bezier, OtherDegreesHaveNoPositionNorDerivative) {
  Bezier curve = Cubic();
  // Only the degree is changed and the cubic's points and differences stay in place, so the zeros
  // below come from the check of the degree.
  curve.mDegree = 1;
  EXPECT_TRUE(curve.GetPoint(0.5f).IsZero());
  EXPECT_TRUE(curve.GetPointXY(0.5f).IsZero());
  EXPECT_TRUE(curve.GetDerivative(0.5f).IsZero());
  const float at[2] = {0.25f, 0.5f};
  // Filled with ones, so that zeros afterwards prove the call wrote its results and did not just
  // return.
  float x[2] = {1, 1}, y[2] = {1, 1};
  curve.GetPointsXY(at, 2, x, y);
  EXPECT_TRUE(x[0] == 0.0f && x[1] == 0.0f && y[0] == 0.0f && y[1] == 0.0f);
  EXPECT_EQ(curve.GetLength(1), 0.0f);
}

TEST(Bezier, LengthAgreesWithDenseSampling) {
  for (const Bezier& curve : {Cubic(), Quartic(), Quadratic({0, 0, 0}, {300, 0, 0}, {300, 300, 0})}) {
    for (float t : {0.25f, 0.6f, 1.0f}) {
      // The polyline through 20,000 points of the curve, in the ground plane.
      double sum = 0.0;
      VisVector_cl previous = curve.GetPoint(0.0f);
      for (int i = 1; i <= 20000; ++i) {
        const VisVector_cl p = curve.GetPoint(t * float(i) / 20000.0f);
        sum += std::hypot(double(p.x - previous.x), double(p.y - previous.y));
        previous = p;
      }
      EXPECT_NEAR(curve.GetLength(t), sum, 1e-3 * sum + 0.01) << "degree " << int(curve.mDegree) << " t " << t;
    }
  }
}

// The five-point rule written out in single precision, one point after the
// other: the length answers it bit for bit for every degree and parameter
// (stored lengths and the arc-length searches depend on that), and other
// degrees have none.
float RuleLength(const Bezier& curve, float t) {
  // Each entry serves two places, mirrored about the middle of the interval, so the speed is taken
  // ten times. The weights add up to 1, so a constant speed v gives 2v times h, which is v times
  // t.
  const float abscissae[5] = {0.14887434f, 0.4333954f, 0.67940956f, 0.86506337f, 0.9739065f};
  const float weights[5] = {0.29552424f, 0.26926672f, 0.21908636f, 0.14945135f, 0.06667134f};
  const VisVector_cl* d = curve.mDeltas;
  // The speed is the length of the derivative in x and y alone, which keeps height out of the
  // result. Any degree other than 2 or 3 is treated as 4, so callers must pass curves of degree 2
  // to 4.
  auto speed = [&](float u) {
    const float s = 1.0f - u;
    float x = 0.0f, y = 0.0f;
    if (curve.mDegree == 2) {
      x = (d[0].x * s + d[1].x * u) * 2.0f;
      y = (d[0].y * s + d[1].y * u) * 2.0f;
    } else if (curve.mDegree == 3) {
      const float c0 = s * s, c1 = 2.0f * u * s, c2 = u * u;
      x = (d[0].x * c0 + d[1].x * c1 + d[2].x * c2) * 3.0f;
      y = (d[0].y * c0 + d[1].y * c1 + d[2].y * c2) * 3.0f;
    } else {
      const float c0 = s * s * s, c1 = 3.0f * s * s * u, c2 = 3.0f * s * u * u, c3 = u * u * u;
      x = (d[0].x * c0 + d[1].x * c1 + d[2].x * c2 + d[3].x * c3) * 4.0f;
      y = (d[0].y * c0 + d[1].y * c1 + d[2].y * c2 + d[3].y * c3) * 4.0f;
    }
    return std::sqrt(x * x + y * y);
  };
  const float h = t * 0.5f;
  float sum = 0.0f;
  for (int i = 0; i < 5; ++i) {
    // For t 1, h is 0.5 and the first entry gives an offset of about 0.074, so the speed is taken
    // at about 0.574 and 0.426.
    const float x = h * abscissae[i];
    sum += weights[i] * (speed(h + x) + speed(h - x));
  }
  return sum * h;
}

TEST(Bezier, LengthIsTheRuleBitForBit) {
  const Bezier curves[] = {Cubic(), Quartic(), Quadratic({0, 0, 0}, {300, 0, 0}, {300, 300, 0}),
                           Quadratic({-6000, -3000, 0}, {-2000, 2500, 0}, {4000, -3100, 0})};
  for (const Bezier& curve : curves)
    for (int i = 0; i <= 4096; ++i) {
      // A division by a power of two is exact here, so the steps hit 0, 0.5 and 1 precisely.
      const float t = float(i) / 4096.0f;
      const float length = curve.GetLength(t), rule = RuleLength(curve, t);
      ASSERT_EQ(std::memcmp(&length, &rule, sizeof length), 0) << "degree " << int(curve.mDegree) << " t " << t;
    }
  float dx[4] = {1, 2, 3, 4}, dy[4] = {4, 3, 2, 1};
  // Called directly with differences, the two degrees next to the supported range give zero
  // although the arrays hold usable numbers.
  EXPECT_EQ(Bezier::LengthXY(1, dx, dy, 0.5f), 0.0f);
  EXPECT_EQ(Bezier::LengthXY(5, dx, dy, 0.5f), 0.0f);
}

// Curves of every degree with control points from a metre to far beyond
// the map, straight ones among them, at parameters in and beyond [0, 1].
TEST(Bezier, DrawnCurvesHoldTheirPointsTheirDifferencesAndTheRulesLengths) {
  DrawnFloats draw(12345u);
  for (int n = 0; n < 600; ++n) {
    // Scale and degree both go by the remainder of 3 here, so quadratics are always small, cubics
    // medium and quartics the largest.
    const float scale = n % 3 == 0 ? 2.0f : (n % 3 == 1 ? 3000.0f : 2e6f);
    VisVector_cl p[5];
    for (VisVector_cl& point : p) point = VisVector_cl(draw(scale), draw(scale), draw(scale));
    // Puts the second point midway between the first and third. A quadratic becomes a straight
    // line with even spacing; for the higher degrees only the first three points are in line.
    if (n % 7 == 0) p[1] = (p[0] + p[2]) * 0.5f;
    Bezier curve;
    switch (n % 3) {
      case 0: curve.InitQuadratic(p[0], p[1], p[2]); break;
      case 1: curve.InitCubic(p[0], p[1], p[2], p[3]); break;
      default: curve.InitQuartic(p[0], p[1], p[2], p[3], p[4]); break;
    }
    // The stored length is the rule's to 1; the differences are the
    // points', the points and differences past the degree are cleared.
    const float full = RuleLength(curve, 1.0f);
    ASSERT_EQ(std::memcmp(&curve.mLength, &full, sizeof full), 0) << "curve " << n;
    for (int i = 0; i < 5; ++i) {
      // Points past the degree are expected as default vectors, so drawn values that were not used
      // must not turn up in the curve.
      const VisVector_cl point = i <= curve.mDegree ? p[i] : VisVector_cl();
      ASSERT_EQ(std::memcmp(&curve.mPoints[i], &point, sizeof point), 0) << "curve " << n << " point " << i;
    }
    for (int i = 0; i < 4; ++i) {
      const VisVector_cl delta = i < curve.mDegree ? p[i + 1] - p[i] : VisVector_cl();
      ASSERT_EQ(std::memcmp(&curve.mDeltas[i], &delta, sizeof delta), 0) << "curve " << n << " difference " << i;
    }
    for (int k = 0; k < 40; ++k) {
      const float t = k == 0 ? 1.0f : (k == 1 ? 0.0f : draw(2.5f) + 0.5f);
      const float length = curve.GetLength(t), rule = RuleLength(curve, t);
      ASSERT_EQ(std::memcmp(&length, &rule, sizeof length), 0) << "curve " << n << " t " << t;
    }
  }
}

TEST(Bezier, ParameterAtLength) {
  // Evenly spaced control points on a line: length and parameter agree.
  const Bezier straight = Quadratic({0, 0, 0}, {50, 0, 0}, {100, 0, 0});
  EXPECT_EQ(straight.GetParameterAtLength(50), 0.5f);
  // Lengths below zero or beyond the end are clamped to the ends of the curve, not extrapolated.
  EXPECT_EQ(straight.GetParameterAtLength(-3), 0.0f);
  EXPECT_EQ(straight.GetParameterAtLength(0), 0.0f);
  EXPECT_EQ(straight.GetParameterAtLength(straight.mLength), 1.0f);
  EXPECT_EQ(straight.GetParameterAtLength(250), 1.0f);
  const Bezier curve = Cubic();
  // All three lengths lie on the curve, whose ends are already about 224 apart on the ground, so
  // none of them is clamped.
  for (float s : {10.0f, 77.0f, 190.0f}) {
    const float t = curve.GetParameterAtLength(s);
    EXPECT_NEAR(curve.GetLength(t), s, 0.5f) << s;
  }
}

TEST(Bezier, SaveFormKeepsWholeUnits) {
  Bezier curve;
  // Saving cuts the fraction off towards zero: 10.7 becomes 10 and -20.2 becomes -20, where
  // rounding down would give -21.
  curve.InitCubic({10.7f, -20.2f, 3.9f}, {100, 0, 0}, {100, 100.5f, 50}, {200, 100, 0});
  MemoryArchive stream;
  ASSERT_TRUE(curve.Write(stream));
  Bezier read;
  ASSERT_TRUE(read.Read(stream));
  EXPECT_EQ(read.mDegree, 3);
  EXPECT_EQ(read.mPoints[0], VisVector_cl(10, -20, 3));
  EXPECT_EQ(read.mPoints[2], VisVector_cl(100, 100, 50));
  // Differences and length match the shortened points, not the original curve, so the length is
  // compared with the one the read curve computes itself.
  EXPECT_EQ(read.mDeltas[0], read.mPoints[1] - read.mPoints[0]);
  EXPECT_NEAR(read.mLength, read.GetLength(1), 1e-4f);
  EXPECT_NE(read, curve);
}

TEST(Bezier, NegativeAndZeroDegreesRoundTrip) {
  // The stream carries one point more than the degree says: none for -1, one for 0. This is why
  // the point set below comes back only for degree 0.
  for (int degree : {-1, 0}) {
    Bezier curve;
    curve.mDegree = static_cast<int8_t>(degree);
    curve.mPoints[0] = VisVector_cl(5, 6, 7);
    MemoryArchive stream;
    ASSERT_TRUE(curve.Write(stream));
    // Starts as a cubic so that leftovers would show; the read has to clear the fourth point and
    // the length.
    Bezier read = Cubic();
    ASSERT_TRUE(read.Read(stream)) << degree;
    EXPECT_EQ(read.mDegree, degree);
    EXPECT_EQ(read.mLength, 0.0f);
    EXPECT_EQ(read.mPoints[0], degree == 0 ? VisVector_cl(5, 6, 7) : VisVector_cl());
    EXPECT_TRUE(read.mPoints[3].IsZero());
  }
}

TEST(Bezier, DamagedDegreeOrCutStreamFailsAndKeepsTheCurve) {
  struct Case {
    const char* name;
    int degree;
    int points;  // compact positions that follow
  };
  // The row of degree 5 brings all six points, so only the degree can be the reason for failure.
  // The cut row needs four points and has two. The 99 is a mark for a stream with nothing in it
  // and is not written.
  const Case cases[] = {
      {"degree 5", 5, 6}, {"degree 127", 127, 0}, {"degree -2", -2, 0}, {"cut after two points", 3, 2}, {"empty", 99, 0},
  };
  for (const Case& c : cases) {
    RecordingConsole console;
    MemoryArchive stream;
    if (c.degree != 99) stream.Write(static_cast<unsigned char>(c.degree));
    for (int i = 0; i < c.points; ++i) stream.WriteCompactPosition(VisVector_cl(1, 2, 3));
    Bezier curve = Quartic();
    const Bezier before = curve;
    EXPECT_FALSE(curve.Read(stream)) << c.name;
    EXPECT_EQ(curve, before) << c.name;
    // Equality covers only the degree and the points in use, so the length needs its own check.
    EXPECT_EQ(curve.mLength, before.mLength) << c.name;
    EXPECT_TRUE(console.Mentions("?Bezier::Read")) << c.name << "\n" << console.All();
  }
}

TEST(Bezier, EqualityLooksAtTheDegreeAndTheUsedPoints) {
  Bezier a = Quadratic({0, 0, 0}, {1, 1, 1}, {2, 2, 2});
  Bezier b;
  // The first three points are the same as those of the other curve, which leaves the degree to
  // make the difference.
  b.InitCubic({0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3});
  EXPECT_NE(a, b);
  Bezier c = a;
  c.mPoints[4] = VisVector_cl(9, 9, 9);  // not a control point of a quadratic curve
  EXPECT_EQ(a, c);
  c.mPoints[2].z = 2.5f;
  EXPECT_NE(a, c);
}

TEST(Bezier, DumpLogsTheDegreeAndEachPoint) {
  RecordingConsole console;
  Quadratic({1, 2, 3}, {4, 5, 6}, {7.25f, 8, 9}).Dump();
  // One line for the degree and one for each of the three points in use. 7.25 lies exactly between
  // two values of one decimal and prints as 7.2.
  ASSERT_EQ(console.printed.size(), 4u);
  EXPECT_EQ(console.printed[0], "deg: 2");
  EXPECT_EQ(console.printed[3], "x: 7.2 y: 8.0 z: 9.0");
}

}  // namespace
