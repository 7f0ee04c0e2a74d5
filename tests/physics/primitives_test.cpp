/*
 * Checks the physics geometry helpers against inputs small enough to work out by hand: tolerances,
 * boxes, planes, triangles, spheres, rotations and circles in the plane. Many of the helpers
 * return whether a result exists and write it through reference parameters, so a test usually
 * checks the flag first and the written value after it. Edge inputs such as touching faces,
 * parallel lines and zero vectors fix what counts as a hit. The last test works differently: it
 * sends hundreds of generated rotations through the matrix-to-angles conversion and back. Nothing
 * but constants is shared, so the tests can run in any order.
 */
#include "physics/phprimitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A right triangle in the plane z = 0 with legs of 10. Taken in the order A, B, C it runs
// counter-clockwise seen from above, which makes its normal +z and its area 50.
const VisVector_cl kA(0, 0, 0), kB(10, 0, 0), kC(0, 10, 0);

TEST(Primitives, ToleranceBoundsAreStrict) {
  struct Case {
    float a, b;
    bool nearly;
  } cases[] = {{1.0f, 1.0001f, false}, {1.0f, 1.00009f, true}, {1.0f, 0.99991f, true}, {-2.0f, -2.0f, true}};
  for (const Case& c : cases) EXPECT_EQ(NearlyEqual(c.a, c.b), c.nearly) << c.a << " " << c.b;
  // 1.5, 1.0 and 0.5 are exact in binary, so the difference equals the tolerance exactly. The
  // expected false therefore shows that a difference must be smaller than the tolerance, not equal
  // to it.
  EXPECT_FALSE(WithinTolerance(1.5f, 1.0f, 0.5f));
  EXPECT_TRUE(VectorsWithinTolerance(VisVector_cl(1, 2, 3), VisVector_cl(1.1f, 2, 3), 0.2f));
  EXPECT_FALSE(VectorsNearlyEqual(VisVector_cl(1, 2, 3), VisVector_cl(1, 2, 3.001f)));
  // The sevens are a marker: a zero vector has no direction, so the call must fail and leave the
  // output as it was.
  VisVector_cl out(7, 7, 7);
  EXPECT_FALSE(NormalizeVector(VisVector_cl(), out));
  EXPECT_EQ(out, VisVector_cl(7, 7, 7));
}

TEST(Primitives, BoxesTouchingOverlapAndPointsOnTheFaceAreInside) {
  // A box is six floats, the minimum corner followed by the maximum corner. Box b starts at x = 10
  // where a ends, and c leaves a gap of 0.01.
  const float a[6] = {0, 0, 0, 10, 10, 10}, b[6] = {10, 0, 0, 20, 10, 10}, c[6] = {10.01f, 0, 0, 20, 10, 10};
  EXPECT_TRUE(BoxesOverlap(a, b));
  EXPECT_FALSE(BoxesOverlap(a, c));
  EXPECT_TRUE(PointInBox(VisVector_cl(10, 5, 5), a, 0.0f));
  EXPECT_FALSE(PointInBox(VisVector_cl(10.5f, 5, 5), a, 0.0f));
  // The last argument widens the box on its faces: 10 + 0.5 reaches 10.5, and the widened face is
  // still inside.
  EXPECT_TRUE(PointInBox(VisVector_cl(10.5f, 5, 5), a, 0.5f));
}

TEST(Primitives, SegmentsAndPlanes) {
  PHPlane floor;
  PlaneFromPointAndNormal(floor, VisVector_cl(0, 0, 5), VisVector_cl(0, 0, 1));
  // The plane stores d = -(normal · point), here -(1 * 5), so normal · p + d is the signed
  // distance of p.
  EXPECT_FLOAT_EQ(floor.d, -5.0f);
  VisVector_cl hit;
  // Ending exactly on the plane is a hit (t = 1).
  EXPECT_TRUE(IntersectSegmentPlane(VisVector_cl(0, 0, 10), VisVector_cl(0, 0, 5), floor, hit));
  EXPECT_EQ(hit, VisVector_cl(0, 0, 5));
  // Beyond the segment the line still crosses and writes the point.
  EXPECT_FALSE(IntersectSegmentPlane(VisVector_cl(0, 0, 10), VisVector_cl(0, 0, 8), floor, hit));
  EXPECT_EQ(hit, VisVector_cl(0, 0, 5));
  // From z = 10 to 8 the direction is -2 and the plane is 5 away, so the crossing lies at t = 2.5.
  // That is outside the segment's range of 0 to 1 but valid for the endless line.
  EXPECT_TRUE(IntersectLinePlane(VisVector_cl(0, 0, 10), VisVector_cl(0, 0, 8), floor, hit));
  // This line stays at z = 10, parallel to the plane, and has no crossing to report.
  EXPECT_FALSE(IntersectLinePlane(VisVector_cl(0, 0, 10), VisVector_cl(5, 0, 10), floor, hit));
  EXPECT_TRUE(PointInFrontOfPlane(floor, VisVector_cl(0, 0, 6)));
  // A point on the plane has distance 0 and does not count as in front.
  EXPECT_FALSE(PointInFrontOfPlane(floor, VisVector_cl(0, 0, 5)));

  PHPlane a{VisVector_cl(1, 0, 0), 2.0f}, b{VisVector_cl(0, 1, 0), 3.0f}, parallel{VisVector_cl(2, 0, 0), 1.0f};
  VisVector_cl point, direction;
  ASSERT_TRUE(IntersectPlanes(a, b, point, direction));
  // The point (2, 3, 0) satisfies normal · p = d for both planes. IntersectPlanes thus takes d as
  // the distance along the normal, while PlaneFromPointAndNormal above stores it with the opposite
  // sign.
  EXPECT_EQ(point, VisVector_cl(2, 3, 0));
  // The direction is the cross product of the normals, x cross y = z. For the parallel pair below
  // that product is zero, which is why no line comes back.
  EXPECT_EQ(direction, VisVector_cl(0, 0, 1));
  EXPECT_FALSE(IntersectPlanes(a, parallel, point, direction));

  VisVector_cl p, q;
  // Each line is given by two points and runs on beyond them: the nearest point (5, 0, 0) lies
  // past the first line's second point at x = 1. The lines are 2 apart in z and the return value
  // is that distance squared, 4.
  const float d2 = ClosestPointsOfLines(VisVector_cl(0, 0, 0), VisVector_cl(1, 0, 0), VisVector_cl(5, -1, 2),
                                        VisVector_cl(5, 1, 2), p, q);
  EXPECT_FLOAT_EQ(d2, 4.0f);
  EXPECT_EQ(p, VisVector_cl(5, 0, 0));
  EXPECT_EQ(q, VisVector_cl(5, 0, 2));
}

TEST(Primitives, SegmentTriangleCases) {
  VisVector_cl n;
  ASSERT_TRUE(TriangleNormal(kA, kB, kC, n));
  EXPECT_EQ(n, VisVector_cl(0, 0, 1));
  VisVector_cl out;
  struct Case {
    VisVector_cl p0, p1;
    // 0 is a miss, 1 a crossing through the face, 2 a segment lying in the triangle's plane whose
    // box meets the triangle's box.
    int result;
  } cases[] = {
      {{2, 2, 5}, {2, 2, -5}, 1},           // through the face
      {{20, 20, 5}, {20, 20, -5}, 0},       // beside it (box rejection)
      {{8, 8, 5}, {8, 8, -5}, 0},           // in the box but outside the face
      {{0.00005f, 0, 5}, {0.00005f, 0, -5}, 1},  // at a corner within the tolerance
      {{2, 2, 0}, {3, 3, 0}, 2},            // in the plane
      {{-5, 20, 0}, {5, 20, 0}, 0},         // in the plane but the boxes are apart
      {{-1, 5, 0}, {20, 5, 0}, 2},          // in the plane, crossing
  };
  for (const Case& c : cases) EXPECT_EQ(IntersectSegmentTriangle(c.p0, c.p1, kA, kB, kC, n, out), c.result);
  // The loop's last case lies in the plane, so the plain crossing is run again before its point is
  // read: z goes from 5 to -5 and reaches 0 halfway.
  IntersectSegmentTriangle(VisVector_cl(2, 2, 5), VisVector_cl(2, 2, -5), kA, kB, kC, n, out);
  EXPECT_EQ(out, VisVector_cl(2, 2, 0));
  // Points just outside a small triangle count as inside by area.
  EXPECT_TRUE(PointInTriangleByArea(VisVector_cl(-0.5f, -0.5f, 0), VisVector_cl(0, 0, 0), VisVector_cl(1, 0, 0),
                                    VisVector_cl(0, 1, 0)));
  EXPECT_FLOAT_EQ(TriangleArea(kA, kB, kC), 50.0f);
  PHPlane degenerate;
  // Two equal corners span no area. The normal must come out as zero rather than as NaN from a
  // division by a zero length.
  PlaneFromTriangle(degenerate, kA, kA, kB);
  EXPECT_EQ(degenerate.normal, VisVector_cl());
}

TEST(Primitives, SegmentSphereCounts) {
  VisVector_cl points[2];
  // Starts at a value no call returns, so a count that was never written would show.
  int count = -1;
  EXPECT_TRUE(IntersectSegmentSphere(VisVector_cl(), 1.0f, VisVector_cl(-5, 0, 0), VisVector_cl(5, 0, 0), count, points));
  EXPECT_EQ(count, 2);
  // The points are ordered along the segment: it meets the sphere at x = -1 first and at x = 1
  // second.
  EXPECT_EQ(points[0], VisVector_cl(-1, 0, 0));
  // From inside: exactly the exit.
  EXPECT_TRUE(IntersectSegmentSphere(VisVector_cl(), 1.0f, VisVector_cl(0, 0, 0), VisVector_cl(5, 0, 0), count, points));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(points[0], VisVector_cl(1, 0, 0));
  // Ending inside: the entry.
  EXPECT_TRUE(IntersectSegmentSphere(VisVector_cl(), 1.0f, VisVector_cl(-5, 0, 0), VisVector_cl(0, 0, 0), count, points));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(points[0], VisVector_cl(-1, 0, 0));
  EXPECT_FALSE(IntersectSegmentSphere(VisVector_cl(), 1.0f, VisVector_cl(-5, 2, 0), VisVector_cl(5, 2, 0), count, points));
  EXPECT_EQ(count, 0);
  // The endless line would cut the sphere at x = -1 and 1, but the segment begins at x = 2, after
  // both.
  EXPECT_FALSE(IntersectSegmentSphere(VisVector_cl(), 1.0f, VisVector_cl(2, 0, 0), VisVector_cl(5, 0, 0), count, points));
}

TEST(Primitives, OrientedBoxesSeparateOnTheirAxes) {
  const VisVector_cl half(1, 1, 1);
  const VisMatrix3x3_cl identity;
  VisMatrix3x3_cl turned;
  // 0.7853982 is 45 degrees in radians, here about z.
  MatrixFromEulerAngles(turned, 0, 0, 0.7853982f);
  // Two half sizes of 1 reach 2 together, so a distance of 1.9 overlaps and 2.1 does not.
  EXPECT_TRUE(OrientedBoxesOverlap(VisVector_cl(), identity, half, VisVector_cl(1.9f, 0, 0), identity, half));
  EXPECT_FALSE(OrientedBoxesOverlap(VisVector_cl(), identity, half, VisVector_cl(2.1f, 0, 0), identity, half));
  // Turned by 45 degrees the second box reaches 1.414 towards the first.
  EXPECT_TRUE(OrientedBoxesOverlap(VisVector_cl(), identity, half, VisVector_cl(2.3f, 0, 0), turned, half));
  // The combined reach is 1 + 1.414 = 2.414, which lies between the two distances tried, 2.3 and
  // 2.5.
  EXPECT_FALSE(OrientedBoxesOverlap(VisVector_cl(), identity, half, VisVector_cl(2.5f, 0, 0), turned, half));
  // Two ridges crossing one above the other: only the edge-edge axis z separates them.
  VisMatrix3x3_cl tiltA, tiltB;
  MatrixFromEulerAngles(tiltA, 0.7853982f, 0, 0);
  MatrixFromEulerAngles(tiltB, 0, 0.7853982f, 0);
  // Each ridge reaches 1.414 along z, 2.828 together, so 2.93 leaves a gap. On a tilted face
  // normal of the first box the distance shrinks to 2.07 against a reach of 2.71, so testing face
  // normals alone would report an overlap.
  EXPECT_FALSE(OrientedBoxesOverlap(VisVector_cl(), tiltA, half, VisVector_cl(0, 0, 2.93f), tiltB, half));
  EXPECT_TRUE(OrientedBoxesOverlap(VisVector_cl(), tiltA, half, VisVector_cl(0, 0, 2.7f), tiltB, half));
}

TEST(Primitives, TriangleAgainstOrientedBox) {
  const VisMatrix3x3_cl axes;
  const VisVector_cl half(1, 1, 1);
  // All three corners lie outside the box, yet the face cuts through it at z = 0.5. At 1.5 it
  // passes above the top at z = 1.
  EXPECT_TRUE(TriangleOverlapsOrientedBox(VisVector_cl(-5, -5, 0.5f), VisVector_cl(5, -5, 0.5f),
                                          VisVector_cl(0, 5, 0.5f), VisVector_cl(), half, axes));
  EXPECT_FALSE(TriangleOverlapsOrientedBox(VisVector_cl(-5, -5, 1.5f), VisVector_cl(5, -5, 1.5f),
                                           VisVector_cl(0, 5, 1.5f), VisVector_cl(), half, axes));
  // A wall beside the box's vertical edge: separated on its normal, not on a face axis of the box.
  EXPECT_FALSE(TriangleOverlapsOrientedBox(VisVector_cl(2.2f, 0, -5), VisVector_cl(0, 2.2f, -5),
                                           VisVector_cl(1.1f, 1.1f, 5), VisVector_cl(), half, axes));
  // The box's edge stands where x + y = 2. This wall, at x + y = 1.8, cuts the edge off, while the
  // one at 2.2 passes clear of it.
  EXPECT_TRUE(TriangleOverlapsOrientedBox(VisVector_cl(1.8f, 0, -5), VisVector_cl(0, 1.8f, -5),
                                          VisVector_cl(0.9f, 0.9f, 5), VisVector_cl(), half, axes));
}

// The three angles' rotation Rx(A) Ry(-B) Rz(C), row by row: zero angles, a quarter turn of the
// second angle alone, of the third alone.
TEST(Primitives, EulerToMatrix3QuarterTurnsAndZero) {
  const float q = 1.5707964f;
  const struct {
    float a, b, c;
    float rows[9];
  } cases[] = {
      {0, 0, 0, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {0, q, 0, {0, 0, -1, 0, 1, 0, 1, 0, 0}},
      {0, 0, q, {0, -1, 0, 1, 0, 0, 0, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.c);
    const VisMatrix3x3_cl m = EulerToMatrix3(c.a, c.b, c.c);
    // The rows are stored one after another, so i / 3 is the row and i % 3 the column. The margin
    // is needed because the cosine of a float quarter turn is not exactly 0.
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(m(i / 3, i % 3), c.rows[i], 1e-6f) << "element " << i;
  }
}

TEST(Primitives, RotationsAndQuaternions) {
  // The editor's rotation is the same function.
  VisMatrix3x3_cl m;
  MatrixFromEulerAngles(m, 0.3f, -0.7f, 1.1f);
  EXPECT_EQ(EulerToMatrix3(0.3f, -0.7f, 1.1f), m);
  // In Rx(A) Ry(-B) Rz(C) the top right element is -sin(B) and depends on no other angle, which
  // makes it a direct check of the second angle's sign.
  EXPECT_FLOAT_EQ(m(0, 2), -std::sin(-0.7f));
  EXPECT_NEAR(m.GetDeterminant(), 1.0f, 1e-5f);

  PHQuaternion q;
  QuaternionFromMatrix(q, VisMatrix3x3_cl());
  EXPECT_EQ(q.x, 0.0f);
  EXPECT_EQ(q.w, 1.0f);
  // Turns close to 180 degrees about x, y and z make w nearly 0 (cos 1.55 is about 0.02), so a
  // conversion that divided by w would lose its precision here.
  const float angles[][3] = {{0.3f, -0.7f, 1.1f}, {3.1f, 0.0f, 0.0f}, {0.0f, 3.1f, 0.0f}, {0.0f, 0.0f, 3.14159f}};
  for (const auto& a : angles) {
    MatrixFromEulerAngles(m, a[0], a[1], a[2]);
    QuaternionFromMatrix(q, m);
    VisMatrix3x3_cl back;
    MatrixFromQuaternion(back, q);
    EXPECT_TRUE(back.IsEqual(m, 1e-5f)) << a[0] << " " << a[1] << " " << a[2];
  }
  // q still holds the last rotation of the loop above. Its negation stands for the same rotation,
  // so the interpolation must take the short way and stay at q for every t, even at t = 1.
  PHQuaternion minus{-q.x, -q.y, -q.z, -q.w}, out;
  for (float t : {0.0f, 0.4f, 1.0f}) {
    SlerpQuaternion(out, q, minus, t);
    EXPECT_NEAR(out.x, q.x, 1e-6f);
    EXPECT_NEAR(out.w, q.w, 1e-6f);
  }
  PHQuaternion identity, half;
  // A quaternion holds half the angle: a quarter turn about z uses the sine and cosine of 45
  // degrees, and halfway to it z is the sine of 22.5 degrees.
  PHQuaternion quarter{0, 0, std::sin(0.7853982f), std::cos(0.7853982f)};
  SlerpQuaternion(half, identity, quarter, 0.5f);
  EXPECT_NEAR(half.z, std::sin(0.3926991f), 1e-6f);
}

TEST(Primitives, BasisAndAngles) {
  VisMatrix3x3_cl basis;
  BasisFromDirection(basis, VisVector_cl(0, 5, 0), VisVector_cl(0, 0, 1));
  EXPECT_TRUE(basis.GetColumn(0).IsEqual(VisVector_cl(0, 1, 0), 1e-6f));
  // Column 0 is the direction scaled to length 1, column 2 the up vector, and column 1 up cross
  // direction: z cross y = -x.
  EXPECT_TRUE(basis.GetColumn(1).IsEqual(VisVector_cl(-1, 0, 0), 1e-6f));
  EXPECT_TRUE(basis.GetColumn(2).IsEqual(VisVector_cl(0, 0, 1), 1e-6f));
  // Parallel vectors whose cosine comes out above 1 give 0, not NaN.
  const VisVector_cl v(0.1f, 0.2f, 0.3f);
  EXPECT_EQ(AngleBetweenVectors(v * 3.0f, v * 7.0f), 0.0f);
  EXPECT_NEAR(AngleBetweenVectors(VisVector_cl(1, 0, 0), VisVector_cl(0, 1, 0)), 1.5707964f, 1e-6f);
}

TEST(Primitives, LinesAndCirclesInTwoDimensions) {
  const VisVector_cl p(0, 0, 0), d(1, 0, 0), c(5, 3, 0);
  EXPECT_FLOAT_EQ(LineDistanceSquared2D(p, d, c), 9.0f);
  VisVector_cl a, b;
  // The centre is 3 from the line, so a radius of 3 only touches it, and touching does not count.
  EXPECT_FALSE(CirclePointsAcrossLine2D(p, d, c, 3.0f, a, b));
  ASSERT_TRUE(CirclePointsAcrossLine2D(p, d, c, 4.0f, a, b));
  // These points are on the circle, 4 to either side of the centre at right angles to the line.
  // They are not the places where the line cuts the circle.
  EXPECT_EQ(a, VisVector_cl(5, 7, 0));
  EXPECT_EQ(b, VisVector_cl(5, -1, 0));
  float distance = 0;
  ASSERT_TRUE(IntersectLineCircle2D(p, d, c, 5.0f, a, b, distance));
  // This distance is the plain 3, not its square. Half the chord is sqrt(25 - 9) = 4, which puts
  // the cuts at x = 5 - 4 and 5 + 4.
  EXPECT_FLOAT_EQ(distance, 3.0f);
  EXPECT_TRUE(a.IsEqual(VisVector_cl(1, 0, 0), 1e-5f));
  EXPECT_TRUE(b.IsEqual(VisVector_cl(9, 0, 0), 1e-5f));
}

}  // namespace

// The Euler angles read back from a rotation give that rotation again: random proper rotations
// (unit quaternions from the game generator's steps), the axes' quarter turns and the two poles.
TEST(Primitives, EulerAnglesFromAMatrixGiveTheMatrixBack) {
  uint32_t state = 1234;
  auto next = [&state] {
    // The unsigned state wraps around by definition, and the fixed start value makes a failing
    // rotation come up again on every run. The 15 bits taken out are scaled to the range -1 to 1.
    state = state * 214013u + 2531011u;
    return float((state >> 16) & 0x7fff) / 32767.0f * 2.0f - 1.0f;
  };
  std::vector<VisMatrix3x3_cl> rotations;
  for (int i = 0; i < 500; ++i) {
    PHQuaternion q;
    q.x = next();
    q.y = next();
    q.z = next();
    q.w = next();
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // Scaling up a very short quaternion would divide by nearly nothing, so it is skipped. The
    // size check after the loops makes sure enough rotations remain.
    if (length < 0.01f) continue;
    q.x /= length;
    q.y /= length;
    q.z /= length;
    q.w /= length;
    VisMatrix3x3_cl m;
    MatrixFromQuaternion(m, q);
    rotations.push_back(m);
  }
  const float quarter = 1.5707964f;
  struct Angles {
    float x, y, z;
  } const fixed[] = {{quarter, 0.0f, 0.0f}, {0.0f, quarter, 0.0f}, {0.0f, -quarter, 0.3f},
                     {0.2f, quarter, 1.0f}, {3.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 0.0f}};
  for (const Angles& a : fixed) rotations.push_back(EulerToMatrix3(a.x, a.y, a.z));
  ASSERT_GT(rotations.size(), 400u);
  for (const VisMatrix3x3_cl& m : rotations) {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    EulerAnglesFromMatrix(m, x, y, z);
    // Matrices are compared, not angles. With the second angle at a quarter turn the first and
    // third turn about the same axis, so many angle triples give one matrix and the reader may
    // choose another than the one put in.
    const VisMatrix3x3_cl back = EulerToMatrix3(x, y, z);
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(back.m[k], m.m[k], 1e-5f) << x << " " << y << " " << z;
  }
}
