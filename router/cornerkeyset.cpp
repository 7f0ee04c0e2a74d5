#include "router/cornerkeyset.h"

#include <algorithm>

uint32_t CornerKeySet::Hash(const CornerKey& key) {
  uint32_t hash = static_cast<uint32_t>(key.obstacle) * 0x85ebca6bu;
  hash ^= static_cast<uint32_t>(key.corner) + 0x9e3779b9u + (hash << 6) + (hash >> 2);
  hash ^= static_cast<uint32_t>(key.house) + 0x9e3779b9u + (hash << 6) + (hash >> 2);
  hash ^= static_cast<uint32_t>(key.side) + 0x9e3779b9u + (hash << 6) + (hash >> 2);
  hash ^= hash >> 16;
  hash *= 0x7feb352du;
  hash ^= hash >> 15;
  return hash;
}

size_t CornerKeySet::Probe(const CornerKey& key) const {
  const size_t mask = mSlots.size() - 1;
  size_t at = Hash(key) & mask;
  while (mUsed[at] != 0 && !Same(mSlots[at], key)) at = (at + 1) & mask;
  return at;
}

bool CornerKeySet::Contains(const CornerKey& key) const {
  if (mCount == 0) return false;
  return mUsed[Probe(key)] != 0;
}

bool CornerKeySet::Insert(const CornerKey& key) {
  // At most half full.
  if (2 * (mCount + 1) > static_cast<int>(mSlots.size())) Grow();
  const size_t at = Probe(key);
  if (mUsed[at] != 0) return false;
  mUsed[at] = 1;
  mSlots[at] = key;
  ++mCount;
  return true;
}

void CornerKeySet::Grow() {
  std::vector<CornerKey> slots;
  std::vector<uint8_t> used;
  slots.swap(mSlots);
  used.swap(mUsed);
  const size_t size = slots.empty() ? 64 : 2 * slots.size();
  mSlots.assign(size, CornerKey());
  mUsed.assign(size, 0);
  for (size_t i = 0; i < slots.size(); ++i) {
    if (used[i] == 0) continue;
    const size_t at = Probe(slots[i]);
    mUsed[at] = 1;
    mSlots[at] = slots[i];
  }
}

void CornerKeySet::Clear() {
  mSlots.clear();
  mUsed.clear();
  mCount = 0;
}

void CornerKeySet::GetSorted(std::vector<CornerKey>& out) const {
  out.clear();
  for (size_t i = 0; i < mSlots.size(); ++i)
    if (mUsed[i] != 0) out.push_back(mSlots[i]);
  std::sort(out.begin(), out.end());
}
