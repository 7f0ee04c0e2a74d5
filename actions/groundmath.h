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

// The control points of the piece from t0 to t1 (0 <= t0 <= t1 <= 1) of a
// curve of the degree's control points (de Casteljau): the piece lies
// within them.
inline void CurvePiece(const VisVector_cl* points, int degree, float t0, float t1, VisVector_cl* piece) {
  // The part from 0 to t1, then its part from t0 / t1 on.
  auto split = [degree](const VisVector_cl* from, float u, VisVector_cl* left, VisVector_cl* right) {
    VisVector_cl w[5];
    for (int k = 0; k <= degree; ++k) w[k] = from[k];
    for (int r = 0; r <= degree; ++r) {
      if (left != nullptr) left[r] = w[0];
      if (right != nullptr) right[degree - r] = w[degree - r];
      for (int k = 0; k < degree - r; ++k) w[k] = w[k] + (w[k + 1] - w[k]) * u;
    }
  };
  VisVector_cl head[5];
  split(points, t1, head, nullptr);
  split(head, t1 > 0.0f ? t0 / t1 : 0.0f, nullptr, piece);
}

}  // namespace groundmath
