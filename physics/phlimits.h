#pragma once
// The range of values the simulation can hold: coordinates of positions and
// anchors, and the vectors of descriptions and saves. A value outside it is
// damage, refused where it enters.
#include <cmath>

#include "engine/math/vismatrix3x3.h"

constexpr float kPHMaxCoordinate = 1e6f;

inline bool PHInRange(float v) { return std::isfinite(v) && std::fabs(v) <= kPHMaxCoordinate; }

inline bool PHInRange(const VisVector_cl& v) { return PHInRange(v.x) && PHInRange(v.y) && PHInRange(v.z); }

// Rotations are checked for elements in the range only; the world makes a proper rotation of
// them (elements far beyond it overflow on the way).
inline bool PHInRange(const VisMatrix3x3_cl& m) {
  for (float v : m.m)
    if (!PHInRange(v)) return false;
  return true;
}
