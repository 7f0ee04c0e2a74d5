#include "router/arclengthmemo.h"

#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

#include "baselib/core/geometry.h"

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

uint32_t Bits(float v) {
  uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

bool SameCurve(int degree, const float* dx, const float* dy, float full, const Bezier& curve) {
  if (degree != curve.mDegree || Bits(full) != Bits(curve.mLength)) return false;
  for (int i = 0; i < 4; ++i)
    if (Bits(dx[i]) != Bits(curve.mDeltas[i].x) || Bits(dy[i]) != Bits(curve.mDeltas[i].y)) return false;
  return true;
}

// Narrows [low, high] to lengths that take the bisection's step at `length`
// as the question took it (side as Bezier::BisectForLength hands it over;
// a step above the greatest length a question went above, or below the
// least it went below, is taken alike by every other such step too):
// went above, every s from the first float whose difference from `length`
// comes to 0.2 or more; below, every s up to the last such float; answered,
// the floats whose differences stay under 0.2. Float differences from a
// fixed length never shrink as s grows, so each bound, checked by the very
// difference the step takes, holds for every length beyond it. A bound the
// floats cannot give (NaN) empties the range.
void Narrow(float length, int side, float& low, float& high) {
  constexpr int kNudges = 4;
  bool shown = false;
  if (side > 0) {
    float bound = length + 0.2f;
    for (int i = 0; i < kNudges && !(shown = bound - length >= 0.2f); ++i) bound = std::nextafter(bound, kInfinity);
    low = std::max(low, bound);
  } else if (side < 0) {
    float bound = length - 0.2f;
    for (int i = 0; i < kNudges && !(shown = length - bound >= 0.2f); ++i) bound = std::nextafter(bound, -kInfinity);
    high = std::min(high, bound);
  } else {
    float above = length + 0.2f, below = length - 0.2f;
    bool up = false, down = false;
    for (int i = 0; i < kNudges && !(up = above - length < 0.2f); ++i) above = std::nextafter(above, -kInfinity);
    for (int i = 0; i < kNudges && !(down = length - below < 0.2f); ++i) below = std::nextafter(below, kInfinity);
    shown = up && down;
    low = std::max(low, below);
    high = std::min(high, above);
  }
  if (!shown) low = kInfinity, high = -kInfinity;
}

}  // namespace

ArcLengthMemo::Slot& ArcLengthMemo::SlotFor(const Bezier& curve) {
  ++mUses;
  for (Slot& slot : mSlots)
    if (slot.used && SameCurve(slot.degree, slot.dx, slot.dy, slot.full, curve)) {
      slot.lastUse = mUses;
      return slot;
    }
  Slot& slot = !mSlots[0].used || (mSlots[1].used && mSlots[0].lastUse <= mSlots[1].lastUse) ? mSlots[0] : mSlots[1];
  slot.used = true;
  slot.degree = curve.mDegree;
  for (int i = 0; i < 4; ++i) {
    slot.dx[i] = curve.mDeltas[i].x;
    slot.dy[i] = curve.mDeltas[i].y;
  }
  slot.full = curve.mLength;
  slot.lastUse = mUses;
  for (int level = 0; level < kLevels; ++level)
    for (float& parameter : slot.levels[level].parameters) parameter = -1.0f;
  std::fill(std::begin(slot.low), std::end(slot.low), kInfinity);
  std::fill(std::begin(slot.high), std::end(slot.high), -kInfinity);
  std::fill(std::begin(slot.posed), std::end(slot.posed), false);
  slot.nextAnswer = 0;
  return slot;
}

float ArcLengthMemo::GetParameterAtLength(const Bezier& curve, float s) {
  // The ends answer at once: no slot is taken for them.
  if (s <= 0.0f) return 0.0f;
  if (s >= curve.mLength) return 1.0f;
  int answer = -1;
  return Parameter(SlotFor(curve), curve, s, answer);
}

float ArcLengthMemo::GetPoseAtLength(const Bezier& curve, float s, VisVector_cl& point, float& along) {
  auto pose = [&curve, &point, &along](float t) {
    point = curve.GetPoint(t);
    along = VectorToAngle(curve.GetDerivative(t));
    return t;
  };
  if (s <= 0.0f) return pose(0.0f);
  if (s >= curve.mLength) return pose(1.0f);
  Slot& slot = SlotFor(curve);
  int answer = -1;
  const float t = Parameter(slot, curve, s, answer);
  if (answer < 0) return pose(t);
  // Bit for bit: the degree is the slot's already.
  const bool samePoints = std::memcmp(slot.points, curve.mPoints, sizeof slot.points) == 0;
  if (samePoints && slot.posed[answer]) {
    point = slot.answerPoints[answer];
    along = slot.alongs[answer];
    return t;
  }
  pose(t);
  if (!samePoints) {
    std::memcpy(slot.points, curve.mPoints, sizeof slot.points);
    std::fill(std::begin(slot.posed), std::end(slot.posed), false);
  }
  slot.posed[answer] = true;
  slot.answerPoints[answer] = point;
  slot.alongs[answer] = along;
  return t;
}

float ArcLengthMemo::Parameter(Slot& slot, const Bezier& curve, float s, int& answer) {
  answer = -1;
  // A NaN length is in no range.
  const __m128 q = _mm_set1_ps(s);
  for (int i = 0; i < kAnswers; i += 4) {
    const __m128 in = _mm_and_ps(_mm_cmple_ps(_mm_load_ps(slot.low + i), q), _mm_cmple_ps(q, _mm_load_ps(slot.high + i)));
    if (const int found = _mm_movemask_ps(in)) {
      ++mRangeAnswers;
      answer = i + __builtin_ctz(static_cast<unsigned>(found));
      return slot.parameters[answer];
    }
  }
  // The greatest length the walk went above and the least it went below,
  // and the one it answered at; a NaN length keeps no range.
  float above = -kInfinity, below = kInfinity, answered = 0.0f;
  bool went = false, wentBelow = false, answers = false, nan = false;
  const float t = Bezier::BisectForLength(
      s, curve.mLength,
      [this, &slot](int i, uint32_t k, float t) {
        Slot::Level& level = slot.levels[i];
        const uint32_t way = k & (kWays - 1);
        if (level.parameters[way] == t) return level.lengths[way];
        const float length = Bezier::LengthXY(slot.degree, slot.dx, slot.dy, t);
        ++mEvaluations;
        level.parameters[way] = t;
        level.lengths[way] = length;
        return length;
      },
      [&](float length, int side) {
        nan |= std::isnan(length);
        if (side > 0) {
          above = went ? std::max(above, length) : length;
          went = true;
        } else if (side < 0) {
          below = wentBelow ? std::min(below, length) : length;
          wentBelow = true;
        } else {
          answered = length;
          answers = true;
        }
      });
  float low = -kInfinity, high = kInfinity;
  if (went) Narrow(above, 1, low, high);
  if (wentBelow) Narrow(below, -1, low, high);
  if (answers) Narrow(answered, 0, low, high);
  if (!nan && low <= high) {
    const int at = slot.nextAnswer;
    slot.low[at] = low;
    slot.high[at] = high;
    slot.parameters[at] = t;
    slot.posed[at] = false;
    slot.nextAnswer = (at + 1) % kAnswers;
    answer = at;
  }
  return t;
}
