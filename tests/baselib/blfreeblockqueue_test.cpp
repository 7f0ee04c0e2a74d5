// The recycling storage of the pools: growth, the order of the queue and the
// chunks given back after a burst.
#include "baselib/containers/blfreeblockqueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<void*> TakeMany(BLFreeBlockQueue& queue, int count) {
  std::vector<void*> blocks;
  for (int i = 0; i < count; ++i) blocks.push_back(queue.Take());
  return blocks;
}

void GiveBack(BLFreeBlockQueue& queue, const std::vector<void*>& blocks) {
  for (void* block : blocks) {
    ASSERT_TRUE(queue.Unmark(block));
    queue.PutBack(block);
  }
}

TEST(BLFreeBlockQueue, ABurstGoesBackToTheHeapWhenEveryBlockIsBack) {
  BLFreeBlockQueue queue(32, 8);
  const std::vector<void*> burst = TakeMany(queue, 1000);
  EXPECT_EQ(queue.GetBlockCount(), 1024);
  GiveBack(queue, burst);
  EXPECT_EQ(queue.GetBlockCount(), 8);
  EXPECT_EQ(queue.GetFreeCount(), 8);
  EXPECT_EQ(queue.GetOutCount(), 0);
  // It grows again as before.
  const std::vector<void*> again = TakeMany(queue, 9);
  EXPECT_EQ(queue.GetBlockCount(), 16);
  GiveBack(queue, again);
  EXPECT_EQ(queue.GetBlockCount(), 8);
}

TEST(BLFreeBlockQueue, AChunkWithABlockOutStays) {
  BLFreeBlockQueue queue(32, 4);
  std::vector<void*> blocks = TakeMany(queue, 16);  // chunks of 4, 4, 8
  ASSERT_EQ(queue.GetBlockCount(), 16);
  void* last = blocks.back();  // in the chunk of 8
  blocks.pop_back();
  GiveBack(queue, blocks);
  // One block out of 16 is below a quarter: the free chunk of 4 goes, the
  // chunk of 8 holding the block stays, and so does the first.
  EXPECT_EQ(queue.GetBlockCount(), 12);
  EXPECT_EQ(queue.GetOutCount(), 1);
  GiveBack(queue, {last});
  EXPECT_EQ(queue.GetBlockCount(), 4);
  EXPECT_EQ(queue.GetFreeCount(), 4);
}

TEST(BLFreeBlockQueue, TheQueueKeepsItsOrderThroughATrim) {
  BLFreeBlockQueue queue(32, 2);
  const std::vector<void*> first = TakeMany(queue, 2);  // the first chunk
  const std::vector<void*> more = TakeMany(queue, 2);   // a second chunk
  GiveBack(queue, {first[1], first[0]});
  GiveBack(queue, more);  // the second chunk goes
  ASSERT_EQ(queue.GetBlockCount(), 2);
  EXPECT_EQ(queue.Take(), first[1]);
  EXPECT_EQ(queue.Take(), first[0]);
}

TEST(BLFreeBlockQueue, OnlyMarkedBlocksOfTheQueueUnmark) {
  BLFreeBlockQueue queue(32, 4);
  BLFreeBlockQueue other(32, 4);
  void* block = queue.Take();
  char outside[32];
  EXPECT_FALSE(queue.Unmark(nullptr));
  EXPECT_FALSE(queue.Unmark(outside));
  EXPECT_FALSE(queue.Unmark(static_cast<char*>(block) + 1));
  EXPECT_FALSE(other.Unmark(block));
  EXPECT_TRUE(queue.Unmark(block));
  EXPECT_FALSE(queue.Unmark(block));  // twice
  EXPECT_EQ(queue.GetOutCount(), 1);  // out until put back
  queue.PutBack(block);
  EXPECT_EQ(queue.GetOutCount(), 0);
}

}  // namespace
