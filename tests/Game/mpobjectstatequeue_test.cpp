// The state packing's priority queue: the smallest priority first, equal ones in any order,
// storage growing 16 entries at a time and kept after emptying.
#include "Game/mpobjectstatequeue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Makes distinct non-null pointers that are never dereferenced; the queue merely carries them.
// Number 3 becomes 0x1030, and the second test turns that back into 3.
EActor* Tag(int n) { return reinterpret_cast<EActor*>(static_cast<intptr_t>(0x1000 + 16 * n)); }

std::vector<int32_t> Drain(MPObjectStateQueue& queue) {
  std::vector<int32_t> out;
  int32_t priority = 0;
  EActor* object = nullptr;
  while (queue.Pop(priority, object)) out.push_back(priority);
  return out;
}

TEST(MPObjectStateQueueTest, PopsTheSmallestPriorityFirst) {
  // The last case has 17 entries, one more than a single growth of 16, so it forces a second
  // allocation if the storage starts out empty.
  const std::vector<std::vector<int32_t>> cases = {
      {5, 3, 3, 8}, {}, {7}, {-1000, 0, -3, -1003, 2, 2, 2}, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, -1, -2, -3, -4, -5, -6, -7},
  };
  MPObjectStateQueue queue;
  // One queue serves all cases, so the later ones run on storage that was filled and emptied
  // before.
  for (const std::vector<int32_t>& pushed : cases) {
    for (size_t i = 0; i < pushed.size(); ++i) queue.Push(pushed[i], Tag(static_cast<int>(i)));
    EXPECT_EQ(queue.GetCount(), static_cast<int>(pushed.size()));
    std::vector<int32_t> sorted = pushed;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(Drain(queue), sorted);
    EXPECT_TRUE(queue.IsEmpty());
  }
}

TEST(MPObjectStateQueueTest, EachObjectComesOutOnceWithItsPriority) {
  // A fixed seed gives the same sequence in each run, so a failure can be repeated.
  std::mt19937 random(7);
  MPObjectStateQueue queue;
  for (int round = 0; round < 3; ++round) {
    const int count = 1 + static_cast<int>(random() % 300);
    std::vector<int32_t> priorities(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      // Priorities fall between -1010 and -991. With up to 300 entries on 20 values many are
      // equal, so the order among equals is left open and only a decrease counts as wrong.
      priorities[static_cast<size_t>(i)] = static_cast<int32_t>(random() % 20) - 1010;
      queue.Push(priorities[static_cast<size_t>(i)], Tag(i));
    }
    std::vector<bool> seen(static_cast<size_t>(count), false);
    // Starts at the lowest value so that the first priority passes the order check.
    int32_t priority = 0, previous = INT32_MIN;
    EActor* object = nullptr;
    while (queue.Pop(priority, object)) {
      const int n = static_cast<int>((reinterpret_cast<intptr_t>(object) - 0x1000) / 16);
      ASSERT_GE(n, 0);
      ASSERT_LT(n, count);
      EXPECT_FALSE(seen[static_cast<size_t>(n)]);
      seen[static_cast<size_t>(n)] = true;
      EXPECT_EQ(priority, priorities[static_cast<size_t>(n)]);
      EXPECT_GE(priority, previous);
      previous = priority;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), count);
  }
  int32_t priority = 0;
  EActor* object = nullptr;
  // Popping an empty queue returns false, even with storage still allocated.
  EXPECT_FALSE(queue.Pop(priority, object));
}

}  // namespace
