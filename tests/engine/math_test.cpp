/*
 * Pins down the conventions of the engine's rotations, angles, matrices and bounding boxes. Angles
 * are in degrees and go heading, pitch, roll; a rotation's columns are the turned x (forward), y
 * (left) and z (up) axes. Where several angle triples mean one rotation, the tests compare
 * matrices instead of angles. Most results are held to a small tolerance, but a transformed box
 * must equal the one built by CornerByCorner exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/visboundingbox.h"
#include "engine/math/vismath.h"
#include "engine/math/vismatrix4x4.h"

namespace {

// A product with the transpose that gives the identity proves unit, perpendicular axes, but a
// mirroring matrix passes that too; the determinant of 1 rules it out. A default-constructed
// matrix is the identity.
void ExpectOrthonormal(const VisMatrix3x3_cl& m) {
  VisMatrix3x3_cl p = m * m.GetTransposed();
  EXPECT_TRUE(p.IsEqual(VisMatrix3x3_cl(), 1e-5f));
  EXPECT_NEAR(m.GetDeterminant(), 1.0f, 1e-5f);
}

}  // namespace

TEST(VisMath, EulerToMatrixIsRzRyRx) {
  // Each single angle gives the plain rotation about its axis.
  VisMatrix3x3_cl h = VisMath_cl::EulerToMatrix(90, 0, 0);
  EXPECT_TRUE(h.GetColumn(0).IsEqual(VisVector_cl(0, 1, 0), 1e-6f));  // x turns to y
  VisMatrix3x3_cl p = VisMath_cl::EulerToMatrix(0, 90, 0);
  EXPECT_TRUE(p.GetColumn(0).IsEqual(VisVector_cl(0, 0, -1), 1e-6f));  // positive pitch looks down
  VisMatrix3x3_cl r = VisMath_cl::EulerToMatrix(0, 0, 90);
  EXPECT_TRUE(r.GetColumn(1).IsEqual(VisVector_cl(0, 0, 1), 1e-6f));  // y turns to z

  // The combination is Rz(h) * Ry(p) * Rx(r).
  const float hh = 30, pp = -20, rr = 75;
  // Read from the right: a vector is rolled first, then pitched, then turned to its heading. Three
  // different angles, none a right angle, let a swapped order show.
  VisMatrix3x3_cl combined = VisMath_cl::EulerToMatrix(hh, 0, 0) * VisMath_cl::EulerToMatrix(0, pp, 0) *
                             VisMath_cl::EulerToMatrix(0, 0, rr);
  EXPECT_TRUE(VisMath_cl::EulerToMatrix(hh, pp, rr).IsEqual(combined, 1e-6f));
}

TEST(VisMath, EulerRoundTripsThroughTheMatrix) {
  // Pitch stays within 85 degrees either way and the other two inside a half turn, where each
  // rotation has just one triple of angles, so the angles themselves can be compared.
  for (float h = -175; h <= 180; h += 35)
    for (float p = -85; p <= 85; p += 17)
      for (float r = -170; r <= 180; r += 40) {
        VisMatrix3x3_cl m = VisMath_cl::EulerToMatrix(h, p, r);
        ExpectOrthonormal(m);
        float h2, p2, r2;
        VisMath_cl::MatrixToEuler(m, h2, p2, r2);
        // At pitch 85 the entries that hold heading and roll are scaled by cos 85, about 0.087, so
        // rounding weighs more in the angles than in the matrix.
        EXPECT_NEAR(h2, h, 2e-3f) << h << " " << p << " " << r;
        EXPECT_NEAR(p2, p, 2e-3f) << h << " " << p << " " << r;
        EXPECT_NEAR(r2, r, 2e-3f) << h << " " << p << " " << r;
      }
}

TEST(VisMath, MatrixRoundTripsThroughTheAnglesAlsoAtTheLimits) {
  // Angles outside the principal range, and straight up or down, give other angles but the
  // same rotation.
  const float cases[][3] = {{270, 10, 0}, {10, 90, 0}, {-40, -90, 25}, {0, 120, 0}, {400, 30, -200}, {180, 0, 180}};
  for (const auto& c : cases) {
    VisMatrix3x3_cl m = VisMath_cl::EulerToMatrix(c[0], c[1], c[2]);
    VisVector_cl e = VisMath_cl::MatrixToEuler(m);
    // Open at -180 and closed at 180, so a half turn has one heading only. An input heading of 270
    // has to come back as -90.
    EXPECT_GT(e.x, -180.0f);
    EXPECT_LE(e.x, 180.0f);
    EXPECT_GE(e.y, -90.0f);
    EXPECT_LE(e.y, 90.0f);
    // Pitch 120 alone, for example, is the same rotation as heading 180, pitch 60, roll 180, which
    // lies inside the limits.
    EXPECT_TRUE(VisMath_cl::EulerToMatrix(e).IsEqual(m, 1e-4f)) << c[0] << " " << c[1] << " " << c[2];
  }
}

TEST(VisMath, AngleBetweenVectorsInDegrees) {
  EXPECT_NEAR(VisMath_cl::AngleBetweenVectors(VisVector_cl(1, 0, 0), VisVector_cl(0, 5, 0)), 90.0f, 1e-4f);
  EXPECT_NEAR(VisMath_cl::AngleBetweenVectors(VisVector_cl(1, 0, 0), VisVector_cl(-2, 0, 0)), 180.0f, 1e-4f);
  EXPECT_NEAR(VisMath_cl::AngleBetweenVectors(VisVector_cl(1, 1, 0), VisVector_cl(1, 0, 0)), 45.0f, 1e-4f);
  EXPECT_NEAR(VisMath_cl::AngleBetweenVectors(VisVector_cl(3, 0, 0), VisVector_cl(3, 0, 0)), 0.0f, 1e-3f);
  // A zero vector has no direction; the answer is exactly 0, not the NaN that dividing by its
  // length would give.
  EXPECT_EQ(VisMath_cl::AngleBetweenVectors(VisVector_cl(), VisVector_cl(1, 0, 0)), 0.0f);
}

TEST(VisMath, MatrixLookAtFacesTheTarget) {
  // The view runs along +y, so left is up x forward = (0, 0, 1) x (0, 1, 0) = (-1, 0, 0).
  VisMatrix3x3_cl m = VisMath_cl::MatrixLookAt(VisVector_cl(10, 10, 0), VisVector_cl(10, 20, 0));
  ExpectOrthonormal(m);
  EXPECT_TRUE(m.GetColumn(0).IsEqual(VisVector_cl(0, 1, 0), 1e-6f));
  EXPECT_TRUE(m.GetColumn(1).IsEqual(VisVector_cl(-1, 0, 0), 1e-6f));  // left
  EXPECT_TRUE(m.GetColumn(2).IsEqual(VisVector_cl(0, 0, 1), 1e-6f));
  // Heading of the look-at matrix is the direction's heading.
  VisVector_cl e = VisMath_cl::MatrixToEuler(VisMath_cl::MatrixLookAt(VisVector_cl(), VisVector_cl(-1, -1, 0)));
  EXPECT_NEAR(e.x, -135.0f, 1e-3f);
  // Straight down along the up axis still gives a rotation.
  VisMatrix3x3_cl down = VisMath_cl::MatrixLookAt(VisVector_cl(0, 0, 10), VisVector_cl(0, 0, 0));
  ExpectOrthonormal(down);
  EXPECT_TRUE(down.GetColumn(0).IsEqual(VisVector_cl(0, 0, -1), 1e-6f));
  // Coinciding points: identity.
  EXPECT_TRUE(VisMath_cl::MatrixLookAt(VisVector_cl(1, 2, 3), VisVector_cl(1, 2, 3)) == VisMatrix3x3_cl());
}

// The result is b - a, brought into (-180, 180] by whole turns: from 350 to 10 is -340 + 360 = 20.
// Exactly half a turn comes out as 180 from either side.
TEST(VisMath, AngleDifferenceWrapsIntoHalfTurn) {
  struct Case {
    float a, b, want;
  } cases[] = {{10, 20, 10}, {20, 10, -10}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, -180, 180}, {-170, 170, -20}, {0, 720, 0}};
  for (const Case& c : cases) EXPECT_NEAR(VisMath_cl::CalcAngleDifference(c.a, c.b), c.want, 1e-4f) << c.a << " " << c.b;
}

// Headings here run upwards from 0, so -y is 270 where MatrixToEuler would say -90. A direction
// says nothing of roll, which is 0.
TEST(VisMath, VectorAnglesInWholeDegrees) {
  int h, p, r;
  VisMath_cl::CalcVectorAngles(VisVector_cl(0, -1, 0), h, p, r);
  EXPECT_EQ(h, 270);
  EXPECT_EQ(p, 0);
  EXPECT_EQ(r, 0);
  VisMath_cl::CalcVectorAngles(VisVector_cl(1, 0, -1), h, p, r);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(p, 45);  // the pitch of EulerToMatrix: positive looks down
  VisMath_cl::CalcVectorAngles(VisVector_cl(1, 0.0087f, 0), h, p, r);
  EXPECT_EQ(h, 0);  // 0.5 degrees rounds down
}

TEST(VisMath, MatricesInvert) {
  VisMatrix3x3_cl m = VisMath_cl::EulerToMatrix(12, 34, 56);
  VisMatrix3x3_cl inv = m;
  ASSERT_TRUE(inv.Invert());
  // The inverse of a rotation is its transpose, which gives an expected value that does not depend
  // on Invert.
  EXPECT_TRUE(inv.IsEqual(m.GetTransposed(), 1e-5f));
  VisMatrix3x3_cl singular;
  singular.SetZero();
  EXPECT_FALSE(singular.Invert());

  VisMatrix4x4_cl t(m, VisVector_cl(5, -6, 7));
  VisMatrix4x4_cl ti = t;
  ASSERT_TRUE(ti.Invert());
  VisVector_cl p(1, 2, 3);
  // The point is turned and shifted, then brought back, so the inverse has to undo both the
  // rotation and the translation.
  EXPECT_TRUE(ti.TransformPoint(t.TransformPoint(p)).IsEqual(p, 1e-4f));
}

// The second axis has length 2 and still gives a plain 45 degree turn: only the axis's direction
// counts.
TEST(VisMath, AxisAngleMatchesEuler) {
  EXPECT_TRUE(VisMath_cl::MatrixFromAxisAngle(VisVector_cl(0, 0, 1), 30).IsEqual(VisMath_cl::EulerToMatrix(30, 0, 0), 1e-6f));
  EXPECT_TRUE(VisMath_cl::MatrixFromAxisAngle(VisVector_cl(0, 2, 0), -45).IsEqual(VisMath_cl::EulerToMatrix(0, -45, 0), 1e-6f));
}

// The box of the eight corners moved one by one, as the transform's result must be to the bit.
VisBoundingBox_cl CornerByCorner(const VisBoundingBox_cl& b, const VisMatrix3x3_cl& rot, const VisVector_cl& pos) {
  VisBoundingBox_cl out;
  // An empty box has its minimum above its maximum. Its corners would be huge but finite points,
  // and enclosing them would turn nothing into an enormous valid box.
  if (!b.IsValid()) return out;
  for (int i = 0; i < 8; ++i) out.ExpandToInclude(rot * b.GetCorner(i) + pos);
  return out;
}

TEST(VisBoundingBox, TransformMatchesTheCornersToTheBit) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    VisBoundingBox_cl box;
    VisMatrix3x3_cl rot;
    VisVector_cl pos;
  };
  // At 1e6 neighbouring floats are 0.0625 apart, so summing in another order than the corners do
  // can already change the result.
  std::vector<Case> cases = {
      {"no turn", {{-1, -2, 0}, {1, 2, 3}}, VisMatrix3x3_cl(), {10, 0, 0}},
      {"a flat box far out", {{-0.1f, -80, 5}, {0.1f, 80, 5}}, VisMath_cl::EulerToMatrix(33, 0, 0), {1e6f, -3e5f, 7}},
      {"an infinite extent", {{-1, -1, -1}, {1, 1, inf}}, VisMath_cl::EulerToMatrix(10, 20, 30), {0, 0, 0}},
      {"a rotation that is no number", {{-1, -1, -1}, {1, 1, 1}}, VisMatrix3x3_cl(nan, 0, 0, 0, 1, 0, 0, 0, 1), {}},
      {"a position that is no number", {{-1, -1, -1}, {1, 1, 1}}, VisMatrix3x3_cl(), {0, nan, 0}},
  };
  // Turns of every kind, boxes of every shape and place.
  uint32_t seed = 12345;
  // A linear congruential generator; the unsigned arithmetic wraps by design. The top 24 bits fit
  // a float exactly, and dividing by 2^24 gives [0, 1), stretched to [-range, range). The fixed
  // seed lets a failure come back on the next run.
  auto next = [&seed](float range) {
    seed = seed * 1664525u + 1013904223u;
    return (static_cast<float>(seed >> 8) / 16777216.0f - 0.5f) * 2.0f * range;
  };
  for (int i = 0; i < 2000; ++i) {
    // a is the centre and e the half size; fabs keeps the minimum from passing the maximum.
    const VisVector_cl a(next(500), next(500), next(500)), e(std::fabs(next(50)), std::fabs(next(50)), std::fabs(next(50)));
    cases.push_back({"a drawn box", {a - e, a + e}, VisMath_cl::EulerToMatrix(next(180), next(180), next(180)),
                     {next(1e4f), next(1e4f), next(1e4f)}});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const VisBoundingBox_cl got = c.box.Transformed(c.rot, c.pos), want = CornerByCorner(c.box, c.rot, c.pos);
    const float g[6] = {got.m_vMin.x, got.m_vMin.y, got.m_vMin.z, got.m_vMax.x, got.m_vMax.y, got.m_vMax.z};
    const float w[6] = {want.m_vMin.x, want.m_vMin.y, want.m_vMin.z, want.m_vMax.x, want.m_vMax.y, want.m_vMax.z};
    // NaN never equals itself, so a NaN on both sides is matched by hand.
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(g[k] == w[k] || (std::isnan(g[k]) && std::isnan(w[k]))) << k << ": " << g[k] << " " << w[k];
  }
}

TEST(VisBoundingBox, DefaultIsEmptyAndTransformsEnclose) {
  VisBoundingBox_cl b;
  EXPECT_FALSE(b.IsValid());
  // With the limits at the far ends of float, the first point included becomes both minimum and
  // maximum without a special case.
  EXPECT_EQ(b.m_vMin.x, 3.4028235e38f);
  EXPECT_EQ(b.m_vMax.x, -3.4028235e38f);
  EXPECT_FALSE(b.Transformed(VisMatrix3x3_cl(), VisVector_cl()).IsValid());
  b.ExpandToInclude(VisVector_cl(-1, -2, 0));
  b.ExpandToInclude(VisVector_cl(1, 2, 3));
  // The quarter turn takes (x, y) to (-y, x): x becomes -2..2 and y -1..1, then the shift by 10
  // makes x 8..12.
  VisBoundingBox_cl t = b.Transformed(VisMath_cl::EulerToMatrix(90, 0, 0), VisVector_cl(10, 0, 0));
  EXPECT_TRUE(t.m_vMin.IsEqual(VisVector_cl(8, -1, 0), 1e-5f));
  EXPECT_TRUE(t.m_vMax.IsEqual(VisVector_cl(12, 1, 3), 1e-5f));
}
