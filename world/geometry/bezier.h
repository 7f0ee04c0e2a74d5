#pragma once
// A Bezier curve of degree 2, 3 or 4 in world coordinates, the piece the
// route finder builds vehicle paths of: control points, their first
// differences for the derivative, and the length in the ground plane.
// A plain value type; other degrees give a curve without points.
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
