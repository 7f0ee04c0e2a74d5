#pragma once
// A curve's arc-length bisection (Bezier::GetParameterAtLength) that keeps
// the lengths it worked out for the last two curves asked about: a unit
// following a path asks for nearby lengths of the same curve several times
// a step, and those bisections pass through the same parameters. Each
// parameter a bisection tries belongs to one level of it only: at level i
// it is (2k + 1) / 2^(i + 1), so every level keeps a few parameters with
// their lengths in the places k picks, and a look-up is one comparison.
// Beside them each slot keeps its last answers, each with a range of
// lengths shown, in float arithmetic, to take every step of the bisection
// as the question did: a length asked again within a range (the follower's
// look-ahead asks at nearly the same lengths a few steps later) is answered
// without the walk. The answers are exactly the curve's: the same lengths by
// the same rule, compared in the same order. A plain cache: never saved; a
// changed curve starts its slot afresh.
#include <cstdint>

#include "world/geometry/bezier.h"

class ArcLengthMemo {
 public:
  // Bezier::GetParameterAtLength's most evaluations, and the lengths kept per level.
  static constexpr int kLevels = Bezier::kBisectionLevels;
  static constexpr int kWays = 16;
  // The answers kept with their ranges per slot (a multiple of four).
  static constexpr int kAnswers = 32;

  // As curve.GetParameterAtLength(s).
  float GetParameterAtLength(const Bezier& curve, float s);
  // The same, with the curve's point at that parameter and the angle of its
  // derivative there (VectorToAngle), kept with the answer for a curve of
  // the same control points.
  float GetPoseAtLength(const Bezier& curve, float s, VisVector_cl& point, float& along);
  // The lengths worked out so far (those found kept are not counted).
  int64_t GetEvaluations() const { return mEvaluations; }
  // The questions answered from a kept answer's range.
  int64_t GetRangeAnswers() const { return mRangeAnswers; }

 private:
  struct Slot {
    bool used = false;
    int degree = 0;
    float dx[4] = {};
    float dy[4] = {};
    float full = 0.0f;
    uint32_t lastUse = 0;
    // Per level the kept parameters (-1 for none) with their lengths, each
    // in the way its k modulo kWays names.
    struct Level {
      float parameters[kWays];
      float lengths[kWays];
    };
    Level levels[kLevels];
    // The kept answers: every length in [low, high] has the parameter; an
    // empty range (low above high) answers nothing.
    alignas(16) float low[kAnswers];
    alignas(16) float high[kAnswers];
    float parameters[kAnswers];
    int nextAnswer = 0;
    // The control points the kept poses are of, and the poses.
    VisVector_cl points[5];
    bool posed[kAnswers] = {};
    VisVector_cl answerPoints[kAnswers];
    float alongs[kAnswers] = {};
  };
  Slot& SlotFor(const Bezier& curve);
  // The parameter for s inside the curve's length and the answer kept with
  // it (-1 for none).
  float Parameter(Slot& slot, const Bezier& curve, float s, int& answer);

  Slot mSlots[2];
  uint32_t mUses = 0;
  int64_t mEvaluations = 0;
  int64_t mRangeAnswers = 0;
};
