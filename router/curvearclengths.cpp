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
  return Bezier::BisectForLength(s, mFullLength, [this](int level, uint32_t, float t) {
    if (level < mKnown && mParameters[level] == t) return mLengths[level];
    const float length = GetLength(t);
    mParameters[level] = t;
    mLengths[level] = length;
    mKnown = level + 1;
    return length;
  });
}
