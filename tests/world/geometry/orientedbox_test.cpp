// The oriented box: containment, distance, the separating-axis overlap test
// against point sampling, the top face, the enclosing-box cache and both
// stored forms.
#include "world/geometry/orientedbox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "baselib/filesystem/blfile.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/math/vismath.h"
#include "tests/baselib/fsfixture.h"

namespace {

const VisMatrix3x3_cl kIdentity;

OrientedBox UnitBox(const VisVector_cl& centre = VisVector_cl()) {
  return OrientedBox(VisVector_cl(1, 1, 1), centre, kIdentity);
}

TEST(OrientedBox, ContainsAllowsATenThousandthOutsideAFace) {
  struct Case {
    VisVector_cl point;
    int contains;
    int containsXY;
  };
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
  EXPECT_EQ(box.Contains(VisVector_cl(5, 14, 0)), 1);
  EXPECT_EQ(box.Contains(VisVector_cl(14, 5, 0)), 0);
}

TEST(OrientedBox, DistanceVectorPointsFromTheNearestPointOfTheBox) {
  const OrientedBox box = UnitBox();
  EXPECT_TRUE(box.GetDistanceVector(VisVector_cl(3, 0, 0)).IsEqual(VisVector_cl(2, 0, 0), 1e-6f));
  EXPECT_TRUE(box.GetDistanceVector(VisVector_cl(0.5f, 0.5f, 0.5f)).IsZero());
  EXPECT_TRUE(box.GetDistanceVector(VisVector_cl(-3, 4, 0)).IsEqual(VisVector_cl(-2, 3, 0), 1e-6f));
  const OrientedBox turned(VisVector_cl(1, 1, 1), VisVector_cl(), VisMath_cl::EulerToMatrix(90, 0, 0));
  EXPECT_TRUE(turned.GetDistanceVector(VisVector_cl(0, 5, 0)).IsEqual(VisVector_cl(0, 4, 0), 1e-5f));
}

TEST(OrientedBox, TouchingBoxesOverlapAndSeparatedOnesDoNot) {
  const OrientedBox a = UnitBox();
  EXPECT_TRUE(a.Intersects(UnitBox(VisVector_cl(2.0f, 0, 0))));
  EXPECT_FALSE(a.Intersects(UnitBox(VisVector_cl(2.001f, 0, 0))));
  EXPECT_TRUE(a.Intersects(UnitBox(VisVector_cl(1.5f, 1.5f, 1.5f))));
  // Turned by 45 degrees about Z its corner reaches sqrt(2) along x.
  const OrientedBox diamond(VisVector_cl(1, 1, 1), VisVector_cl(2.4f, 0, 0), VisMath_cl::EulerToMatrix(45, 0, 0));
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
  a.mRadius = 0.4f;
  b.mRadius = 0.4f;
  EXPECT_FALSE(a.Intersects(b));
}

// A small generator of its own, so that the boxes are the same on every run.
struct Lcg {
  uint32_t state;
  float Next(float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / 16777216.0f;
  }
};

OrientedBox RandomBox(Lcg& rng) {
  const VisVector_cl extents(rng.Next(0.2f, 3), rng.Next(0.2f, 3), rng.Next(0.2f, 3));
  const VisVector_cl centre(rng.Next(-4, 4), rng.Next(-4, 4), rng.Next(-4, 4));
  return OrientedBox(extents, centre,
                     VisMath_cl::EulerToMatrix(rng.Next(0, 360), rng.Next(-90, 90), rng.Next(0, 360)));
}

// True when a grid point of one box (corners, edges, faces and inside)
// lies in the other.
bool SampledCommonPoint(const OrientedBox& a, const OrientedBox& b) {
  const int n = 10;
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

TEST(OrientedBox, TopFaceIsAcrossTheAxisPointingMostNearlyUp) {
  struct Case {
    const char* name;
    VisMatrix3x3_cl rotation;
    float threshold;
    int face;
    float area;
  };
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
  EXPECT_EQ(box.GetTopFace(0.5f), 2);
}

TEST(OrientedBox, EnclosingBoxIsStaleAfterASetterUntilUpdated) {
  OrientedBox box = UnitBox();
  EXPECT_TRUE(box.mWorldBoxValid);
  EXPECT_TRUE(box.mWorldBoxMin.IsEqual(VisVector_cl(-1, -1, -1), 1e-6f));
  box.SetCentre(VisVector_cl(10, 0, 0));
  EXPECT_FALSE(box.mWorldBoxValid);
  EXPECT_TRUE(box.mWorldBoxMin.IsEqual(VisVector_cl(-1, -1, -1), 1e-6f));
  box.UpdateWorldBox();
  EXPECT_TRUE(box.mWorldBoxValid);
  EXPECT_TRUE(box.mWorldBoxMin.IsEqual(VisVector_cl(9, -1, -1), 1e-6f));
  EXPECT_TRUE(box.mWorldBoxMax.IsEqual(VisVector_cl(11, 1, 1), 1e-6f));

  box.SetExtents(VisVector_cl(3, 4, 12));
  EXPECT_FALSE(box.mWorldBoxValid);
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
  ASSERT_EQ(bytes.size(), 88u);
  float first;
  std::memcpy(&first, bytes.data(), 4);
  EXPECT_EQ(first, 3.0f);
  float radius;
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
  Put("cut.bin", Get("box.bin").substr(0, 60));

  OrientedBox kept = UnitBox(VisVector_cl(1, 2, 3));
  file = fs()->Open(u"cut.bin", BLFM_READ);
  ASSERT_NE(file, nullptr);
  EXPECT_FALSE(kept.ReadFromMap(file));
  BLFileSystem::Close(file);
  EXPECT_EQ(kept.mCentre, VisVector_cl(1, 2, 3));
  EXPECT_TRUE(kept.mWorldBoxValid);
  EXPECT_FALSE(kept.ReadFromMap(nullptr));
  EXPECT_FALSE(kept.WriteToMap(nullptr));
}

}  // namespace
