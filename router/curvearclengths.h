#pragma once
// The arc lengths of one curve for a sweep that walks it by length: the
// curve's own answers (Bezier::GetLength, Bezier::GetParameterAtLength),
// worked out by the curve's rule on the ground-plane components of its
// differences, kept apart once (Bezier::LengthXY), with
// the lengths its bisection asked for kept per bisection level, so that the
// steps of one walk, whose bisections agree on their first levels, work each
// length out once. The answers are exactly the curve's: the same operations
// in the same order.
#include "world/geometry/bezier.h"

class CurveArcLengths {
 public:
  explicit CurveArcLengths(const Bezier& curve);

  // As Bezier::GetLength.
  float GetLength(float t) const;
  // As Bezier::GetParameterAtLength.
  float GetParameterAtLength(float s);
  // That bisection's levels before stop only: true with its answer when it
  // ends there; else false with the parameter it tries at level stop, the
  // answer lying less than ProbeSpread(stop) from it. The lengths worked
  // out are kept as GetParameterAtLength keeps them.
  bool ProbeParameterAtLength(float s, int stop, float& t);
  static float ProbeSpread(int stop);

 private:
  static constexpr int kLevels = Bezier::kBisectionLevels;

  // The length at a level's parameter, kept.
  float LengthAt(int level, float t);

  float mFullLength = 0.0f;
  int mDegree = 0;
  float mDx[4] = {};
  float mDy[4] = {};
  // The parameter and length asked for at each level of the last bisection;
  // the first mKnown levels are valid.
  float mParameters[kLevels] = {};
  float mLengths[kLevels] = {};
  int mKnown = 0;
};
