// The approach set answers as an ordered set of the same keys would: across
// its growth, for keys that differ in one field only, and for -0 and 0.
#include <gtest/gtest.h>

#include <set>

#include "router/approachset.h"

TEST(ApproachSet, AnswersAsAnOrderedSetOfTheSameKeys) {
  ApproachSet set;
  std::set<ApproachKey> plain;
  uint32_t seed = 99;
  auto next = [&seed](uint32_t range) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % range;
  };
  for (int i = 0; i < 5000; ++i) {
    // Few values per field, so keys meet again often and differ in one field.
    const VisVector_cl position(80.0f * static_cast<float>(next(9)) - 320.0f,
                                80.0f * static_cast<float>(next(9)) - 320.0f, 0.0f);
    const float heading = 0.2f * static_cast<float>(next(6));
    const ApproachKey key(position, heading, static_cast<int32_t>(next(7)), static_cast<int32_t>(next(4)),
                          next(2) == 0);
    const bool inserted = plain.insert(key).second;
    ASSERT_EQ(set.Insert(key), inserted) << i;
  }
  EXPECT_EQ(set.GetCount(), static_cast<int>(plain.size()));
  EXPECT_GT(set.GetCount(), 1000);
  for (const ApproachKey& key : plain) EXPECT_TRUE(set.Contains(key));
  ApproachKey other;
  other.obstacle = 1000;
  EXPECT_FALSE(set.Contains(other));

  // A cell of -0 is the cell of 0.
  ApproachKey zero;
  zero.cellX = 0.0f;
  ApproachKey negativeZero;
  negativeZero.cellX = -0.0f;
  ApproachSet small;
  EXPECT_TRUE(small.Insert(zero));
  EXPECT_FALSE(small.Insert(negativeZero));
  EXPECT_TRUE(small.Contains(negativeZero));

  set.Clear();
  EXPECT_EQ(set.GetCount(), 0);
  EXPECT_FALSE(set.Contains(*plain.begin()));
  EXPECT_TRUE(set.Insert(*plain.begin()));
}
