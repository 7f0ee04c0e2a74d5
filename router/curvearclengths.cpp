#include "router/curvearclengths.h"

#include <cmath>

CurveArcLengths::CurveArcLengths(const Bezier& curve) : mFullLength(curve.mLength), mDegree(curve.mDegree) {
  for (int i = 0; i < 4; ++i) {
    mDx[i] = curve.mDeltas[i].x;
    mDy[i] = curve.mDeltas[i].y;
  }
}

float CurveArcLengths::GetLength(float t) const { return Bezier::LengthXY(mDegree, mDx, mDy, t); }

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
