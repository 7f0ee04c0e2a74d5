/*
 * Hashes and compares approach keys for the open hash set, folding the five key fields one after
 * another into 32 bits and then scrambling the result.
 */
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
  // The shifted copies of the running hash make order count, so swapping cellX and cellY normally
  // gives another hash.
  hash ^= value + 0x9e3779b9u + (hash << 6) + (hash >> 2);
  return hash;
}

}  // namespace

uint32_t ApproachKeyTraits::Hash(const ApproachKey& key) {
  uint32_t hash = static_cast<uint32_t>(key.obstacle) * 0x85ebca6bu;
  hash = ApproachMix(hash, static_cast<uint32_t>(key.corner));
  hash = ApproachMix(hash, ApproachFloatBits(key.band));
  hash = ApproachMix(hash, ApproachFloatBits(key.cellX));
  hash = ApproachMix(hash, ApproachFloatBits(key.cellY));
  // Brings high bits down, so the low bits depend on them too.
  hash ^= hash >> 16;
  hash *= 0x7feb352du;
  hash ^= hash >> 15;
  return hash;
}

bool ApproachKeyTraits::Same(const ApproachKey& a, const ApproachKey& b) {
  return a.obstacle == b.obstacle && a.corner == b.corner && a.band == b.band && a.cellX == b.cellX &&
         a.cellY == b.cellY;
}
