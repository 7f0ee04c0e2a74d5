// The local search's closed set of corner keys against an ordered set of
// the same keys: the same answers to every insert and question, the same
// count, and its keys read out in the same order, past several growths.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "router/cornerkeyset.h"

namespace {

TEST(CornerKeySet, AnswersAsAnOrderedSetAndReadsOutInItsOrder) {
  uint32_t state = 12345;
  auto next = [&]() {
    state = state * 214013u + 2531011u;
    return (state >> 16) & 0x7fff;
  };
  CornerKeySet keys;
  std::set<CornerKey> plain;
  for (int i = 0; i < 20000; ++i) {
    // Few values per field, so that keys differ in one field only.
    const CornerKey key(static_cast<int32_t>(next() % 40), static_cast<int32_t>(next() % 8) - 1,
                        static_cast<int32_t>(next() % 3) - 1, static_cast<uint8_t>(next() % 2));
    if (next() % 3 == 0) {
      ASSERT_EQ(keys.Contains(key), plain.count(key) > 0) << i;
      continue;
    }
    ASSERT_EQ(keys.Insert(key), plain.insert(key).second) << i;
  }
  EXPECT_EQ(keys.GetCount(), static_cast<int>(plain.size()));
  std::vector<CornerKey> sorted;
  keys.GetSorted(sorted);
  ASSERT_EQ(sorted.size(), plain.size());
  size_t i = 0;
  for (const CornerKey& key : plain) {
    EXPECT_FALSE(sorted[i] < key || key < sorted[i]) << i;
    ++i;
  }
  // The plain nodes' key is one key; a cleared set holds none.
  const CornerKey plainNodes(0, -1, -1, 0);
  EXPECT_EQ(keys.Insert(plainNodes), plain.count(plainNodes) == 0);
  keys.Clear();
  EXPECT_EQ(keys.GetCount(), 0);
  EXPECT_FALSE(keys.Contains(plainNodes));
  EXPECT_TRUE(keys.Insert(plainNodes));
}

}  // namespace
