/*
 * Gives scripts scalar math, text conversion, distances and small vector and matrix operations as
 * static functions that keep nothing between calls. Most scalar functions pass straight to the
 * standard library, while rand draws from the game's shared generator. The vector and matrix
 * functions return their results through the arguments, overwriting the caller's values. Those
 * that take a matrix pointer need room for nine floats and do nothing when it is null.
 */
#include "Scripting/scriptmath.h"

#include <cmath>
#include <cstdlib>

#include "baselib/core/gamerandom.h"
#include "engine/math/vismath.h"
#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"

namespace ScriptApi {

float Math::sqrt(float f) { return std::sqrt(f); }
// A negative number has no root: 0, not the integer of a NaN.
int Math::sqrti(int i) { return i <= 0 ? 0 : static_cast<int>(std::sqrt(static_cast<double>(i))); }
float Math::sqr(float f) { return f * f; }

float Math::VectorLen(float x, float y, float z) {
  // The squares are summed in a wider type than float: a component of 1e20 squares to 1e40, beyond
  // a float's range, yet the root fits again.
  const long double sum =
      static_cast<long double>(x) * x + static_cast<long double>(y) * y + static_cast<long double>(z) * z;
  return static_cast<float>(std::sqrt(sum));
}

void Math::NormalizeVector(float& x, float& y, float& z) {
  VisVector_cl v(x, y, z);
  v.Normalize();
  x = v.x;
  y = v.y;
  z = v.z;
}

int Math::rand() { return GameRand(); }
int Math::abs(int i) { return std::abs(i); }
float Math::acos(float f) { return std::acos(f); }
float Math::asin(float f) { return std::asin(f); }
// With a second argument of 1 this equals the plain arc tangent, so the result lies between -pi/2
// and pi/2.
float Math::atan(float f) { return std::atan2(f, 1.0f); }
float Math::atan2(float f, float g) { return std::atan2(f, g); }
float Math::cos(float f) { return std::cos(f); }
float Math::cosh(float f) { return std::cosh(f); }
float Math::exp(float f) { return std::exp(f); }
float Math::fabs(float f) { return std::fabs(f); }
// The remainder takes the sign of f: fmod(-5, 3) is -2, not 1.
float Math::fmod(float f, float g) { return std::fmod(f, g); }
float Math::log(float f) { return std::log(f); }
float Math::log10(float f) { return std::log10(f); }
float Math::pow(float f, float g) { return std::pow(f, g); }
float Math::sin(float f) { return std::sin(f); }
float Math::sinh(float f) { return std::sinh(f); }
float Math::tan(float f) { return std::tan(f); }
float Math::tanh(float f) { return std::tanh(f); }
float Math::atof(const char* s) { return s != nullptr ? static_cast<float>(std::atof(s)) : 0.0f; }
int Math::atoi(const char* s) { return s != nullptr ? std::atoi(s) : 0; }
float Math::ceil(float f) { return std::ceil(f); }
float Math::floor(float f) { return std::floor(f); }

// The squared distance, which spares the root when only comparing: (0, 0) to (3, 4) gives 25,
// where dist gives 5.
float Math::dist2(float x0, float y0, float x1, float y1) {
  const long double dx = static_cast<long double>(x1) - x0, dy = static_cast<long double>(y1) - y0;
  return static_cast<float>(dx * dx + dy * dy);
}

float Math::dist(float x0, float y0, float x1, float y1) {
  const long double dx = static_cast<long double>(x1) - x0, dy = static_cast<long double>(y1) - y0;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

float Math::dist2(float x0, float y0, float z0, float x1, float y1, float z1) {
  const long double dx = static_cast<long double>(x1) - x0, dy = static_cast<long double>(y1) - y0,
                    dz = static_cast<long double>(z1) - z0;
  return static_cast<float>(dx * dx + dy * dy + dz * dz);
}

float Math::dist(float x0, float y0, float z0, float x1, float y1, float z1) {
  const long double dx = static_cast<long double>(x1) - x0, dy = static_cast<long double>(y1) - y0,
                    dz = static_cast<long double>(z1) - z0;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

void Math::RotateVector(float& vectorx_, float& vectory_, float& vectorz_, const float* matrix3x3_) {
  if (matrix3x3_ == nullptr) return;
  const float* m = matrix3x3_;
  // The inputs are copied first because each output line overwrites a component that the next
  // lines still need. Example: rows (0, -1, 0), (1, 0, 0), (0, 0, 1) turn (1, 0, 0) into (0, 1,
  // 0).
  const float x = vectorx_, y = vectory_, z = vectorz_;
  vectorx_ = m[0] * x + m[1] * y + m[2] * z;
  vectory_ = m[3] * x + m[4] * y + m[5] * z;
  vectorz_ = m[6] * x + m[7] * y + m[8] * z;
}

// cx, cy and cz carry the second operand in and the product out: (1, 0, 0) with (0, 1, 0) in them
// leaves (0, 0, 1).
void Math::CrossProduct(float x, float y, float z, float& cx, float& cy, float& cz) {
  const float ox = cx, oy = cy, oz = cz;
  cx = y * oz - z * oy;
  cy = z * ox - x * oz;
  cz = x * oy - y * ox;
}

void Math::EulerToMatrix(float yaw, float pitch, float roll, float* matrix3x3_) {
  if (matrix3x3_ == nullptr) return;
  const VisMatrix3x3_cl m = VisMath_cl::EulerToMatrix(yaw, pitch, roll);
  for (int i = 0; i < 9; ++i) matrix3x3_[i] = m.m[i];
}

// The product, with mat1_ as the left factor, replaces mat1_. Both inputs are copied beforehand,
// so the two pointers may name the same array.
void Math::MultiplyMatrices(float* mat1_, const float* mat2_) {
  if (mat1_ == nullptr || mat2_ == nullptr) return;
  VisMatrix3x3_cl a, b;
  for (int i = 0; i < 9; ++i) {
    a.m[i] = mat1_[i];
    b.m[i] = mat2_[i];
  }
  const VisMatrix3x3_cl product = a * b;
  for (int i = 0; i < 9; ++i) mat1_[i] = product.m[i];
}

}  // namespace ScriptApi
