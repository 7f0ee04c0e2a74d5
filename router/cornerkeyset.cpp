/*
 * Mixes the four fields of a corner key into a 32-bit hash and lists the set's keys sorted, so
 * that a save does not depend on the order in which the hash table holds them.
 */
#include "router/cornerkeyset.h"

#include <algorithm>

uint32_t CornerKeyTraits::Hash(const CornerKey& key) {
  uint32_t hash = static_cast<uint32_t>(key.obstacle) * 0x85ebca6bu;
  hash ^= static_cast<uint32_t>(key.corner) + 0x9e3779b9u + (hash << 6) + (hash >> 2);
  hash ^= static_cast<uint32_t>(key.house) + 0x9e3779b9u + (hash << 6) + (hash >> 2);
  hash ^= static_cast<uint32_t>(key.side) + 0x9e3779b9u + (hash << 6) + (hash >> 2);
  hash ^= hash >> 16;
  hash *= 0x7feb352du;
  hash ^= hash >> 15;
  return hash;
}

void CornerKeySet::GetSorted(std::vector<CornerKey>& out) const {
  out.clear();
  ForEach([&out](const CornerKey& key) { out.push_back(key); });
  std::sort(out.begin(), out.end());
}
