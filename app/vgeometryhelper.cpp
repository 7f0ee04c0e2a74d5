/*
 * Converts between world points, screen positions and viewing rays, and rounds sizes up to powers
 * of two.
 */
#include "app/vgeometryhelper.h"

#include <climits>
#include <cmath>

#include "engine/math/vismatrix3x3.h"

int VGeometryHelper::NextPowerOfTwo(int n) {
  // The second test keeps the doubling from overflowing: 5 gives 8, and anything above 2^30 gives
  // 2^30.
  int p = 1;
  while (p < n && p <= INT_MAX / 2) p *= 2;
  return p;
}

bool VGeometryHelper::ProjectToScreen(const VisVector_cl& point, const VisVector_cl& cameraPosition,
                                      const VisMatrix3x3_cl& rot, float fovXDegrees, float fovYDegrees, float& x,
                                      float& y) {
  const VisVector_cl d = point - cameraPosition;
  const float depth = rot.GetColumn(0).Dot(d);
  const float u = rot.GetColumn(1).Dot(d);
  const float v = rot.GetColumn(2).Dot(d);
  // Tested before the divisions below, which need a positive depth.
  if (depth < 0.001f) return false;
  const float halfX = fovXDegrees * 3.14159265f / 360.0f;
  const float halfY = fovYDegrees * 3.14159265f / 360.0f;
  // Column 1 points left, hence the minus: with a field of 90 degrees, depth 10 and u = 5, x is
  // 0.25.
  x = 0.5f - 0.5f * u / (depth * std::tan(halfX));
  y = 0.5f - 0.5f * v / (depth * std::tan(halfY));
  return x >= 0.0f && x <= 1.0f && y >= 0.0f && y <= 1.0f;
}

void VGeometryHelper::GetViewRayDirection(VisVector_cl& direction, const VisMatrix3x3_cl& rot, float fovXDegrees,
                                          float fovYDegrees, float offsetX, float offsetY) {
  const float a = std::tan(fovXDegrees * 3.14159265f / 360.0f) * offsetX;
  const float b = std::tan(fovYDegrees * 3.14159265f / 360.0f) * offsetY;
  // Reverses the projection; the length does not matter until Normalize.
  direction = rot.GetColumn(0) - rot.GetColumn(1) * a - rot.GetColumn(2) * b;
  direction.Normalize();
}
