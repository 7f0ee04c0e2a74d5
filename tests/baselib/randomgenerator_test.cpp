#include "baselib/core/randomgenerator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "baselib/core/gamerandom.h"

namespace {

uint32_t Rotl1(uint32_t v) { return (v << 1) | (v >> 31); }

TEST(RandomGenerator, OneStepMixesTheStateWithTheTable) {
  const uint32_t table[9] = {7, 3, 5, 11, 13, 0x10, 0x20, 0x40, 0x80};
  RandomGenerator g(table);
  g.SetState(0, 1);
  g.SetState(1, 2);
  g.SetState(2, 3);
  g.SetState(3, 4);
  const uint32_t v = 7 + (0x10u ^ 1) * 3 + (2u ^ 0x20) * 5 + (3u ^ 0x40) * 11 + (0x80u ^ 4) * 13;
  EXPECT_EQ(g.Next(), Rotl1(v));
  EXPECT_EQ(g.GetState(0), 2u);
  EXPECT_EQ(g.GetState(1), 3u);
  EXPECT_EQ(g.GetState(2), 4u);
  EXPECT_EQ(g.GetState(3), Rotl1(v));
  // Arithmetic wraps modulo 2^32 and the rotation carries the top bit round.
  const uint32_t wide[9] = {0x80000000u, 1, 0, 0, 0, 0, 0, 0, 0};
  RandomGenerator w(wide);
  EXPECT_EQ(w.Next(), 1u);
}

TEST(RandomGenerator, DefaultTableValuesArePinned) {
  // Stored hashes depend on these values: a change here breaks saved data.
  RandomGenerator g;
  g.Seed(0);
  const std::vector<uint32_t> first = {g.Next(), g.Next(), g.Next()};
  RandomGenerator h;
  h.Seed(0);
  EXPECT_EQ((std::vector<uint32_t>{h.Next(), h.Next(), h.Next()}), first);
  EXPECT_EQ(first, (std::vector<uint32_t>{0x802EA524u, 0x4E67B45Cu, 0xEE346064u}));
  RandomGenerator s;
  s.HashString("abc");
  EXPECT_EQ(s.Next(), 0xAD7F55B6u);
}

TEST(RandomGenerator, SameSeedSameSequence) {
  RandomGenerator a, b, c;
  a.Seed(42);
  b.Seed(42);
  c.Seed(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const uint32_t x = a.Next();
    EXPECT_EQ(x, b.Next());
    differs |= x != c.Next();
  }
  EXPECT_TRUE(differs);
  RandomGenerator copy = a;
  EXPECT_EQ(copy.Next(), a.Next());
}

TEST(RandomGenerator, DrawsStayInRange) {
  RandomGenerator g;
  g.Seed(5);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_EQ(g.NextBelow(1), 0u);
    EXPECT_LT(g.NextBelow(7), 7u);
    const float f = g.NextFloat();
    EXPECT_GE(f, 0.0f);
    EXPECT_LT(f, 1.0f);
  }
  EXPECT_EQ(g.NextBelow(0), 0u);
  // The value nearest 2^32 still maps below 1 in single precision.
  const uint32_t top[9] = {0xFFFFFFFEu, 0, 0, 0, 0, 0, 0, 0, 0};
  RandomGenerator t(top);
  EXPECT_EQ(t.GetState(3), 0u);
  EXPECT_LT(t.NextFloat(), 1.0f);  // Next() is 0xFFFFFFFD
}

TEST(RandomGenerator, ChanceDrawsOnlyBelowOne) {
  RandomGenerator g;
  g.Seed(9);
  RandomGenerator untouched = g;
  EXPECT_TRUE(g.Chance(1.0f));
  EXPECT_TRUE(g.Chance(2.5f));
  EXPECT_EQ(g.Next(), untouched.Next());  // no value was drawn
  int zeroHits = 0, hits = 0;
  for (int i = 0; i < 20000; ++i) {
    zeroHits += g.Chance(0.0f) ? 1 : 0;
    hits += g.Chance(0.75f) ? 1 : 0;
  }
  EXPECT_EQ(zeroHits, 0);
  EXPECT_NEAR(hits / 20000.0, 0.75, 0.02);
}

TEST(RandomGenerator, HashingFeedsTheFirstWord) {
  RandomGenerator empty;
  empty.HashString("");
  RandomGenerator fresh;
  EXPECT_EQ(empty.Next(), fresh.Next());

  // Narrow characters count as signed bytes, bytes of Hash as unsigned.
  RandomGenerator narrow, bytes, manual;
  narrow.HashString("\xE4");
  const unsigned char e4 = 0xE4;
  bytes.Hash(&e4, 1);
  manual.Feed(static_cast<uint32_t>(-28));
  EXPECT_EQ(narrow.Next(), manual.Next());
  RandomGenerator manualBytes;
  manualBytes.Feed(0xE4);
  EXPECT_EQ(bytes.Next(), manualBytes.Next());

  RandomGenerator wide, wideManual;
  wide.HashWString(u"\u00e4z");
  wideManual.Feed(0xE4);
  wideManual.Feed('z');
  EXPECT_EQ(wide.Next(), wideManual.Next());
}

TEST(GameRandom, MatchesTheClassicSequence) {
  GameSRand(1);
  const std::vector<int> expected = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
  std::vector<int> got;
  for (size_t i = 0; i < expected.size(); ++i) got.push_back(GameRand());
  EXPECT_EQ(got, expected);
  GameSRand(1);
  EXPECT_EQ(GameRand(), 41);
  for (int i = 0; i < 1000; ++i) {
    const int v = GameRand();
    EXPECT_GE(v, 0);
    EXPECT_LE(v, GAME_RAND_MAX);
  }
}

}  // namespace
