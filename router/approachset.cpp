#include "router/approachset.h"

#include <cstring>

namespace {

uint32_t ApproachFloatBits(float value) {
  // -0 and 0 hash alike, as they compare alike.
  const float normal = value + 0.0f;
  uint32_t bits = 0;
  std::memcpy(&bits, &normal, sizeof(bits));
  return bits;
}

uint32_t ApproachMix(uint32_t hash, uint32_t value) {
  hash ^= value + 0x9e3779b9u + (hash << 6) + (hash >> 2);
  return hash;
}

}  // namespace

uint32_t ApproachSet::Hash(const ApproachKey& key) {
  uint32_t hash = static_cast<uint32_t>(key.obstacle) * 0x85ebca6bu;
  hash = ApproachMix(hash, static_cast<uint32_t>(key.corner));
  hash = ApproachMix(hash, ApproachFloatBits(key.band));
  hash = ApproachMix(hash, ApproachFloatBits(key.cellX));
  hash = ApproachMix(hash, ApproachFloatBits(key.cellY));
  hash ^= hash >> 16;
  hash *= 0x7feb352du;
  hash ^= hash >> 15;
  return hash;
}

bool ApproachSet::Same(const ApproachKey& a, const ApproachKey& b) {
  return a.obstacle == b.obstacle && a.corner == b.corner && a.band == b.band && a.cellX == b.cellX &&
         a.cellY == b.cellY;
}

size_t ApproachSet::Probe(const ApproachKey& key) const {
  const size_t mask = mSlots.size() - 1;
  size_t at = Hash(key) & mask;
  while (mUsed[at] != 0 && !Same(mSlots[at], key)) at = (at + 1) & mask;
  return at;
}

bool ApproachSet::Contains(const ApproachKey& key) const {
  if (mCount == 0) return false;
  return mUsed[Probe(key)] != 0;
}

bool ApproachSet::Insert(const ApproachKey& key) {
  // At most half full.
  if (2 * (mCount + 1) > static_cast<int>(mSlots.size())) Grow();
  const size_t at = Probe(key);
  if (mUsed[at] != 0) return false;
  mUsed[at] = 1;
  mSlots[at] = key;
  ++mCount;
  return true;
}

void ApproachSet::Grow() {
  std::vector<ApproachKey> slots;
  std::vector<uint8_t> used;
  slots.swap(mSlots);
  used.swap(mUsed);
  const size_t size = slots.empty() ? 64 : 2 * slots.size();
  mSlots.assign(size, ApproachKey());
  mUsed.assign(size, 0);
  for (size_t i = 0; i < slots.size(); ++i) {
    if (used[i] == 0) continue;
    const size_t at = Probe(slots[i]);
    mUsed[at] = 1;
    mSlots[at] = slots[i];
  }
}

void ApproachSet::Clear() {
  mSlots.clear();
  mUsed.clear();
  mCount = 0;
}
