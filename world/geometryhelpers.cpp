/*
 * Scales the game's random integers to a float, builds rotation matrices into the caller's object
 * and measures vectors, keeping no state of its own.
 */
#include "world/geometryhelpers.h"

#include <cmath>

#include "baselib/core/gamerandom.h"
#include "engine/math/vismath.h"

float RandomFloat() { return float(GameRand()) * 0.000030518509f; }

VisMatrix3x3_cl& RotationMatrixZ(float radians, VisMatrix3x3_cl& out) {
  const float c = std::cos(radians), s = std::sin(radians);
  out = VisMatrix3x3_cl(c, -s, 0.0f, s, c, 0.0f, 0.0f, 0.0f, 1.0f);
  return out;
}

// 90 degrees become about 1.5708 radians, which turns the x axis onto +y.
VisMatrix3x3_cl& RotationMatrixZDegrees(float degrees, VisMatrix3x3_cl& out) {
  return RotationMatrixZ(degrees * 0.017453292f, out);
}

void EulerAnglesToMatrix(float angle1, float angle2, float angle3, VisMatrix3x3_cl& out) {
  out = VisMath_cl::EulerToMatrix(angle1, angle2, angle3);
}

float GetVectorLength(const VisVector_cl& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
