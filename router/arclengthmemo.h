#pragma once
// A curve's arc-length bisection (Bezier::GetParameterAtLength) that keeps
// the lengths it worked out for the last two curves asked about: a unit
// following a path asks for nearby lengths of the same curve several times
// a step, and those bisections pass through the same parameters. Each
// parameter a bisection tries belongs to one level of it only: at level i
// it is (2k + 1) / 2^(i + 1), so every level keeps a few parameters with
// their lengths in the places k picks, and a look-up is one comparison.
// The answers are exactly the curve's: the same lengths by the same rule,
// compared in the same order. A plain cache: never saved; a changed curve
// starts its slot afresh.
#include <cstdint>

#include "world/geometry/bezier.h"

class ArcLengthMemo {
 public:
  // Bezier::GetParameterAtLength's most evaluations, and the lengths kept per level.
  static constexpr int kLevels = Bezier::kBisectionLevels;
  static constexpr int kWays = 16;

  // As curve.GetParameterAtLength(s).
  float GetParameterAtLength(const Bezier& curve, float s);
  // The lengths worked out so far (those found kept are not counted).
  int64_t GetEvaluations() const { return mEvaluations; }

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
  };
  Slot& SlotFor(const Bezier& curve);

  Slot mSlots[2];
  uint32_t mUses = 0;
  int64_t mEvaluations = 0;
};
