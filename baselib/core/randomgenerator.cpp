/*
 * Keeps a window of four state words: a step mixes them with the table into a new word, drops the
 * oldest and appends the new one. Random draws and hashing share this step and state, so a hash
 * depends on the seed and on the order of the data.
 */
#include "baselib/core/randomgenerator.h"

#include "platform/clock.h"

namespace {

// a, m1..m4, x1..x4. Stored hashes depend on these values: never change them.
constexpr uint32_t kDefaultTable[9] = {
    0x6C078965u, 0x9E3779B1u, 0x85EBCA77u, 0xC2B2AE3Du, 0x27D4EB2Fu,
    0x165667B1u, 0xD3A2646Cu, 0xFD7046C5u, 0xB55A4F09u,
};

}  // namespace

RandomGenerator::RandomGenerator(const uint32_t* table) : mTable(table != nullptr ? table : kDefaultTable) {}

const uint32_t* RandomGenerator::DefaultTable() { return kDefaultTable; }

void RandomGenerator::Seed(uint32_t value) {
  mState[0] = value;
  mState[1] = mState[2] = mState[3] = 0;
}

void RandomGenerator::SeedFromClock() { Seed(static_cast<uint32_t>(platform::ClockMilliseconds())); }

uint32_t RandomGenerator::Next() {
  const uint32_t* t = mTable;
  const uint32_t v = t[0] + (t[5] ^ mState[0]) * t[1] + (mState[1] ^ t[6]) * t[2] + (mState[2] ^ t[7]) * t[3] +
                     (t[8] ^ mState[3]) * t[4];
  mState[0] = mState[1];
  mState[1] = mState[2];
  mState[2] = mState[3];
  // Rotates left by one bit, so the top bit returns as bit 0: 0x80000001 becomes 3.
  mState[3] = (v << 1) | (v >> 31);
  return mState[3];
}

uint32_t RandomGenerator::Feed(uint32_t value) {
  mState[0] += value;
  return Next();
}

float RandomGenerator::NextFloat() {
  const float f = static_cast<float>(static_cast<double>(Next()) * (1.0 / 4294967296.0));
  // Values just below 2^32 would round up to 1 in single precision.
  return f < 1.0f ? f : 0x1.fffffep-1f;
}

uint32_t RandomGenerator::NextBelow(uint32_t n) {
  const uint32_t v = Next();
  return n != 0 ? v % n : 0;
}

bool RandomGenerator::Chance(float p) {
  if (p >= 1.0f) return true;
  // Drawn before p is tested, so a chance of 0 advances the sequence just like 0.25 does.
  const uint32_t v = Next();
  if (!(p > 0.0f)) return false;
  // For p = 0.25 the threshold is 1073741824, a quarter of the 32-bit range.
  const uint32_t threshold = static_cast<uint32_t>(p * 4294967296.0f);
  return v < threshold;
}

void RandomGenerator::Hash(const void* bytes, size_t length) {
  const unsigned char* p = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < length; ++i) Feed(p[i]);
}

void RandomGenerator::HashString(const char* text) {
  // Sign extension matters above 127: the byte 0xE9 is fed as 0xFFFFFFE9 here but as 0xE9 by Hash.
  for (; *text != 0; ++text) Feed(static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*text))));
}

void RandomGenerator::HashWString(const char16_t* text) {
  for (; *text != 0; ++text) Feed(static_cast<uint32_t>(*text));
}
