/*
 * Provides the three-component vector arithmetic used by the matrix, box and angle code. Operators
 * that return a vector build a new one with w = 0, and comparisons, products and lengths ignore w.
 */
#pragma once
// Three-component vector of the engine (x, y, z; a fourth float w is kept 0).

#include <cmath>

class VisVector_cl {
 public:
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;

  VisVector_cl() = default;
  VisVector_cl(float fx, float fy, float fz) : x(fx), y(fy), z(fz) {}

  void Set(float fx, float fy, float fz) { x = fx; y = fy; z = fz; }
  void SetZero() { x = y = z = w = 0.0f; }
  bool IsZero() const { return x == 0.0f && y == 0.0f && z == 0.0f; }

  // Index 0 is x and 1 is y; every other index gives z, so w cannot be reached this way.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  VisVector_cl operator+(const VisVector_cl& o) const { return {x + o.x, y + o.y, z + o.z}; }
  VisVector_cl operator-(const VisVector_cl& o) const { return {x - o.x, y - o.y, z - o.z}; }
  VisVector_cl operator-() const { return {-x, -y, -z}; }
  VisVector_cl operator*(float f) const { return {x * f, y * f, z * f}; }
  VisVector_cl operator/(float f) const { return {x / f, y / f, z / f}; }
  VisVector_cl& operator+=(const VisVector_cl& o) { x += o.x; y += o.y; z += o.z; return *this; }
  VisVector_cl& operator-=(const VisVector_cl& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  VisVector_cl& operator*=(float f) { x *= f; y *= f; z *= f; return *this; }
  VisVector_cl& operator/=(float f) { x /= f; y /= f; z /= f; return *this; }
  // Exact comparison: 0 equals -0, and a vector holding a value that is no number is unequal even
  // to itself. IsEqual allows a tolerance.
  bool operator==(const VisVector_cl& o) const { return x == o.x && y == o.y && z == o.z; }
  bool operator!=(const VisVector_cl& o) const { return !(*this == o); }

  float Dot(const VisVector_cl& o) const { return x * o.x + y * o.y + z * o.z; }
  // Right-handed: X cross Y gives Z. Swapping the operands flips the sign of the result.
  VisVector_cl Cross(const VisVector_cl& o) const {
    return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
  }
  float GetLengthSqr() const { return x * x + y * y + z * z; }
  float GetLength() const { return std::sqrt(GetLengthSqr()); }
  // Scales to unit length and returns the old length; a vector shorter than 1e-6 stays unchanged.
  float Normalize() {
    float len = GetLength();
    // The limit avoids dividing by a length near zero; callers can compare the returned length
    // with 1e-6 to learn whether scaling took place.
    if (len >= 1e-6f) { x /= len; y /= len; z /= len; }
    return len;
  }
  // The unit vector; the zero vector when the length is below 1e-6.
  VisVector_cl GetNormalized() const {
    float len = GetLength();
    // A zero result lets callers detect a missing direction with IsZero, as MatrixLookAt does.
    if (len < 1e-6f) return {};
    return {x / len, y / len, z / len};
  }
  bool IsEqual(const VisVector_cl& o, float eps) const {
    // The tolerance applies to each axis separately and includes eps itself; it is not a distance.
    return std::fabs(x - o.x) <= eps && std::fabs(y - o.y) <= eps && std::fabs(z - o.z) <= eps;
  }
};

inline VisVector_cl operator*(float f, const VisVector_cl& v) { return v * f; }
