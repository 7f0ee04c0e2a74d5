// The quaternion helpers: the conversions both ways on the engine's Euler
// rotations (every branch of the matrix conversion), and the interpolation
// that negates the end for the shorter way.
#include "world/quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/vismath.h"
#include "engine/math/vismatrix3x3.h"

namespace {

TEST(Quaternion, MatricesAndQuaternionsConvertBothWays) {
  const float angles[][3] = {{0, 0, 0},     {90, 0, 0},    {180, 0, 0},  {0, 180, 0},
                             {0, 0, 180},   {30, 40, 50},  {-120, 10, 170}, {179, -89, 3}};
  for (const auto& a : angles) {
    const VisMatrix3x3_cl m = VisMath_cl::EulerToMatrix(a[0], a[1], a[2]);
    const Quaternion q = MatrixToQuaternion(m);
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
    const VisMatrix3x3_cl back = QuaternionToMatrix(q);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(back.m[i], m.m[i], 1e-4f) << a[0] << " " << a[1] << " " << a[2];
  }
  // The identity is (0, 0, 0, 1).
  const Quaternion identity = MatrixToQuaternion(VisMatrix3x3_cl());
  EXPECT_FLOAT_EQ(identity.w, 1.0f);
  EXPECT_FLOAT_EQ(identity.z, 0.0f);
}

TEST(Quaternion, SlerpTakesTheShorterWayAndIsLinearWhenClose) {
  const Quaternion from{0, 0, 0, 1};
  Quaternion to{0, 0, -std::sqrt(0.5f), -std::sqrt(0.5f)};  // 90 degrees, the long way round
  const Quaternion half = Quaternion::Slerp(from, to, 0.5f);
  EXPECT_GT(to.w, 0.0f);  // the caller's end was negated
  EXPECT_NEAR(half.w, std::cos(float(M_PI) / 8.0f), 1e-5f);
  EXPECT_NEAR(half.z, std::sin(float(M_PI) / 8.0f), 1e-5f);
  Quaternion close{0, 0, 0.001f, 0.9999995f};
  const Quaternion mid = Quaternion::Slerp(from, close, 0.25f);
  EXPECT_NEAR(mid.z, 0.25f * 0.001f, 1e-7f);
  EXPECT_NEAR(mid.w, 0.75f + 0.25f * 0.9999995f, 1e-6f);
}

}  // namespace
