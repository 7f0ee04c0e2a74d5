/*
 * Checks the plane geometry, heading, rotation matrix and line-plane functions against values
 * worked out by hand, and the default hook of the application base class. Angles are in radians
 * except for WrapAngle180 and MatrixFromAxisAngleDeg, which take degrees. The nine floats of a
 * matrix are laid out row by row. The tests share no state and can run in any order; several use
 * one function to check another, such as a heading turned into a matrix and read back.
 */
#include "baselib/core/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "baselib/core/blapplication.h"

namespace {

TEST(Geometry, TriangleAreaIsSignedTwice) {
  // The triangle's area is 0.5 and the result is 1, the plain cross product. Swapping the last two
  // points turns the sign, and points on one line give 0.
  EXPECT_DOUBLE_EQ(TriangleArea2D(0, 0, 1, 0, 0, 1), 1.0);
  EXPECT_DOUBLE_EQ(TriangleArea2D(0, 0, 0, 1, 1, 0), -1.0);
  EXPECT_DOUBLE_EQ(TriangleArea2D(0, 0, 1, 1, 2, 2), 0.0);
}

TEST(Geometry, SegmentsCrossOnlyProperly) {
  double t = -1, x = -1, y = -1;
  EXPECT_TRUE(IntersectSegments2D(0, 0, 2, 2, 0, 2, 2, 0, t, x, y));
  EXPECT_DOUBLE_EQ(t, 0.5);
  EXPECT_DOUBLE_EQ(x, 1.0);
  EXPECT_DOUBLE_EQ(y, 1.0);
  // The crossing (1, 0) lies a quarter of the way along both segments: 1 of 4 in x on the first, 1
  // of 4 in y on the second.
  EXPECT_TRUE(IntersectSegments2D(0, 0, 4, 0, 1, -1, 1, 3, t, x, y));
  EXPECT_DOUBLE_EQ(t, 0.25);
  struct Case {
    double v[8];
  };
  const Case misses[] = {
      {{0, 0, 1, 1, 1, 1, 2, 0}},   // touching at an end point
      {{0, 0, 2, 0, 1, 0, 3, 0}},   // collinear and overlapping
      {{0, 0, 1, 0, 0, 1, 1, 1}},   // parallel
      {{0, 0, 1, 0, 2, -1, 2, 1}},  // the line crosses, the segment does not reach
      {{0, 0, 2, 0, 1, 0, 1, 5}},   // an end point on the other segment
  };
  for (const Case& c : misses) {
    // 7 is none of the results a crossing here could leave by chance, so a changed t shows that a
    // miss wrote to its output.
    t = x = y = 7;
    EXPECT_FALSE(IntersectSegments2D(c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5], c.v[6], c.v[7], t, x, y));
    EXPECT_EQ(t, 7);  // outputs untouched
  }
}

TEST(Geometry, LinesIntersectThroughTheirSlopes) {
  double x, y;
  // The first line is vertical and has no finite slope, so its result is compared with a
  // tolerance. It meets y = x at (1, 1).
  IntersectLines2D(1, 0, 1, 5, 0, 0, 2, 2, x, y);
  EXPECT_NEAR(x, 1.0, 1e-6);
  EXPECT_NEAR(y, 1.0, 1e-6);
  // A level line, y = 1, against y = 2x, which gives x = 0.5.
  IntersectLines2D(0, 1, 4, 1, 0, 0, 1, 2, x, y);
  EXPECT_DOUBLE_EQ(x, 0.5);
  EXPECT_DOUBLE_EQ(y, 1.0);
}

TEST(Geometry, Headings) {
  constexpr float kPi = 3.14159265f;
  VisMatrix3x3_cl m;
  // The heading is that of the first column, counted from 0 up to a full turn: straight down the y
  // axis is 3/2 pi, not -pi/2.
  m.SetColumn(0, VisVector_cl(0, -1, 0));
  EXPECT_NEAR(MatrixHeading(m), 3 * kPi / 2, 1e-5f);
  // A column that points straight up has no direction on the ground, and its heading is 0.
  m.SetColumn(0, VisVector_cl(0, 0, 1));
  EXPECT_FLOAT_EQ(MatrixHeading(m), 0.0f);
  m.SetColumn(0, VisVector_cl(-2, 0, 0));
  EXPECT_NEAR(MatrixHeading(m), kPi, 1e-5f);
  EXPECT_NEAR(VectorToAngle(VisVector_cl(0, -1, 0)), 4.712389f, 1e-5f);
  EXPECT_NEAR(VectorToAngle(VisVector_cl(1, 1, 0)), kPi / 4, 1e-6f);
  const VisVector_cl v = AngleToVector(kPi / 2);
  EXPECT_NEAR(v.x, 0.0f, 1e-6f);
  EXPECT_NEAR(v.y, 1.0f, 1e-6f);
}

TEST(Geometry, HeadingRotationTurnsTheXAxisOntoTheHeadingAndBack) {
  // The angles lie within 0 and 2 pi, the form in which MatrixHeading answers; a negative one
  // would not come back as itself.
  for (float a : {0.0f, 0.7f, 3.1415927f, 4.712389f}) {
    const VisMatrix3x3_cl r = HeadingRotation(a);
    const VisVector_cl x = r * VisVector_cl(1, 0, 0);
    const VisVector_cl along = AngleToVector(a);
    EXPECT_NEAR(x.x, along.x, 1e-6f) << a;
    EXPECT_NEAR(x.y, along.y, 1e-6f) << a;
    EXPECT_NEAR(MatrixHeading(r), a, 1e-5f) << a;
    const VisVector_cl z = r * VisVector_cl(0, 0, 1);
    EXPECT_FLOAT_EQ(z.z, 1.0f) << a;
  }
}

TEST(Geometry, UnitVectorAndGroundDistance) {
  // The length is 5, from 3 and 4, so the parts become 0.6 and 0.8.
  const VisVector_cl u = UnitVector(VisVector_cl(3, 0, 4));
  EXPECT_FLOAT_EQ(u.x, 0.6f);
  EXPECT_FLOAT_EQ(u.z, 0.8f);
  // A vector without length comes back as zero instead of being divided by 0.
  const VisVector_cl zero = UnitVector(VisVector_cl(0, 0, 0));
  EXPECT_EQ(zero.x, 0.0f);
  EXPECT_EQ(zero.y, 0.0f);
  EXPECT_EQ(zero.z, 0.0f);
  // Heights do not count, and the order of the points does not either.
  EXPECT_FLOAT_EQ(DistanceXY(VisVector_cl(1, 2, 100), VisVector_cl(4, 6, -50)), 5.0f);
  EXPECT_FLOAT_EQ(DistanceXY(VisVector_cl(4, 6, -50), VisVector_cl(1, 2, 100)), 5.0f);
}

TEST(Geometry, AngleDifferenceIsTheTurnBetweenHeadings) {
  struct Case {
    float a, b, want;
  };
  // The turn is the shorter way round, at most pi. 0.1 and 6.1831855 lie on either side of the
  // full turn and are 0.2 apart; 1 and 5 differ by 4, so the other way, 2 pi - 4 = 2.2831853, is
  // the answer.
  const Case cases[] = {{0.5f, 0.2f, 0.3f},       {0.2f, 0.5f, 0.3f},
                        {0.1f, 6.1831855f, 0.2f}, {0.0f, 3.1415927f, 3.1415927f},
                        {1.0f, 5.0f, 2.2831853f}, {2.0f, 2.0f, 0.0f}};
  for (const Case& c : cases) EXPECT_NEAR(AngleDifference(c.a, c.b), c.want, 1e-5f) << c.a << " " << c.b;
}

TEST(Geometry, WrapAngle180) {
  struct Case {
    float in, out;
  };
  // Whole turns are taken off or added: 725 - 720 is 5 and -540 + 360 is -180. Both ends, 180 and
  // -180, stay as they are.
  for (const Case& c : {Case{190, -170}, {-540, -180}, {180, 180}, {-180, -180}, {725, 5}, {0, 0}, {-190, 170}})
    EXPECT_FLOAT_EQ(WrapAngle180(c.in), c.out) << c.in;
  // Huge angles end (they would never leave the loop by steps of 360).
  const float huge = WrapAngle180(3e9f);
  // Neighbouring floats are 256 apart at this size, so just the range is checked and not a value.
  EXPECT_GE(huge, -180.0f);
  EXPECT_LE(huge, 180.0f);
}

TEST(Geometry, AxisAngleInDegreesNormalisesTheAxisAndKeepsAShortOne) {
  float m[9];
  // 90 degrees about a long z axis: the same matrix as the radian form's.
  MatrixFromAxisAngleDeg(m, 0, 0, 5, 90.0f);
  // The first column, elements 0, 3 and 6, is where the x axis goes: here onto the y axis.
  const float quarter[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(m[i], quarter[i], 1e-6f) << i;
  MatrixFromAxisAngleDeg(m, 0, 0, 1, 45.0f);
  EXPECT_NEAR(m[0], 0.70710678f, 1e-6f);
  EXPECT_NEAR(m[3], 0.70710678f, 1e-6f);
  // Shorter than 0.0001: the identity, whatever the angle.
  for (float length : {0.0f, 0.00009f}) {
    MatrixFromAxisAngleDeg(m, length, 0, 0, 60.0f);
    // Elements 0, 4 and 8 are the diagonal.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(m[i], i % 4 == 0 ? 1.0f : 0.0f) << length << " " << i;
  }
}

TEST(Geometry, AxisAngleMatrices) {
  float m[9];
  MatrixFromAxisAngle(m, 0, 0, 1, static_cast<float>(M_PI / 2));
  const float expected[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(m[i], expected[i], 1e-6f) << i;
  // Orthonormal for any unit axis: M * M^T = I and det = 1.
  const float axes[][3] = {{1, 0, 0}, {0.6f, 0.8f, 0}, {0.48f, 0.6f, 0.64f}};
  for (const auto& a : axes)
    for (float angle : {0.3f, 1.7f, -2.9f}) {
      MatrixFromAxisAngle(m, a[0], a[1], a[2], angle);
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
          float dot = 0;
          // The dot product of rows r and c is the element of M * M^T at that place.
          for (int k = 0; k < 3; ++k) dot += m[r * 3 + k] * m[c * 3 + k];
          EXPECT_NEAR(dot, r == c ? 1.0f : 0.0f, 1e-5f);
        }
      // A mirroring matrix passes the row test as well, but its determinant is -1.
      const float det =
          m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6]);
      EXPECT_NEAR(det, 1.0f, 1e-5f);
      // The axis is left in place.
      for (int r = 0; r < 3; ++r) EXPECT_NEAR(m[r * 3] * a[0] + m[r * 3 + 1] * a[1] + m[r * 3 + 2] * a[2], a[r], 1e-5f);
    }
}

TEST(Geometry, Orientation2D) {
  EXPECT_FLOAT_EQ(Orientation2D(0, 0, 1, 0, 0, 1), 1.0f);
  EXPECT_FLOAT_EQ(Orientation2D(0, 0, 1, 0, 0, -1), -1.0f);
  EXPECT_FLOAT_EQ(Orientation2D(0, 0, 1, 1, 2, 2), 0.0f);
  // A type local to the test: the function takes the caller's own point type. The z values differ
  // and must not count, so the result is 2 * 3 = 6.
  struct P {
    float x, y, z;
  };
  EXPECT_FLOAT_EQ(Orientation2D(P{0, 0, 9}, P{2, 0, 9}, P{0, 3, -9}), 6.0f);
}

TEST(Geometry, LinePlaneIntersection) {
  const BLPlaneD ground{{0, 0, 1}, 0};
  BLVec3D out{};
  EXPECT_TRUE(IntersectLinePlaneD(ground, BLLineD{{0, 0, 5}, {0, 0, -1}}, out));
  EXPECT_DOUBLE_EQ(out.x, 0);
  EXPECT_DOUBLE_EQ(out.y, 0);
  EXPECT_DOUBLE_EQ(out.z, 0);
  // A line parallel to the plane is a miss, yet out is written: it holds the line's start, hence
  // the 5 below.
  EXPECT_FALSE(IntersectLinePlaneD(ground, BLLineD{{0, 0, 5}, {1, 0, 0}}, out));
  EXPECT_DOUBLE_EQ(out.z, 5);
  // The plane is normal * p + d = 0, here 2z - 4 = 0, so the normal need not have unit length. The
  // line below climbs 1 for each 1 in x and reaches z = 2 at x = 3.
  const BLPlaneD raised{{0, 0, 2}, -4};  // z = 2
  EXPECT_TRUE(IntersectLinePlaneD(raised, BLLineD{{1, 1, 0}, {1, 0, 1}}, out));
  EXPECT_DOUBLE_EQ(out.x, 3);
  EXPECT_DOUBLE_EQ(out.z, 2);
  EXPECT_TRUE(IntersectLinePlaneD(ground, BLLineD{{4, 5, 0}, {1, 1, 1}}, out));  // starts on the plane
  EXPECT_DOUBLE_EQ(out.x, 4);
}

TEST(BLApplication, TheHookDoesNothingAndRunIsTheDerivedOne) {
  struct App : BLApplication {
    int runs = 0;
    void Run() override { ++runs; }
  } app;
  // The calls go through the base class, so Run must be virtual to reach App. A count of 1 also
  // shows that OnInit does not start Run.
  BLApplication& base = app;
  base.OnInit();
  base.Run();
  EXPECT_EQ(app.runs, 1);
}

}  // namespace
