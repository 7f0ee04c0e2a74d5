/*
 * Checks the conversion between metres and engine units, the rounding up to powers of two, and the
 * mapping between world points and screen positions. Screen positions run from 0 to 1 across the
 * view, from the left and from the top, while view rays take offsets from the centre that run from
 * -1 to 1. The last test sends rays through the projection, so the two directions of the mapping
 * must keep the same axes and signs.
 */
#include "app/vgeometryhelper.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/vismath.h"

namespace {

TEST(VGeometryHelperTest, UnitsAndPowersOfTwo) {
  EXPECT_FLOAT_EQ(VGeometryHelper::MetresToUnits(2.0f), 100.0f);
  EXPECT_FLOAT_EQ(VGeometryHelper::UnitsToMetres(100.0f), 2.0f);
  EXPECT_FLOAT_EQ(VGeometryHelper::UnitsToMetres(1.0f), 0.02f);
  // Pairs of input and result. Zero and negative input give 1, and an exact power stays as it is:
  // 513 goes up to 1024, and 1024 remains 1024.
  const int cases[][2] = {{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 4}, {513, 1024}, {1024, 1024}};
  for (const auto& c : cases) EXPECT_EQ(VGeometryHelper::NextPowerOfTwo(c[0]), c[1]) << c[0];
  // The next power above this value, 2^31, doesn't fit a signed int. The result just has to stay
  // positive.
  EXPECT_GT(VGeometryHelper::NextPowerOfTwo(0x7fffffff), 0);
}

TEST(VGeometryHelperTest, ProjectionOfPointsAroundTheCamera) {
  const VisVector_cl camera(100, 50, 10);
  const VisMatrix3x3_cl rot = VisMath_cl::EulerToMatrix(0, 0, 0);  // looking along +x, left +y, up +z
  float x = -1, y = -1;
  // The point lies 500 units straight ahead of the camera, so it falls on the centre of the
  // screen.
  EXPECT_TRUE(VGeometryHelper::ProjectToScreen(VisVector_cl(600, 50, 10), camera, rot, 90, 60, x, y));
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_FLOAT_EQ(y, 0.5f);
  // Behind the camera: false, outputs untouched.
  x = y = 7;
  EXPECT_FALSE(VGeometryHelper::ProjectToScreen(VisVector_cl(-600, 50, 10), camera, rot, 90, 60, x, y));
  EXPECT_EQ(x, 7.0f);
  EXPECT_EQ(y, 7.0f);
  // Exactly at the edges of the horizontal field of view.
  const float half = std::tan(90.0f * 3.14159265f / 360.0f);
  const float depth = 200.0f;
  // Half of 90 degrees has the tangent 1, so at depth 200 the edge is 200 units to the side. +y is
  // left, which gives x = 0; the mirrored point below gives x = 1.
  EXPECT_TRUE(VGeometryHelper::ProjectToScreen(VisVector_cl(300, 50 + depth * half, 10), camera, rot, 90, 60, x, y));
  EXPECT_FLOAT_EQ(x, 0.0f);
  EXPECT_TRUE(VGeometryHelper::ProjectToScreen(VisVector_cl(300, 50 - depth * half, 10), camera, rot, 90, 60, x, y));
  EXPECT_FLOAT_EQ(x, 1.0f);
  // Beyond the edge: written, but false.
  EXPECT_FALSE(VGeometryHelper::ProjectToScreen(VisVector_cl(300, 50, 10 + depth), camera, rot, 90, 60, x, y));
  // At depth 200 the upper edge of a 60 degree view is about 115 units up. A point 200 units up
  // gives y = 0.5 - 0.5 * 200 / 115, about -0.37.
  EXPECT_LT(y, 0.0f);
}

TEST(VGeometryHelperTest, ViewRaysInvertTheProjection) {
  const VisMatrix3x3_cl rot = VisMath_cl::EulerToMatrix(30, -20, 0);
  VisVector_cl d;
  VGeometryHelper::GetViewRayDirection(d, rot, 90, 60, 0, 0);
  // Without an offset the ray is the first column of the rotation, the camera's forward axis.
  EXPECT_TRUE(d.IsEqual(rot.GetColumn(0), 1e-6f));
  const VisVector_cl camera(0, 0, 0);
  for (const float offsetX : {-0.8f, 0.0f, 0.5f}) {
    for (const float offsetY : {-0.3f, 0.9f}) {
      VGeometryHelper::GetViewRayDirection(d, rot, 90, 60, offsetX, offsetY);
      EXPECT_NEAR(d.GetLength(), 1.0f, 1e-5f);
      float x = 0, y = 0;
      // The ray starts at the camera, so the distance of 500 cancels out in the projection and any
      // positive length would do.
      EXPECT_TRUE(VGeometryHelper::ProjectToScreen(camera + d * 500.0f, camera, rot, 90, 60, x, y));
      // An offset of -0.8 must come back as 0.5 - 0.4 = 0.1, and 0.5 as 0.75.
      EXPECT_NEAR(x, 0.5f + 0.5f * offsetX, 1e-4f);
      EXPECT_NEAR(y, 0.5f + 0.5f * offsetY, 1e-4f);
    }
  }
  VisMatrix3x3_cl zero;
  zero.SetZero();
  VGeometryHelper::GetViewRayDirection(d, zero, 90, 60, 0.5f, 0.5f);
  // A zero matrix gives a ray without length. It must come out as zero, not as the NaN that a
  // division by its length would produce.
  EXPECT_TRUE(d.IsZero());
}

}  // namespace
