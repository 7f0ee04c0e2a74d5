#pragma once
// VGeometryHelper: small calculations between the engine's coordinates and the
// rest of the system. One metre is 50 engine units. A camera rotation's
// columns are its axes: column 0 the viewing direction, columns 1 and 2 the
// screen axes (left and up).
#include "baselib/core/singleton.h"

class VisMatrix3x3_cl;
class VisVector_cl;

class VGeometryHelper : public Singleton<VGeometryHelper> {
 public:
  static constexpr float kUnitsPerMetre = 50.0f;

  static float MetresToUnits(float metres) { return metres * 50.0f; }
  static float UnitsToMetres(float units) { return units * 0.02f; }
  // The smallest power of two that is at least n (1 for n of 1 or less).
  static int NextPowerOfTwo(int n);

  // Screen position of a world point, 0 to 1 across the screen (x from the
  // left, y from the top). False when the point lies behind the camera (x
  // and y untouched) or outside the screen (x and y still written).
  static bool ProjectToScreen(const VisVector_cl& point, const VisVector_cl& cameraPosition,
                              const VisMatrix3x3_cl& cameraRotation, float fovXDegrees, float fovYDegrees,
                              float& x, float& y);
  // The unit direction of the viewing ray through a screen point given as
  // offsets from the screen centre, -1 (left, top) to 1 (right, bottom): the
  // ray's point projects to x = 0.5 + 0.5 * offset x, y = 0.5 + 0.5 * offset y.
  static void GetViewRayDirection(VisVector_cl& direction, const VisMatrix3x3_cl& cameraRotation,
                                  float fovXDegrees, float fovYDegrees, float offsetX, float offsetY);
};
