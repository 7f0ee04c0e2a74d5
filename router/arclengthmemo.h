#pragma once
// A curve's arc-length bisection (Bezier::GetParameterAtLength) that keeps
// the lengths it worked out for the last two curves asked about: a unit
// following a path asks for nearby lengths of the same curve several times
// a step, and those bisections pass through the same parameters. Each
// parameter a bisection tries appears at one place of it only, so the
// lengths are kept by parameter, in a small table per curve where a newer
// length takes the place of an older one. The answers are exactly the
// curve's: the same lengths by the same rule, compared in the same order.
// A plain cache: never saved; a changed curve starts its table afresh.
#include <cstdint>
#include <vector>

#include "world/geometry/bezier.h"

class ArcLengthMemo {
 public:
  // Lengths kept per curve.
  static constexpr int kEntries = 256;

  // As curve.GetParameterAtLength(s).
  float GetParameterAtLength(const Bezier& curve, float s);
  // The lengths worked out so far (those found in the table are not counted).
  int64_t GetEvaluations() const { return mEvaluations; }

 private:
  struct Slot {
    bool used = false;
    int degree = 0;
    float dx[4] = {};
    float dy[4] = {};
    float full = 0.0f;
    uint32_t lastUse = 0;
    // Parameter and length pairs by a hash of the parameter; parameter -1
    // where none is kept.
    struct Entry {
      float parameter;
      float length;
    };
    std::vector<Entry> entries;
  };
  Slot& SlotFor(const Bezier& curve);

  Slot mSlots[2];
  uint32_t mUses = 0;
  int64_t mEvaluations = 0;
};
