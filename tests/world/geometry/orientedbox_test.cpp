// The oriented box: containment, distance, the separating-axis overlap test
// against point sampling, the top face, the enclosing-box cache and both
// stored forms.
#include "world/geometry/orientedbox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "baselib/filesystem/blfile.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/math/vismath.h"
#include "tests/baselib/fsfixture.h"

namespace {

// The tests take a default-constructed matrix as the identity. A default-constructed box differs:
// its rotation is all zeros.
const VisMatrix3x3_cl kIdentity;

// Extents are half sizes, so this box runs from -1 to 1 about its centre and its corners lie
// sqrt(3) away from it.
OrientedBox UnitBox(const VisVector_cl& centre = VisVector_cl()) {
  return OrientedBox(VisVector_cl(1, 1, 1), centre, kIdentity);
}

TEST(OrientedBox, ContainsAllowsATenThousandthOutsideAFace) {
  struct Case {
    VisVector_cl point;
    int contains;
    int containsXY;
  };
  // The slack lies between 0.00005 and 0.001 beyond a face. (0, 0, 50) separates the two answers:
  // ContainsXY ignores the height, Contains does not.
  const Case cases[] = {
      {{0, 0, 0}, 1, 1},        {{1.00005f, 0, 0}, 1, 1}, {{1.001f, 0, 0}, 0, 0},
      {{0, 0, 50}, 0, 1},       {{-1, -1, -1}, 1, 1},     {{0, -1.001f, 0}, 0, 0},
  };
  const OrientedBox box = UnitBox();
  for (const Case& c : cases) {
    EXPECT_EQ(box.Contains(c.point), c.contains) << c.point.x << " " << c.point.y << " " << c.point.z;
    EXPECT_EQ(box.ContainsXY(c.point), c.containsXY) << c.point.x << " " << c.point.y << " " << c.point.z;
  }
}

TEST(OrientedBox, ContainsFollowsTheRotation) {
  // Turned 90 degrees about Z: the long local x axis lies along world y.
  const OrientedBox box(VisVector_cl(10, 1, 1), VisVector_cl(5, 5, 0), VisMath_cl::EulerToMatrix(90, 0, 0));
  // The offset from the centre is (0, 9, 0), 9 along the long axis with its reach of 10. The next
  // point is 9 off along a short axis with a reach of 1.
  EXPECT_EQ(box.Contains(VisVector_cl(5, 14, 0)), 1);
  EXPECT_EQ(box.Contains(VisVector_cl(14, 5, 0)), 0);
}

TEST(OrientedBox, DistanceVectorPointsFromTheNearestPointOfTheBox) {
  const OrientedBox box = UnitBox();
  EXPECT_TRUE(box.GetDistanceVector(VisVector_cl(3, 0, 0)).IsEqual(VisVector_cl(2, 0, 0), 1e-6f));
  EXPECT_TRUE(box.GetDistanceVector(VisVector_cl(0.5f, 0.5f, 0.5f)).IsZero());
  // The nearest point comes from clamping each axis separately: (-3, 4, 0) clamps to (-1, 1, 0),
  // which leaves (-2, 3, 0). A point inside clamps to itself and gives zero.
  EXPECT_TRUE(box.GetDistanceVector(VisVector_cl(-3, 4, 0)).IsEqual(VisVector_cl(-2, 3, 0), 1e-6f));
  const OrientedBox turned(VisVector_cl(1, 1, 1), VisVector_cl(), VisMath_cl::EulerToMatrix(90, 0, 0));
  EXPECT_TRUE(turned.GetDistanceVector(VisVector_cl(0, 5, 0)).IsEqual(VisVector_cl(0, 4, 0), 1e-5f));
}

TEST(OrientedBox, TouchingBoxesOverlapAndSeparatedOnesDoNot) {
  const OrientedBox a = UnitBox();
  // The centres are 2 apart and the half sizes add up to 2, so equality has to count as overlap.
  EXPECT_TRUE(a.Intersects(UnitBox(VisVector_cl(2.0f, 0, 0))));
  EXPECT_FALSE(a.Intersects(UnitBox(VisVector_cl(2.001f, 0, 0))));
  EXPECT_TRUE(a.Intersects(UnitBox(VisVector_cl(1.5f, 1.5f, 1.5f))));
  // Turned by 45 degrees about Z its corner reaches sqrt(2) along x.
  const OrientedBox diamond(VisVector_cl(1, 1, 1), VisVector_cl(2.4f, 0, 0), VisMath_cl::EulerToMatrix(45, 0, 0));
  // Along x the reaches add up to 1 + 1.4142 = 2.4142, so a centre at 2.4 still overlaps and one
  // at 2.45 does not.
  EXPECT_TRUE(a.Intersects(diamond));
  const OrientedBox farDiamond(VisVector_cl(1, 1, 1), VisVector_cl(2.45f, 0, 0), VisMath_cl::EulerToMatrix(45, 0, 0));
  EXPECT_FALSE(a.Intersects(farDiamond));
}

TEST(OrientedBox, TheSphereTestRejectsBeforeAnyAxis) {
  // Overlapping boxes whose stored radii say they cannot reach each other,
  // as a stored box with damaged radii would: the sphere test decides.
  OrientedBox a = UnitBox();
  OrientedBox b = UnitBox(VisVector_cl(1, 0, 0));
  ASSERT_TRUE(a.Intersects(b));
  // Writing the field directly leaves the extents as they were, so the axes alone would still
  // report an overlap. The radii now add up to 0.8, less than the distance of 1 between the
  // centres.
  a.mRadius = 0.4f;
  b.mRadius = 0.4f;
  EXPECT_FALSE(a.Intersects(b));
}

// A small generator of its own, so that the boxes are the same on every run.
struct Lcg {
  uint32_t state;
  float Next(float lo, float hi) {
    // Unsigned arithmetic wraps modulo 2^32, which is well defined and part of the generator.
    state = state * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly; dividing by 2^24 then gives
    // a fraction from 0 to just below 1.
    return lo + (hi - lo) * static_cast<float>(state >> 8) / 16777216.0f;
  }
};

OrientedBox RandomBox(Lcg& rng) {
  // Extents of at least 0.2 keep the boxes from being flat. With centres up to 4 from the origin
  // on each axis and extents up to 3, both overlapping and separate pairs turn up.
  const VisVector_cl extents(rng.Next(0.2f, 3), rng.Next(0.2f, 3), rng.Next(0.2f, 3));
  const VisVector_cl centre(rng.Next(-4, 4), rng.Next(-4, 4), rng.Next(-4, 4));
  return OrientedBox(extents, centre,
                     VisMath_cl::EulerToMatrix(rng.Next(0, 360), rng.Next(-90, 90), rng.Next(0, 360)));
}

// True when a grid point of one box (corners, edges, faces and inside)
// lies in the other.
bool SampledCommonPoint(const OrientedBox& a, const OrientedBox& b) {
  // Ten steps give 11 points an axis, 1331 a box. Index 0 maps to -1 and index 10 to 1, so the
  // grid includes the faces and corners.
  const int n = 10;
  // Both boxes have to supply points: with an extent of 3 the grid step is 0.6, so a box 0.4 wide
  // can sit between the points of the larger one.
  for (const OrientedBox* box : {&a, &b}) {
    const OrientedBox* other = box == &a ? &b : &a;
    for (int i = 0; i <= n; ++i)
      for (int j = 0; j <= n; ++j)
        for (int k = 0; k <= n; ++k) {
          const VisVector_cl local(box->mExtents.x * (2.0f * i / n - 1), box->mExtents.y * (2.0f * j / n - 1),
                                   box->mExtents.z * (2.0f * k / n - 1));
          if (other->Contains(box->mCentre + box->mRotation * local)) return true;
        }
  }
  return false;
}

// Building a new box, rather than scaling mExtents in place, keeps the radii in step with the
// smaller extents.
OrientedBox Shrunk(const OrientedBox& box, float factor) {
  return OrientedBox(box.mExtents * factor, box.mCentre, box.mRotation);
}

TEST(OrientedBox, OverlapAgreesWithPointSampling) {
  Lcg rng{12345};
  int overlapping = 0, apart = 0;
  for (int round = 0; round < 400; ++round) {
    const OrientedBox a = RandomBox(rng);
    const OrientedBox b = RandomBox(rng);
    const bool sampled = SampledCommonPoint(a, b);
    const bool tested = a.Intersects(b);
    EXPECT_EQ(tested, b.Intersects(a)) << "round " << round;
    // The sampling is proof in one direction: a common point means overlap, while finding none
    // proves nothing. That is why the two answers are not simply compared.
    if (sampled) {
      EXPECT_TRUE(tested) << "round " << round;
    } else if (tested) {
      // The grid can miss a thin overlap; slightly smaller boxes must then be apart.
      EXPECT_FALSE(Shrunk(a, 0.9f).Intersects(Shrunk(b, 0.9f))) << "round " << round;
    }
    (tested ? overlapping : apart)++;
  }
  // The rounds cover both answers.
  EXPECT_GT(overlapping, 50);
  EXPECT_GT(apart, 50);
}

// The overlap test with every product worked out before any axis is
// tried, in the same arithmetic: the box's early answers must match it bit
// for bit.
bool AllAxesAtOnce(const OrientedBox& A, const OrientedBox& B) {
  const VisVector_cl d = B.mCentre - A.mCentre;
  const float reach = A.mRadius + B.mRadius;
  // The stored radii are used here, as in the box's own test, and comparing squares avoids a
  // square root.
  if (d.GetLengthSqr() > reach * reach) return false;
  const float a[3] = {A.mExtents.x, A.mExtents.y, A.mExtents.z};
  const float b[3] = {B.mExtents.x, B.mExtents.y, B.mExtents.z};
  float r[3][3], ar[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // Entry (i, j) is the cosine between axis i of A and axis j of B, so column j is B's axis j
      // seen in A's frame. The absolute values turn half extents into reaches along an axis.
      r[i][j] = A.mRotation.GetColumn(i).Dot(B.mRotation.GetColumn(j));
      ar[i][j] = std::fabs(r[i][j]);
    }
  const float t[3] = {d.Dot(A.mRotation.GetColumn(0)), d.Dot(A.mRotation.GetColumn(1)),
                      d.Dot(A.mRotation.GetColumn(2))};
  for (int i = 0; i < 3; ++i)
    if (std::fabs(t[i]) > a[i] + (b[0] * ar[i][0] + b[1] * ar[i][1] + b[2] * ar[i][2])) return false;
  for (int j = 0; j < 3; ++j) {
    // Keep the order of the terms: regrouping a float sum can change its last bits, and the
    // answers are compared right at the boundary.
    const float ra = a[0] * ar[0][j] + a[1] * ar[1][j] + a[2] * ar[2][j];
    if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + b[j]) return false;
  }
  // The nine cross products of one axis from each box catch edge against edge. The axis is
  // perpendicular to A's axis i and B's axis j, so their extents drop out. It needs no
  // normalising, as both sides scale alike. For exactly parallel edges both sides are 0, and the
  // strict comparison then does not separate the boxes.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = a[i1] * ar[i2][j] + a[i2] * ar[i1][j];
      const float rb = b[j1] * ar[i][j2] + b[j2] * ar[i][j1];
      if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

TEST(OrientedBox, EarlyAxesAnswerAsTheFullTestAtTheTouchingBoundary) {
  // Pairs placed at the distance where they touch along each kind of axis,
  // then nudged by a few float steps either way.
  struct Case {
    const char* name;
    VisVector_cl extentsB;
    VisMatrix3x3_cl rotationA;
    VisMatrix3x3_cl rotationB;
    VisVector_cl direction;
    // This centres the sweep and nothing more. The expected answer comes from AllAxesAtOnce, so a
    // rough value costs coverage at the boundary but cannot make the comparison wrong.
    float touching;
  };
  const float s = 0.70710678f;
  const Case cases[] = {
      {"faces along A's x", {1, 1, 1}, kIdentity, kIdentity, {1, 0, 0}, 2.0f},
      {"faces along A's y", {2, 0.5f, 1}, kIdentity, kIdentity, {0, 1, 0}, 1.5f},
      {"faces along z", {1, 1, 3}, kIdentity, kIdentity, {0, 0, 1}, 4.0f},
      {"corner of B on A's face", {1, 1, 1}, kIdentity, VisMath_cl::EulerToMatrix(45, 0, 0), {1, 0, 0}, 1.0f + 2 * s},
      {"corner of A on B's face", {1, 1, 1}, VisMath_cl::EulerToMatrix(45, 0, 0), kIdentity, {1, 0, 0}, 1.0f + 2 * s},
      {"both turned", {3, 0.5f, 1}, VisMath_cl::EulerToMatrix(30, 0, 0), VisMath_cl::EulerToMatrix(-60, 0, 0),
       {s, s, 0}, 2.2f},
      {"edge on edge", {1, 1, 1}, VisMath_cl::EulerToMatrix(45, 0, 0), VisMath_cl::EulerToMatrix(0, 45, 0),
       {s, 0, s}, 2.0f},
      {"tilted heading", {4, 1.5f, 1}, VisMath_cl::EulerToMatrix(17, 3, 0), VisMath_cl::EulerToMatrix(101, 0, 2),
       {0.6f, 0.8f, 0}, 4.3f},
  };
  const VisVector_cl extentsA(1, 1, 1);
  int overlapping = 0, apart = 0;
  for (const Case& c : cases) {
    // A centre away from the origin brings the rounding of the centre difference into the
    // comparison.
    const OrientedBox a(extentsA, VisVector_cl(10, -20, 5), c.rotationA);
    for (int step = -40; step <= 40; ++step) {
      // Steps of a few float units round the touching distance, then wider.
      const float distance = c.touching * (1.0f + static_cast<float>(step) * (std::abs(step) <= 8 ? 1e-7f : 1e-3f));
      // For a touching distance of 2, step 8 moves B by about 0.0000016, step 9 by 0.018 and step
      // 40 by 0.08.
      const OrientedBox b(c.extentsB, a.mCentre + c.direction * distance, c.rotationB);
      const bool full = AllAxesAtOnce(a, b);
      EXPECT_EQ(a.Intersects(b), full) << c.name << " step " << step;
      // Each order is held against the reference in the same order, since swapping the boxes
      // changes the rounding and may change the answer at the boundary.
      EXPECT_EQ(b.Intersects(a), AllAxesAtOnce(b, a)) << c.name << " step " << step;
      (full ? overlapping : apart)++;
    }
  }
  // The table reaches both answers.
  EXPECT_GT(overlapping, 100);
  EXPECT_GT(apart, 100);
}

TEST(OrientedBox, EarlyAxesAnswerAsTheFullTestForRandomPairs) {
  Lcg rng{777};
  for (int round = 0; round < 2000; ++round) {
    const OrientedBox a = RandomBox(rng);
    const OrientedBox b = RandomBox(rng);
    ASSERT_EQ(a.Intersects(b), AllAxesAtOnce(a, b)) << "round " << round;
  }
}

TEST(OrientedBox, TopFaceIsAcrossTheAxisPointingMostNearlyUp) {
  struct Case {
    const char* name;
    VisMatrix3x3_cl rotation;
    float threshold;
    int face;
    float area;
  };
  // Three different extents give each axis its own face area, four times the product of the other
  // two: 24 across axis 0, 12 across axis 1 and 8 across axis 2. The area therefore shows which
  // axis was picked. The last case asks for 1.5, more than the vertical part of a unit axis can
  // be, and gets -1 from both calls.
  const VisVector_cl extents(1, 2, 3);
  const Case cases[] = {
      {"upright", kIdentity, 0.5f, 0, 8},
      {"upside down", VisMath_cl::EulerToMatrix(0, 0, 180), 0.5f, 5, 8},
      {"axis 1 up", VisMath_cl::EulerToMatrix(0, 0, 90), 0.5f, 1, 12},
      {"axis 1 down", VisMath_cl::EulerToMatrix(0, 0, -90), 0.5f, 3, 12},
      {"axis 0 down", VisMath_cl::EulerToMatrix(0, 90, 0), 0.5f, 2, 24},
      {"axis 0 up", VisMath_cl::EulerToMatrix(0, -90, 0), 0.5f, 4, 24},
      {"above every axis", VisMath_cl::EulerToMatrix(0, 0, 90), 1.5f, -1, -1},
  };
  for (const Case& c : cases) {
    const OrientedBox box(extents, VisVector_cl(), c.rotation);
    EXPECT_EQ(box.GetTopFace(c.threshold), c.face) << c.name;
    EXPECT_NEAR(box.GetTopFaceArea(c.threshold), c.area, 1e-4f) << c.name;
  }
}

TEST(OrientedBox, TiesGoToTheAxisListedFirst) {
  // Axes 0 and 2 both lean 45 degrees from the vertical, axis 0 downwards.
  const float s = 0.70710678f;
  const OrientedBox box(VisVector_cl(1, 2, 3), VisVector_cl(), VisMatrix3x3_cl(s, 0, s, 0, 1, 0, -s, 0, s));
  // Face 2 is the one for axis 0 pointing down; a win for axis 2, which points up, would give 0.
  EXPECT_EQ(box.GetTopFace(0.5f), 2);
}

TEST(OrientedBox, EnclosingBoxIsStaleAfterASetterUntilUpdated) {
  OrientedBox box = UnitBox();
  EXPECT_TRUE(box.mWorldBoxValid);
  EXPECT_TRUE(box.mWorldBoxMin.IsEqual(VisVector_cl(-1, -1, -1), 1e-6f));
  box.SetCentre(VisVector_cl(10, 0, 0));
  EXPECT_FALSE(box.mWorldBoxValid);
  // The old bounds stay readable after the setter, so callers must check mWorldBoxValid or call
  // UpdateWorldBox first.
  EXPECT_TRUE(box.mWorldBoxMin.IsEqual(VisVector_cl(-1, -1, -1), 1e-6f));
  box.UpdateWorldBox();
  EXPECT_TRUE(box.mWorldBoxValid);
  EXPECT_TRUE(box.mWorldBoxMin.IsEqual(VisVector_cl(9, -1, -1), 1e-6f));
  EXPECT_TRUE(box.mWorldBoxMax.IsEqual(VisVector_cl(11, 1, 1), 1e-6f));

  box.SetExtents(VisVector_cl(3, 4, 12));
  EXPECT_FALSE(box.mWorldBoxValid);
  // Unlike the enclosing box, the radii follow the setter at once: sqrt(9 + 16 + 144) = 13, and 5
  // from x and y alone.
  EXPECT_FLOAT_EQ(box.mRadius, 13.0f);
  EXPECT_FLOAT_EQ(box.mRadiusXY, 5.0f);
}

TEST(OrientedBox, DefaultBoxIsAllZeroAndNotValid) {
  const OrientedBox box;
  for (float v : box.mRotation.m) EXPECT_EQ(v, 0.0f);
  EXPECT_TRUE(box.mExtents.IsZero());
  EXPECT_FALSE(box.mWorldBoxValid);
  EXPECT_EQ(box.mRadius, 0.0f);
}

TEST(OrientedBox, SaveStateRoundTripsAndLeavesTheCacheToRecompute) {
  const OrientedBox box(VisVector_cl(3, 4, 5), VisVector_cl(7, 8, 9), VisMath_cl::EulerToMatrix(30, 10, 5));
  MemoryArchive stream;
  ASSERT_TRUE(OrientedBox(box).SerializeTo(stream));
  OrientedBox read;
  ASSERT_TRUE(read.SerializeFrom(stream));
  EXPECT_EQ(read.mExtents, box.mExtents);
  EXPECT_EQ(read.mCentre, box.mCentre);
  EXPECT_TRUE(read.mRotation == box.mRotation);
  EXPECT_EQ(read.mWorldBoxMin, box.mWorldBoxMin);
  EXPECT_EQ(read.mWorldBoxMax, box.mWorldBoxMax);
  EXPECT_FLOAT_EQ(read.mRadius, box.mRadius);
  EXPECT_FLOAT_EQ(read.mRadiusXY, 5.0f);
  // The bounds come back equal to the saved ones, yet the flag is down, so UpdateWorldBox has to
  // run before they count as current.
  EXPECT_FALSE(read.mWorldBoxValid);

  OrientedBox more;
  EXPECT_FALSE(more.SerializeFrom(stream));  // the stream is used up
}

class OrientedBoxMap : public FSFixture {};

TEST_F(OrientedBoxMap, MapBlockIs88RawBytesAndReadsBack) {
  OrientedBox box(VisVector_cl(3, 4, 5), VisVector_cl(7, 8, 9), VisMath_cl::EulerToMatrix(30, 10, 5));
  BLFile* file = fs()->Open(u"box.bin", BLFM_WRITE);
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(box.WriteToMap(file));
  BLFileSystem::Close(file);
  const std::string bytes = Get("box.bin");
  // 88 bytes are 22 floats: extents 3, centre 3, rotation 9, the two corners 6 and the radius 1.
  // That leaves no room for mRadiusXY, which is worked out again on reading, here 5 from 3 and 4.
  ASSERT_EQ(bytes.size(), 88u);
  float first;
  std::memcpy(&first, bytes.data(), 4);
  EXPECT_EQ(first, 3.0f);
  float radius;
  // The radius is the last float of the block, at 88 - 4 = 84.
  std::memcpy(&radius, bytes.data() + 84, 4);
  EXPECT_FLOAT_EQ(radius, box.mRadius);

  file = fs()->Open(u"box.bin", BLFM_READ);
  ASSERT_NE(file, nullptr);
  OrientedBox read;
  EXPECT_TRUE(read.ReadFromMap(file));
  BLFileSystem::Close(file);
  EXPECT_EQ(read.mCentre, box.mCentre);
  EXPECT_TRUE(read.mRotation == box.mRotation);
  EXPECT_EQ(read.mWorldBoxMax, box.mWorldBoxMax);
  EXPECT_FLOAT_EQ(read.mRadiusXY, 5.0f);
  EXPECT_FALSE(read.mWorldBoxValid);
}

TEST_F(OrientedBoxMap, ACutMapBlockFailsAndKeepsTheBox) {
  const OrientedBox box(VisVector_cl(3, 4, 5), VisVector_cl(7, 8, 9), kIdentity);
  BLFile* file = fs()->Open(u"box.bin", BLFM_WRITE);
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(OrientedBox(box).WriteToMap(file));
  BLFileSystem::Close(file);
  // 60 bytes hold the extents, centre and rotation in full and end before the corners.
  Put("cut.bin", Get("box.bin").substr(0, 60));

  OrientedBox kept = UnitBox(VisVector_cl(1, 2, 3));
  file = fs()->Open(u"cut.bin", BLFM_READ);
  ASSERT_NE(file, nullptr);
  EXPECT_FALSE(kept.ReadFromMap(file));
  BLFileSystem::Close(file);
  // The cut file does contain the centre (7, 8, 9), so a reader that filled the box as it went
  // would fail here. The box may change only once the whole block has been read.
  EXPECT_EQ(kept.mCentre, VisVector_cl(1, 2, 3));
  EXPECT_TRUE(kept.mWorldBoxValid);
  EXPECT_FALSE(kept.ReadFromMap(nullptr));
  EXPECT_FALSE(kept.WriteToMap(nullptr));
}

}  // namespace
