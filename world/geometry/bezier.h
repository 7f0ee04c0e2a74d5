#pragma once
// A Bezier curve of degree 2, 3 or 4 in world coordinates, the piece the
// route finder builds vehicle paths of: control points, their first
// differences for the derivative, and the length in the ground plane.
// A plain value type; other degrees give a curve without points.
#include <xmmintrin.h>

#include <cmath>
#include <cstdint>

#include "engine/math/visvector.h"

class Archive;

class Bezier {
 public:
  // Each sets the degree, clears every point and difference, stores the
  // control points and computes the differences and the length.
  void InitQuadratic(const VisVector_cl& p0, const VisVector_cl& p1, const VisVector_cl& p2);
  void InitCubic(const VisVector_cl& p0, const VisVector_cl& p1, const VisVector_cl& p2, const VisVector_cl& p3);
  void InitQuartic(const VisVector_cl& p0, const VisVector_cl& p1, const VisVector_cl& p2, const VisVector_cl& p3,
                   const VisVector_cl& p4);

  // Bernstein form of the degree; (0, 0, 0) for a degree other than 2 to 4.
  // Inline, as the derivative: the route finder's sweeps ask for them at
  // every step.
  VisVector_cl GetPoint(float t) const;
  // Its x and y as GetPoint gives them, z 0.
  VisVector_cl GetPointXY(float t) const;
  // GetPointXY's x and y at count parameters, four at a time.
  void GetPointsXY(const float* t, int count, float* x, float* y) const;
  VisVector_cl GetDerivative(float t) const;
  // The XY length from 0 to t (ten-point Gauss-Legendre).
  float GetLength(float t) const;
  // The same rule for a curve of the degree whose first differences have
  // these x and y (four of each); 0 for a degree other than 2 to 4.
  static float LengthXY(int degree, const float* dx, const float* dy, float t);
  // The parameter at which the length from 0 reaches s (bisection, 0.2 units
  // close, at most 16 evaluations).
  float GetParameterAtLength(float s) const;
  // That bisection for a curve of the full length over the lengths
  // lengthAt(level, k, t) gives, the levels from 0 and t = (2k + 1) / 2^(level + 1):
  // the one place its steps are written, for the callers that keep lengths
  // between searches. Every t is a dyadic fraction of at most 17 bits, so
  // stepping half the interval either way gives the interval's midpoint exactly.
  static constexpr int kBisectionLevels = 16;
  template <class LengthAt>
  static float BisectForLength(float s, float full, LengthAt&& lengthAt) {
    return BisectForLength(s, full, lengthAt, [](float, int) {});
  }
  // The same, handing each level's length and outcome to stepped(length,
  // side): side 1 went on above it, -1 below it, 0 answered there.
  template <class LengthAt, class Stepped>
  static float BisectForLength(float s, float full, LengthAt&& lengthAt, Stepped&& stepped) {
    if (s <= 0.0f) return 0.0f;
    if (s >= full) return 1.0f;
    float t = 0.5f, half = 0.25f;
    uint32_t k = 0;
    for (int level = 0; level < kBisectionLevels; ++level) {
      const float length = lengthAt(level, k, t);
      if (std::fabs(length - s) < 0.2f) {
        stepped(length, 0);
        return t;
      }
      const bool above = length < s;
      stepped(length, above ? 1 : -1);
      t = above ? t + half : t - half;
      k = 2 * k + (above ? 1u : 0u);
      half *= 0.5f;
    }
    return t;
  }

  // The degree as one byte, then degree + 1 compact positions (none for a
  // negative degree).
  bool Write(Archive& archive) const;
  // The form Write writes. A degree other than -1 and 0 to 4, or a stream
  // that ends early, fails with a log line and leaves the curve unchanged.
  bool Read(Archive& archive);

  // Equal degrees and equal first degree + 1 control points.
  bool operator==(const Bezier& other) const;
  bool operator!=(const Bezier& other) const { return !(*this == other); }

  // Logs the degree and the control points.
  void Dump() const;

  int8_t mDegree = 0;
  VisVector_cl mPoints[5];
  VisVector_cl mDeltas[4];
  float mLength = 0.0f;

 private:
  void Clear(int degree);
  // The differences of the first degree + 1 points.
  void ComputeDeltas();
  // The number of control points the degree uses (0 for a negative one).
  int PointCount() const { return mDegree < 0 ? 0 : mDegree + 1; }
};

namespace bezier_lanes {

inline __m128 Mul(__m128 a, __m128 b) { return _mm_mul_ps(a, b); }
inline __m128 Add(__m128 a, __m128 b) { return _mm_add_ps(a, b); }
inline __m128 All(float v) { return _mm_set1_ps(v); }

// A point's x, y, z (and its w, which stays out of the answer) in the four
// lanes, each lane taking the steps the vector arithmetic takes.
inline __m128 Lanes(const VisVector_cl& v) { return _mm_loadu_ps(&v.x); }

inline VisVector_cl Vector(__m128 lanes) {
  alignas(16) float v[4];
  _mm_store_ps(v, lanes);
  return VisVector_cl(v[0], v[1], v[2]);
}

inline VisVector_cl VectorXY(__m128 lanes) {
  alignas(16) float v[4];
  _mm_store_ps(v, lanes);
  return VisVector_cl(v[0], v[1], 0.0f);
}

// The control points weighted by the Bernstein factors of the degree at t
// and summed from the first.
inline bool Bernstein(const VisVector_cl* p, int degree, float t, __m128& out) {
  const float s = 1.0f - t;
  switch (degree) {
    case 2:
      out = Add(Add(Mul(Lanes(p[0]), All(s * s)), Mul(Lanes(p[1]), All(2.0f * s * t))), Mul(Lanes(p[2]), All(t * t)));
      return true;
    case 3:
      out = Add(Add(Add(Mul(Lanes(p[0]), All(s * s * s)), Mul(Lanes(p[1]), All(3.0f * s * s * t))),
                    Mul(Lanes(p[2]), All(3.0f * s * t * t))),
                Mul(Lanes(p[3]), All(t * t * t)));
      return true;
    case 4:
      out = Add(Add(Add(Add(Mul(Lanes(p[0]), All(s * s * s * s)), Mul(Lanes(p[1]), All(4.0f * s * s * s * t))),
                        Mul(Lanes(p[2]), All(6.0f * s * s * t * t))),
                    Mul(Lanes(p[3]), All(4.0f * s * t * t * t))),
                Mul(Lanes(p[4]), All(t * t * t * t)));
      return true;
    default: return false;
  }
}

// The first differences weighted by the Bernstein factors of one degree
// less at t, times the degree; (0, 0, 0) for a degree other than 2 to 4.
inline VisVector_cl Derivative(const VisVector_cl* d, int degree, float t) {
  const float s = 1.0f - t;
  switch (degree) {
    case 2: return Vector(Mul(Add(Mul(Lanes(d[0]), All(s)), Mul(Lanes(d[1]), All(t))), All(2.0f)));
    case 3:
      return Vector(Mul(Add(Add(Mul(Lanes(d[0]), All(s * s)), Mul(Lanes(d[1]), All(2.0f * t * s))),
                            Mul(Lanes(d[2]), All(t * t))),
                        All(3.0f)));
    case 4:
      return Vector(Mul(Add(Add(Add(Mul(Lanes(d[0]), All(s * s * s)), Mul(Lanes(d[1]), All(3.0f * s * s * t))),
                                Mul(Lanes(d[2]), All(3.0f * s * t * t))),
                            Mul(Lanes(d[3]), All(t * t * t))),
                        All(4.0f)));
    default: return VisVector_cl();
  }
}

}  // namespace bezier_lanes

inline VisVector_cl Bezier::GetPoint(float t) const {
  __m128 point;
  return bezier_lanes::Bernstein(mPoints, mDegree, t, point) ? bezier_lanes::Vector(point) : VisVector_cl();
}

inline VisVector_cl Bezier::GetPointXY(float t) const {
  __m128 point;
  return bezier_lanes::Bernstein(mPoints, mDegree, t, point) ? bezier_lanes::VectorXY(point) : VisVector_cl();
}

inline VisVector_cl Bezier::GetDerivative(float t) const { return bezier_lanes::Derivative(mDeltas, mDegree, t); }
