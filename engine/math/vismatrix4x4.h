#pragma once
// 4x4 matrix of the engine, stored row by row; a point p maps to M * (p, 1), the translation
// is the fourth column (m[3], m[7], m[11]).

#include "engine/math/vismatrix3x3.h"

class VisMatrix4x4_cl {
 public:
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  VisMatrix4x4_cl() = default;
  VisMatrix4x4_cl(const VisMatrix3x3_cl& rot, const VisVector_cl& pos) { Set(rot, pos); }

  void Identity() { *this = VisMatrix4x4_cl(); }
  void Set(const VisMatrix3x3_cl& rot, const VisVector_cl& pos) {
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) m[r * 4 + c] = rot.m[r * 3 + c];
      m[r * 4 + 3] = pos[r];
      m[12 + r] = 0.0f;
    }
    m[15] = 1.0f;
  }
  VisMatrix3x3_cl GetRotation() const {
    return {m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]};
  }
  VisVector_cl GetTranslation() const { return {m[3], m[7], m[11]}; }
  void SetTranslation(const VisVector_cl& p) { m[3] = p.x; m[7] = p.y; m[11] = p.z; }

  VisMatrix4x4_cl operator*(const VisMatrix4x4_cl& o) const {
    VisMatrix4x4_cl r;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        float s = 0.0f;
        for (int k = 0; k < 4; ++k) s += m[i * 4 + k] * o.m[k * 4 + j];
        r.m[i * 4 + j] = s;
      }
    return r;
  }
  VisVector_cl TransformPoint(const VisVector_cl& p) const {
    return {m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
            m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
  }
  VisVector_cl TransformDirection(const VisVector_cl& d) const {
    return {m[0] * d.x + m[1] * d.y + m[2] * d.z, m[4] * d.x + m[5] * d.y + m[6] * d.z,
            m[8] * d.x + m[9] * d.y + m[10] * d.z};
  }
  // General inverse; returns false (unchanged) when singular.
  bool Invert();
};
