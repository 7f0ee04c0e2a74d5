#include "router/arclengthmemo.h"

#include <cmath>
#include <cstring>

namespace {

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
  return slot;
}

float ArcLengthMemo::GetParameterAtLength(const Bezier& curve, float s) {
  // The ends answer at once: no slot is taken for them.
  if (s <= 0.0f) return 0.0f;
  if (s >= curve.mLength) return 1.0f;
  Slot& slot = SlotFor(curve);
  return Bezier::BisectForLength(s, curve.mLength, [this, &slot](int i, uint32_t k, float t) {
    Slot::Level& level = slot.levels[i];
    const uint32_t way = k & (kWays - 1);
    if (level.parameters[way] == t) return level.lengths[way];
    const float length = Bezier::LengthXY(slot.degree, slot.dx, slot.dy, t);
    ++mEvaluations;
    level.parameters[way] = t;
    level.lengths[way] = length;
    return length;
  });
}
