/*
 * Checks a table that serves both as a first-in, first-out queue and as a map, built on a store of
 * prepared nodes. Entries are pushed at the back, found or removed by key and popped from the
 * front, and their nodes return to the store for reuse. The later tests cover the transport's
 * prepared tables and one table shared by two threads.
 */
#include "net/netkeyedtable.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "net/nettransporttables.h"

namespace {

TEST(NetKeyedTable, QueueAndMapOverThePreparedNodes) {
  NetKeyedTable<int, int> table(4);
  EXPECT_EQ(table.GetFreeNodeCount(), 4);
  for (int i = 1; i <= 6; ++i) ASSERT_TRUE(table.PushBack(i, i * 10));
  EXPECT_EQ(table.GetCount(), 6);
  EXPECT_EQ(table.GetFreeNodeCount(), 0);  // two more were allocated

  int value = 0;
  EXPECT_TRUE(table.Find(4, value));
  EXPECT_EQ(value, 40);
  EXPECT_FALSE(table.Find(7, value));
  EXPECT_TRUE(table.Remove(6));  // the tail
  EXPECT_TRUE(table.Remove(3));  // the middle
  EXPECT_FALSE(table.Remove(3));

  int key = 0;
  std::vector<int> order;
  while (table.PopFront(key, value)) order.push_back(key);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 5}));
  EXPECT_EQ(table.GetCount(), 0);
  // The two nodes allocated beyond the four prepared ones are kept as well, so the store grows to
  // 6.
  EXPECT_EQ(table.GetFreeNodeCount(), 6);  // every node back in the store

  EXPECT_TRUE(table.PushBack(9, 90));  // the tail was reset with the last pop
  EXPECT_TRUE(table.PopFront(key, value));
  EXPECT_EQ(key, 9);
}

// The counts hold only while no entry is queued in these tables. An index outside the range gives
// null.
TEST(NetKeyedTable, TransportTablesAreReadyBeforeTheEntry) {
  const int prepared[kNetTransportTableCount] = {1, 1, 1, 1, 1, 128, 128, 512, 1024, 512};
  for (int i = 0; i < kNetTransportTableCount; ++i) {
    ASSERT_NE(GetNetTransportTable(i), nullptr);
    EXPECT_EQ(GetNetTransportTable(i)->GetFreeNodeCount(), prepared[i]) << i;
  }
  EXPECT_EQ(GetNetTransportTable(-1), nullptr);
  EXPECT_EQ(GetNetTransportTable(kNetTransportTableCount), nullptr);
}

TEST(NetKeyedTable, ThreadsShareOneTable) {
  NetKeyedTable<int, int> table(16);
  constexpr int kPerThread = 2000;
  std::thread producer([&] {
    for (int i = 0; i < kPerThread; ++i) table.PushBack(i, i);
  });
  int taken = 0;
  int key = 0, value = 0;
  // An empty table makes PopFront return false, so this loop spins until the producer catches up.
  // With one producer and one consumer the keys must arrive in the order they were pushed.
  while (taken < kPerThread)
    if (table.PopFront(key, value)) {
      EXPECT_EQ(key, taken);
      ++taken;
    }
  producer.join();
  EXPECT_EQ(table.GetCount(), 0);
}

}  // namespace
