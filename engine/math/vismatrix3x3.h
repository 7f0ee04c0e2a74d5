#pragma once
// 3x3 matrix of the engine, stored row by row (m[0] m[1] m[2] / m[3] m[4] m[5] / m[6] m[7] m[8]).
// Column i holds the i-th local axis in world coordinates.

#include <cstring>

#include "engine/math/visvector.h"

class VisMatrix3x3_cl {
 public:
  float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

  VisMatrix3x3_cl() = default;
  VisMatrix3x3_cl(float a0, float a1, float a2, float a3, float a4, float a5, float a6, float a7,
                  float a8)
      : m{a0, a1, a2, a3, a4, a5, a6, a7, a8} {}

  void Identity() { *this = VisMatrix3x3_cl(); }
  void SetZero() { for (float& v : m) v = 0.0f; }
  float& operator()(int row, int col) { return m[row * 3 + col]; }
  float operator()(int row, int col) const { return m[row * 3 + col]; }

  VisVector_cl GetRow(int r) const { return {m[r * 3], m[r * 3 + 1], m[r * 3 + 2]}; }
  VisVector_cl GetColumn(int c) const { return {m[c], m[3 + c], m[6 + c]}; }
  void SetRow(int r, const VisVector_cl& v) { m[r * 3] = v.x; m[r * 3 + 1] = v.y; m[r * 3 + 2] = v.z; }
  void SetColumn(int c, const VisVector_cl& v) { m[c] = v.x; m[3 + c] = v.y; m[6 + c] = v.z; }

  // Written out row by row, each element summed in the same order.
  VisMatrix3x3_cl operator*(const VisMatrix3x3_cl& o) const {
    const float* a = m;
    const float* b = o.m;
    return {a[0] * b[0] + a[1] * b[3] + a[2] * b[6], a[0] * b[1] + a[1] * b[4] + a[2] * b[7],
            a[0] * b[2] + a[1] * b[5] + a[2] * b[8], a[3] * b[0] + a[4] * b[3] + a[5] * b[6],
            a[3] * b[1] + a[4] * b[4] + a[5] * b[7], a[3] * b[2] + a[4] * b[5] + a[5] * b[8],
            a[6] * b[0] + a[7] * b[3] + a[8] * b[6], a[6] * b[1] + a[7] * b[4] + a[8] * b[7],
            a[6] * b[2] + a[7] * b[5] + a[8] * b[8]};
  }
  // this := this x m.
  void Multiply(const VisMatrix3x3_cl& o) { *this = *this * o; }
  VisVector_cl operator*(const VisVector_cl& v) const {
    return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
            m[6] * v.x + m[7] * v.y + m[8] * v.z};
  }
  // Transpose times v (the inverse rotation for an orthonormal matrix).
  VisVector_cl TransposedMul(const VisVector_cl& v) const {
    return {m[0] * v.x + m[3] * v.y + m[6] * v.z, m[1] * v.x + m[4] * v.y + m[7] * v.z,
            m[2] * v.x + m[5] * v.y + m[8] * v.z};
  }
  VisMatrix3x3_cl GetTransposed() const {
    return {m[0], m[3], m[6], m[1], m[4], m[7], m[2], m[5], m[8]};
  }
  float GetDeterminant() const {
    return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
           m[2] * (m[3] * m[7] - m[4] * m[6]);
  }
  // Inverse; returns false (leaving the matrix unchanged) when it is singular.
  bool Invert();
  bool IsEqual(const VisMatrix3x3_cl& o, float eps) const;
  // Whether every element is the identity's, bit for bit (a negative zero is not).
  bool IsIdentityBits() const {
    static constexpr float kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    return std::memcmp(m, kIdentity, sizeof m) == 0;
  }
  bool operator==(const VisMatrix3x3_cl& o) const;
};
