#pragma once
// The arc lengths of one curve for a sweep that walks it by length: the
// curve's own answers (Bezier::GetLength, Bezier::GetParameterAtLength),
// with the lengths its bisection asked for kept per bisection level, so that
// the steps of one walk, whose bisections agree on their first levels, work
// each length out once. The answers are exactly the curve's.
#include "world/geometry/bezier.h"

class CurveArcLengths {
 public:
  explicit CurveArcLengths(const Bezier& curve) : mCurve(curve) {}

  float GetLength(float t) const { return mCurve.GetLength(t); }
  // As Bezier::GetParameterAtLength.
  float GetParameterAtLength(float s);

 private:
  static constexpr int kLevels = 16;
  const Bezier& mCurve;
  // The parameter and length asked for at each level of the last bisection;
  // the first mKnown levels are valid.
  float mParameters[kLevels] = {};
  float mLengths[kLevels] = {};
  int mKnown = 0;
};
