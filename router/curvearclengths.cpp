#include "router/curvearclengths.h"

#include <cmath>

float CurveArcLengths::GetParameterAtLength(float s) {
  // The steps of Bezier::GetParameterAtLength, one by one.
  if (s <= 0.0f) return 0.0f;
  if (s >= mCurve.mLength) return 1.0f;
  float lo = 0.0f, hi = 1.0f, t = 0.5f;
  for (int i = 0; i < kLevels; ++i) {
    float length;
    if (i < mKnown && mParameters[i] == t) {
      length = mLengths[i];
    } else {
      length = mCurve.GetLength(t);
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
