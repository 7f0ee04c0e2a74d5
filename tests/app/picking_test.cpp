/*
 * Tests picking on three levels: plain geometry on hand-made points, ground heights and view
 * traces against a loaded town, and picks that ask a PickingServices table for the camera, the
 * floor and the surfaces. That table is shared state: a test fills in callbacks, installs them
 * with SetPickingServices, picks at a screen position and finally installs an empty table again.
 * The last test depends on this, as it expects that no camera can be asked.
 */
#include "app/picking.h"

#include "app/pickingservices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/app/enginelayerfixture.h"

namespace {

TEST(PickingGeometryTest, Rounding) {
  // Halves go up, not away from zero: -0.5 gives 0, where std::round would give -1.
  EXPECT_EQ(RoundToInt(-0.5f), 0);
  EXPECT_EQ(RoundToInt(2.5f), 3);
  EXPECT_EQ(RoundToInt(-2.6f), -3);
  EXPECT_FLOAT_EQ(FloorF(-1.5f), -2.0f);
}

TEST(PickingGeometryTest, DistancesAndClosestPoints) {
  const VisVector_cl a(0, 0, 0), b(10, 0, 20);
  VisVector_cl out;
  // The place along the segment is found in x-y alone and z follows from it. For (5, 3, 0) that is
  // 50 / 100 = 0.5, hence (5, 0, 10); a projection in three dimensions would give 50 / 500 = 0.1
  // and (1, 0, 2). Places beyond an end are clamped to that end.
  SegmentClosestPoint(out, a, b, VisVector_cl(15, 3, 0));
  EXPECT_EQ(out, b);
  SegmentClosestPoint(out, a, b, VisVector_cl(-1, 3, 0));
  EXPECT_EQ(out, a);
  SegmentClosestPoint(out, a, b, VisVector_cl(5, 3, 0));
  EXPECT_EQ(out, VisVector_cl(5, 0, 10));
  // A segment of no length has no direction to project on; its one point is the answer.
  SegmentClosestPoint(out, a, a, VisVector_cl(5, 3, 0));
  EXPECT_EQ(out, a);

  EXPECT_FLOAT_EQ(PointLineDistance(VisVector_cl(5, 0, 4), VisVector_cl(0, 0, 0), VisVector_cl(1, 0, 0)), 4.0f);
  EXPECT_FLOAT_EQ(PointSegmentDistanceXY(VisVector_cl(5, -3, 9), a, b), 3.0f);
  // 1000000 stands for "not beside the segment". The ends themselves count as outside, so x = 10
  // and x = 0 both give it, and so does a segment of no length.
  EXPECT_FLOAT_EQ(PointSegmentDistanceXY(VisVector_cl(10, 3, 0), a, b), 1000000.0f);
  EXPECT_FLOAT_EQ(PointSegmentDistanceXY(VisVector_cl(0, 3, 0), a, b), 1000000.0f);
  EXPECT_FLOAT_EQ(PointSegmentDistanceXY(VisVector_cl(0, 3, 0), a, a), 1000000.0f);
}

TEST(PickingGeometryTest, TrianglesAndPlanes) {
  const VisVector_cl a(0, 0, 0), b(10, 0, 0), c(0, 10, 0);
  EXPECT_TRUE(PointInTriangleXY(a, b, c, VisVector_cl(2, 2, 0)));
  EXPECT_TRUE(PointInTriangleXY(a, b, c, VisVector_cl(5, 0, 0)));  // on an edge
  EXPECT_FALSE(PointInTriangleXY(a, b, c, VisVector_cl(8, 8, 0)));
  EXPECT_FALSE(PointInTriangleXY(a, c, b, VisVector_cl(2, 2, 0)));  // clockwise

  VisVector_cl out;
  VisVector_cl plane(0, 0, 2);
  // The normal counts by its direction only, and w is a distance along it: the plane lies at z =
  // 10, although 2z - 10 = 0 would put it at 5. The line runs on past its second point, which is
  // at z = 1.
  plane.w = -10.0f;
  EXPECT_TRUE(IntersectLinePlane(VisVector_cl(3, 4, 0), VisVector_cl(3, 4, 1), plane, out));
  EXPECT_TRUE(out.IsEqual(VisVector_cl(3, 4, 10), 1e-5f));
  EXPECT_FALSE(IntersectLinePlane(VisVector_cl(0, 0, 0), VisVector_cl(5, 0, 0), plane, out));
}

// Twice the signed area of a triangle in x-y.
float Area2(const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& c) {
  // Positive for counter-clockwise corners: (0, 0), (10, 0), (0, 10) gives 10 * 10 - 0 = 100;
  // swapping two corners turns the sign.
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

TEST(PickingGeometryTest, OutlinesAreCutIntoCounterClockwiseTriangles) {
  const std::vector<VisVector_cl> square = {VisVector_cl(0, 0, 0), VisVector_cl(10, 0, 0), VisVector_cl(10, 10, 0),
                                            VisVector_cl(0, 10, 0)};
  growarray<VisVector_cl> triangles;
  // The flag tells whether the outline runs counter-clockwise. An outline of n corners gives n - 2
  // triangles, so the square fills 2 * 3 = 6 points.
  EXPECT_TRUE(Triangulate(square, true, triangles));
  EXPECT_EQ(triangles.GetCount(), 6);

  const std::vector<VisVector_cl> clockwise(square.rbegin(), square.rend());
  growarray<VisVector_cl> cw;
  EXPECT_TRUE(Triangulate(clockwise, false, cw));
  ASSERT_EQ(cw.GetCount(), 6);
  // The outline went in clockwise, yet the triangles must come out counter-clockwise, the only
  // order PointInTriangleXY accepts.
  for (int t = 0; t < 2; ++t) EXPECT_GT(Area2(cw[t * 3], cw[t * 3 + 1], cw[t * 3 + 2]), 0.0f);

  // An L shape: four triangles covering its area of 300.
  const std::vector<VisVector_cl> ell = {VisVector_cl(0, 0, 0),   VisVector_cl(20, 0, 0), VisVector_cl(20, 10, 0),
                                         VisVector_cl(10, 10, 0), VisVector_cl(10, 20, 0), VisVector_cl(0, 20, 0)};
  growarray<VisVector_cl> parts;
  EXPECT_TRUE(Triangulate(ell, true, parts));
  ASSERT_EQ(parts.GetCount(), 12);
  float area = 0.0f;
  for (int t = 0; t < 4; ++t) {
    const float a2 = Area2(parts[t * 3], parts[t * 3 + 1], parts[t * 3 + 2]);
    // With no negative area allowed, a flipped triangle cannot cancel out an overlap in the sum:
    // 20 * 10 + 10 * 10 = 300.
    EXPECT_GE(a2, 0.0f);
    area += a2 / 2.0f;
  }
  EXPECT_FLOAT_EQ(area, 300.0f);

  growarray<VisVector_cl> none;
  EXPECT_FALSE(Triangulate(std::vector<VisVector_cl>{VisVector_cl(0, 0, 0), VisVector_cl(1, 0, 0)}, true, none));
  EXPECT_EQ(none.GetCount(), 0);
}

TEST(PickingGeometryTest, ConesFollowTheirDirection) {
  array<VisVector_cl> cone;
  BuildCone(VisVector_cl(0, 0, -1), 10.0f, 10, cone);
  // Each of the 10 segments takes two triangles, six points. Within a segment, point 0 is on the
  // rim, point 1 is the centre of the base and point 4 the apex; the rim's radius is a fifth of
  // the height.
  ASSERT_EQ(cone.GetSize(), 60);
  // Straight down keeps the points along +z: the apex is up.
  EXPECT_EQ(cone[4], VisVector_cl(0, 0, 10));
  EXPECT_EQ(cone[1], VisVector_cl(0, 0, 0));
  EXPECT_NEAR(cone[0].GetLength(), 2.0f, 1e-5f);
  BuildCone(VisVector_cl(1, 0, 0), 10.0f, 4, cone);
  ASSERT_EQ(cone.GetSize(), 24);
  EXPECT_TRUE(cone[4].IsEqual(VisVector_cl(10, 0, 0), 1e-5f));
  for (int i = 0; i < 24; i += 6) EXPECT_NEAR(cone[i].x, 0.0f, 1e-5f);  // the base lies across the axis
}

TEST(PickingGeometryTest, ScreenRaysThroughTheCamera) {
  VisVector_cl end;
  // An unturned camera looks along +x with +y to its left, and the middle pixel of 640x480 gives
  // the view direction itself. The ray is 32000 long at the screen's edge too, not just in the
  // middle.
  ScreenRayEnd(VisVector_cl(0, 0, 0), VisMatrix3x3_cl(), 1.0f, 640, 480, 320, 240, end);
  EXPECT_TRUE(end.IsEqual(VisVector_cl(32000, 0, 0), 0.01f));
  ScreenRayEnd(VisVector_cl(0, 0, 0), VisMatrix3x3_cl(), 1.0f, 640, 480, 0, 240, end);
  EXPECT_GT(end.y, 0.0f);  // the left edge lies to the left
  EXPECT_NEAR(end.GetLength(), 32000.0f, 0.1f);

  // A camera 1000 up looking down at 45 degrees.
  const float s = std::sqrt(0.5f);
  VisMatrix3x3_cl down;
  down.SetColumn(0, VisVector_cl(s, 0, -s));
  down.SetColumn(1, VisVector_cl(0, 1, 0));
  down.SetColumn(2, VisVector_cl(s, 0, s));
  VisVector_cl hit;
  // At 45 degrees the ray moves as far along x as it drops, so from 1000 up it meets height 0 at x
  // = 1000.
  EXPECT_TRUE(ScreenRayToHeight(VisVector_cl(0, 0, 1000), down, 1.0f, 640, 480, 320, 240, 0.0f, hit));
  EXPECT_TRUE(hit.IsEqual(VisVector_cl(1000, 0, 0), 0.05f));
  EXPECT_TRUE(ScreenRayToHeight(VisVector_cl(0, 0, 1000), down, 1.0f, 640, 480, 320, 240, 2000.0f, hit));
  EXPECT_TRUE(hit.IsEqual(VisVector_cl(-1000, 0, 2000), 0.05f));  // behind the camera too
  // A level view stays at height 1000 and never meets height 0, so there is no point to return.
  EXPECT_FALSE(ScreenRayToHeight(VisVector_cl(0, 0, 1000), VisMatrix3x3_cl(), 1.0f, 640, 480, 320, 240, 0.0f, hit));
}

using PickingWorldTest = EngineLayerFixture;

TEST_F(PickingWorldTest, GroundHeightsAndViewTracesAgainstTheTown) {
  EXPECT_FLOAT_EQ(GroundHeightAt(0, 0), 0.0f);  // no world yet
  LoadTown();
  EXPECT_FLOAT_EQ(GroundHeightAt(0, 0), 0.0f);
  EXPECT_FLOAT_EQ(GroundHeightAt(300, 300), 100.0f);
  // Only x and y pick the ground: the point's own z of -50 lies below the surface at 100 and does
  // not hide it.
  EXPECT_FLOAT_EQ(GroundHeightAtPoint(VisVector_cl(399, 201, -50)), 100.0f);
  EXPECT_FLOAT_EQ(GroundHeightAt(5000, 5000), 0.0f);  // over empty space

  // Facing -x, towards the wall at x = -600: at the height of the crate's top (the box -350 ..
  // -250, z 0 .. 100) the view grazes the crate, whose faces count; just above it, the wall.
  Vision::Camera.SetPosition(VisVector_cl(-100, 0, 100));
  Vision::Camera.SetOrientation(180, 0, 0);
  VisVector_cl hit(1, 1, 1);
  TraceCameraView(hit);
  EXPECT_TRUE(hit.IsEqual(VisVector_cl(-250, 0, 100), 0.01f));
  Vision::Camera.SetPosition(VisVector_cl(-100, 0, 101));
  TraceCameraView(hit);
  EXPECT_TRUE(hit.IsEqual(VisVector_cl(-600, 0, 101), 0.01f));
  Vision::Camera.SetPosition(VisVector_cl(-100, 0, 100));
  Vision::Camera.SetOrientation(90, 0, 0);  // along +y: nothing within reach above the ground
  TraceCameraView(hit);
  // A miss writes the zero vector over the earlier hit at x = -600. The floor pick below differs:
  // it leaves its output alone.
  EXPECT_EQ(hit, VisVector_cl());
}

// The floor pick: the ray from (0, 0, 100) towards (10, 0, 0), or up and away, over the town.
TEST_F(PickingWorldTest, FloorPointsAreRaisedToNearbySurfacesAndAMissLeavesTheOutput) {
  LoadTown();
  PickingServices services;
  services.pickCamera = [](VisVector_cl& position, VisMatrix3x3_cl& rotation) {
    position = VisVector_cl(0, 0, 100);
    rotation = VisMath_cl::MatrixLookAt(position, VisVector_cl(10, 0, 0));
    return true;
  };
  SetPickingServices(services);
  VisVector_cl out;
  ASSERT_TRUE(PickFloorPoint(400, 300, out));
  EXPECT_TRUE(out.IsEqual(VisVector_cl(10, 0, 0), 0.01f)) << out.x << " " << out.y << " " << out.z;

  // Surfaces within reach: the highest one above the hit takes the point along the ray.
  services.surfaceHeights = [](float, float, float radius, float* heights, int maxCount) {
    EXPECT_FLOAT_EQ(radius, 20.0f);
    EXPECT_GE(maxCount, 3);
    heights[0] = -5.0f, heights[1] = 7.0f, heights[2] = 3.0f;
    return 3;
  };
  SetPickingServices(services);
  ASSERT_TRUE(PickFloorPoint(400, 300, out));
  // Of -5, 7 and 3 the highest above the hit at z = 0 is 7. The ray falls 100 over 10 in x, so at
  // z = 7 it has x = 10 * 93 / 100 = 9.3.
  EXPECT_TRUE(out.IsEqual(VisVector_cl(9.3f, 0, 7), 0.01f)) << out.x << " " << out.y << " " << out.z;

  services.pickCamera = [](VisVector_cl& position, VisMatrix3x3_cl& rotation) {
    position = VisVector_cl(0, 0, 100);
    rotation = VisMath_cl::MatrixLookAt(position, VisVector_cl(10, 0, 200));
    return true;
  };
  SetPickingServices(services);
  out = VisVector_cl(1, 2, 3);
  EXPECT_FALSE(PickFloorPoint(400, 300, out));
  EXPECT_EQ(out, VisVector_cl(1, 2, 3));
  SetPickingServices(PickingServices());
}

// The drawLine callback captures nothing, so it collects the line ends here, two for each line;
// clear the list before drawing.
std::vector<VisVector_cl> gLineEnds;

TEST(PickingServicesTest, CamerasFloorsAndLinesComeFromTheServices) {
  PickingServices services;
  // The game's camera at (0, 0, 100) looking at (10, 0, 0): the centre's ray goes through it.
  services.pickCamera = [](VisVector_cl& position, VisMatrix3x3_cl& rotation) {
    position = VisVector_cl(0, 0, 100);
    rotation = VisMath_cl::MatrixLookAt(position, VisVector_cl(10, 0, 0));
    return true;
  };
  services.floorHeight = [](const VisVector_cl&) { return 3.0f; };
  services.drawLine = [](float x1, float y1, float z1, float x2, float y2, float z2, int, int, int, float) {
    gLineEnds.push_back(VisVector_cl(x1, y1, z1));
    gLineEnds.push_back(VisVector_cl(x2, y2, z2));
    return 1;
  };
  SetPickingServices(services);
  VisVector_cl out;
  EXPECT_TRUE(PickPointAtHeight(400, 300, 50.0f, out));
  // Height 50 is half of the way down from 100 to 0, so x is half of 10.
  EXPECT_TRUE(out.IsEqual(VisVector_cl(5, 0, 50), 1e-3f)) << out.x << " " << out.y << " " << out.z;
  gLineEnds.clear();
  DrawGroundCircle(VisVector_cl(0, 0, 0), 10.0f, 4, 255, 0, 0, 1.0f);
  // Four segments with two ends each. The circle's centre is at z = 0, but each end takes its
  // height from floorHeight.
  ASSERT_EQ(gLineEnds.size(), 8u);
  for (const VisVector_cl& end : gLineEnds) EXPECT_FLOAT_EQ(end.z, 3.0f);
  EXPECT_TRUE(gLineEnds[0].IsEqual(VisVector_cl(10, 0, 3), 1e-4f));
  SetPickingServices(PickingServices());
}

TEST(PickingRayTest, WithoutACameraNoPoint) {
  // The pick ray is zero while no camera can be asked.
  VisVector_cl out(5, 5, 5);
  EXPECT_FALSE(PickPointAtHeight(100, 100, 0.0f, out));
}

}  // namespace
