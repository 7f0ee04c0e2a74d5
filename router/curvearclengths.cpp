#include "router/curvearclengths.h"

#include <cmath>

namespace {

// The curve's ten-point Gauss-Legendre rule.
constexpr float kAbscissae[5] = {0.14887434f, 0.4333954f, 0.67940956f, 0.86506337f, 0.9739065f};
constexpr float kWeights[5] = {0.29552424f, 0.26926672f, 0.21908636f, 0.14945135f, 0.06667134f};

}  // namespace

CurveArcLengths::CurveArcLengths(const Bezier& curve) : mFullLength(curve.mLength), mDegree(curve.mDegree) {
  for (int i = 0; i < 4; ++i) {
    mDx[i] = curve.mDeltas[i].x;
    mDy[i] = curve.mDeltas[i].y;
  }
}

namespace {

// The XY speed at t of a curve of each degree, as its derivative gives it.
inline float Speed2(const float* dx, const float* dy, float t) {
  const float s = 1.0f - t;
  const float x = (dx[0] * s + dx[1] * t) * 2.0f;
  const float y = (dy[0] * s + dy[1] * t) * 2.0f;
  return std::sqrt(x * x + y * y);
}

inline float Speed3(const float* dx, const float* dy, float t) {
  const float s = 1.0f - t;
  const float c0 = s * s, c1 = 2.0f * t * s, c2 = t * t;
  const float x = (dx[0] * c0 + dx[1] * c1 + dx[2] * c2) * 3.0f;
  const float y = (dy[0] * c0 + dy[1] * c1 + dy[2] * c2) * 3.0f;
  return std::sqrt(x * x + y * y);
}

inline float Speed4(const float* dx, const float* dy, float t) {
  const float s = 1.0f - t;
  const float c0 = s * s * s, c1 = 3.0f * s * s * t, c2 = 3.0f * s * t * t, c3 = t * t * t;
  const float x = (dx[0] * c0 + dx[1] * c1 + dx[2] * c2 + dx[3] * c3) * 4.0f;
  const float y = (dy[0] * c0 + dy[1] * c1 + dy[2] * c2 + dy[3] * c3) * 4.0f;
  return std::sqrt(x * x + y * y);
}

}  // namespace

float CurveArcLengths::GetLength(float t) const {
  const float h = t * 0.5f;
  float sum = 0.0f;
  // The rule's sum, the degree's speed written out in each loop; no
  // derivative (another degree) gives no length.
  switch (mDegree) {
    case 2:
      for (int i = 0; i < 5; ++i) {
        const float x = h * kAbscissae[i];
        sum += kWeights[i] * (Speed2(mDx, mDy, h + x) + Speed2(mDx, mDy, h - x));
      }
      break;
    case 3:
      for (int i = 0; i < 5; ++i) {
        const float x = h * kAbscissae[i];
        sum += kWeights[i] * (Speed3(mDx, mDy, h + x) + Speed3(mDx, mDy, h - x));
      }
      break;
    case 4:
      for (int i = 0; i < 5; ++i) {
        const float x = h * kAbscissae[i];
        sum += kWeights[i] * (Speed4(mDx, mDy, h + x) + Speed4(mDx, mDy, h - x));
      }
      break;
    default: break;
  }
  return sum * h;
}

float CurveArcLengths::GetParameterAtLength(float s) {
  // The steps of Bezier::GetParameterAtLength, one by one.
  if (s <= 0.0f) return 0.0f;
  if (s >= mFullLength) return 1.0f;
  float lo = 0.0f, hi = 1.0f, t = 0.5f;
  for (int i = 0; i < kLevels; ++i) {
    float length;
    if (i < mKnown && mParameters[i] == t) {
      length = mLengths[i];
    } else {
      length = GetLength(t);
      mParameters[i] = t;
      mLengths[i] = length;
      mKnown = i + 1;
    }
    if (std::fabs(length - s) < 0.2f) return t;
    if (length < s)
      lo = t;
    else
      hi = t;
    t = (lo + hi) * 0.5f;
  }
  return t;
}
