#include "router/curvearclengths.h"

#include <cmath>

CurveArcLengths::CurveArcLengths(const Bezier& curve) : mFullLength(curve.mLength), mDegree(curve.mDegree) {
  for (int i = 0; i < 4; ++i) {
    mDx[i] = curve.mDeltas[i].x;
    mDy[i] = curve.mDeltas[i].y;
  }
}

float CurveArcLengths::GetLength(float t) const { return Bezier::LengthXY(mDegree, mDx, mDy, t); }

float CurveArcLengths::LengthAt(int level, float t) {
  if (level < mKnown && mParameters[level] == t) return mLengths[level];
  const float length = GetLength(t);
  mParameters[level] = t;
  mLengths[level] = length;
  mKnown = level + 1;
  return length;
}

float CurveArcLengths::GetParameterAtLength(float s) {
  return Bezier::BisectForLength(s, mFullLength, [this](int level, uint32_t, float t) { return LengthAt(level, t); });
}

bool CurveArcLengths::ProbeParameterAtLength(float s, int stop, float& t) {
  // Outside the open range (or not a number) the walk is short or not one
  // this can stop.
  if (!(s > 0.0f && s < mFullLength) || stop >= kLevels) {
    t = GetParameterAtLength(s);
    return true;
  }
  bool stopped = false;
  // At level stop the length asked for itself ends the walk at that level's
  // parameter; it is not kept.
  t = Bezier::BisectForLength(s, mFullLength, [&](int level, uint32_t, float at) {
    if (level < stop) return LengthAt(level, at);
    stopped = true;
    return s;
  });
  return !stopped;
}

float CurveArcLengths::ProbeSpread(int stop) {
  // From level stop on the steps halve from a quarter of 2^-stop: less
  // than twice that in all.
  return std::ldexp(0.5f, -stop);
}
