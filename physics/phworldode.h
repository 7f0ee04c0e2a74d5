#pragma once
// The world's ODE side: the library headers and the conversions between the
// layer's single-precision values and ODE's. Included only by PHWorld's own
// sources.
#include <ode/ode.h>

#include <cmath>

#include "engine/math/vismatrix3x3.h"
#include "physics/phlimits.h"
#include "physics/phprimitives.h"
#include "physics/phworld.h"

struct PHWorld::FeedbackRecord {
  dJointFeedback feedback;
};

namespace phode {

inline bool Finite(float v) { return std::isfinite(v); }
inline bool Finite(const VisVector_cl& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool Finite(const VisMatrix3x3_cl& m) {
  for (float v : m.m)
    if (!std::isfinite(v)) return false;
  return true;
}

// A rotation ODE can hold: the matrix itself when it is orthonormal, else the
// rotation of its quaternion (identity for a matrix without one).
VisMatrix3x3_cl SafeRotation(const VisMatrix3x3_cl& m);

// The three rows of the matrix, each followed by 0.
inline void ToOde(const VisMatrix3x3_cl& m, dMatrix3 out) {
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) out[r * 4 + c] = static_cast<dReal>(m(r, c));
    out[r * 4 + 3] = 0;
  }
}

inline VisMatrix3x3_cl FromOde(const dReal* r) {
  return VisMatrix3x3_cl(static_cast<float>(r[0]), static_cast<float>(r[1]), static_cast<float>(r[2]),
                         static_cast<float>(r[4]), static_cast<float>(r[5]), static_cast<float>(r[6]),
                         static_cast<float>(r[8]), static_cast<float>(r[9]), static_cast<float>(r[10]));
}

inline VisVector_cl FromOde3(const dReal* v) {
  return VisVector_cl(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
}

// A position or velocity that ODE may be given: in range, else zero.
inline VisVector_cl SafeVector(const VisVector_cl& v) { return PHInRange(v) ? v : VisVector_cl(); }

}  // namespace phode
