#pragma once
// The plane geometry the ground movement actions share: distances and
// headings on x-y, and the upright rotation of a heading.
#include <cmath>

#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"

namespace groundmath {

constexpr float kPi = 3.14159265f;

// The angle wrapped into (-pi, pi].
inline float Wrap(float a) {
  while (a > kPi) a -= 2.0f * kPi;
  while (a <= -kPi) a += 2.0f * kPi;
  return a;
}

inline float DistXY(const VisVector_cl& a, const VisVector_cl& b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

// Upright, its x axis along the heading (radians).
inline VisMatrix3x3_cl RotationOf(float heading) {
  VisMatrix3x3_cl r;
  const float c = std::cos(heading), s = std::sin(heading);
  r.SetColumn(0, VisVector_cl(c, s, 0.0f));
  r.SetColumn(1, VisVector_cl(-s, c, 0.0f));
  r.SetColumn(2, VisVector_cl(0.0f, 0.0f, 1.0f));
  return r;
}

}  // namespace groundmath
