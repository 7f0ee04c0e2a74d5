/*
 * Checks BlockPool by its three counters (blocks, free, in use) and by the pointers it hands out.
 * The tests follow growth when the free blocks run out, shrinking once everything is back,
 * releases of pointers that are not in use, the zeroing and order of reuse, and four threads on
 * one pool. Each test builds its own pool except the last, which takes the shared instance and
 * therefore checks only a lower bound on its size.
 */
#include "net/blockpool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace {

TEST(BlockPool, DoublesWhenTheFreeBlocksRunOut) {
  BlockPool pool(1024);
  EXPECT_EQ(pool.GetBlockCount(), 1024);
  std::vector<uint8_t*> blocks;
  // 1025 acquires are one more than the pool starts with, so the last one doubles it: 2048 blocks,
  // 1025 out and 1023 free.
  for (int i = 0; i < 1025; ++i) {
    uint8_t* b = pool.Acquire();
    ASSERT_NE(b, nullptr);
    blocks.push_back(b);
  }
  EXPECT_EQ(pool.GetBlockCount(), 2048);
  EXPECT_EQ(pool.GetFreeCount(), 1023);
  EXPECT_EQ(pool.GetInUseCount(), 1025);
  // A set drops duplicates, so equal sizes mean that no block was handed out twice.
  EXPECT_EQ(std::set<uint8_t*>(blocks.begin(), blocks.end()).size(), blocks.size());
  for (uint8_t* b : blocks) pool.Release(b);
  // What it grew by goes back to the heap.
  EXPECT_EQ(pool.GetBlockCount(), 1024);
  EXPECT_EQ(pool.GetFreeCount(), 1024);
  EXPECT_EQ(pool.GetInUseCount(), 0);
}

TEST(BlockPool, ACountOfZeroGivesOneBlock) {
  BlockPool pool(0);
  EXPECT_EQ(pool.GetBlockCount(), 1);
  uint8_t* a = pool.Acquire();
  uint8_t* b = pool.Acquire();
  EXPECT_NE(a, b);
  EXPECT_EQ(pool.GetBlockCount(), 2);
  pool.Release(a);
  pool.Release(b);
}

TEST(BlockPool, ReleaseIgnoresWhatIsNotInUse) {
  BlockPool pool(4);
  uint8_t* a = pool.Acquire();
  pool.Release(a);
  pool.Release(a);  // twice: nothing more
  EXPECT_EQ(pool.GetFreeCount(), 4);
  pool.Release(nullptr);
  uint8_t foreign[32];
  pool.Release(foreign);
  uint8_t* b = pool.Acquire();
  pool.Release(b + 1);  // inside a block, not a block
  EXPECT_EQ(pool.GetInUseCount(), 1);
  BlockPool other(4);
  other.Release(b);  // another pool's block
  EXPECT_EQ(other.GetFreeCount(), 4);
  EXPECT_EQ(pool.GetInUseCount(), 1);
  pool.Release(b);
  EXPECT_EQ(pool.GetInUseCount(), 0);
}

TEST(BlockPool, BlocksAreZeroedAndReturnedAtTheBack) {
  BlockPool pool(2);
  uint8_t* a = pool.Acquire();
  std::memset(a, 0xAB, BlockPool::kBlockSize);
  pool.Release(a);
  uint8_t* b = pool.Acquire();  // the other block first: a went to the back
  EXPECT_NE(b, a);
  // With two blocks and b out, only a is left. Its 0xAB bytes must be gone by the time it is
  // handed out again.
  uint8_t* again = pool.Acquire();
  EXPECT_EQ(again, a);
  for (int i = 0; i < BlockPool::kBlockSize; ++i) EXPECT_EQ(again[i], 0) << i;
  pool.Release(b);
  pool.Release(again);
}

TEST(BlockPool, SharedBetweenThreads) {
  BlockPool pool(8);
  std::atomic<bool> broken{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&pool, &broken, t] {
      std::vector<uint8_t*> mine;
      for (int round = 0; round < 200; ++round) {
        // Four threads holding 20 blocks each can need 80 at once against the 8 at the start, so
        // the pool also grows under contention.
        for (int i = 0; i < 20; ++i) {
          uint8_t* b = pool.Acquire();
          if (b == nullptr) {
            broken = true;
            return;
          }
          // The marks are 1 to 4, never the 0 of a fresh block.
          std::memset(b, t + 1, BlockPool::kBlockSize);
          mine.push_back(b);
        }
        for (uint8_t* b : mine) {
          // A block handed to two threads at once would show the other's mark.
          for (int i = 0; i < BlockPool::kBlockSize; ++i)
            if (b[i] != t + 1) broken = true;
          pool.Release(b);
        }
        mine.clear();
      }
    });
  }
  for (std::thread& th : threads) th.join();
  EXPECT_FALSE(broken);
  EXPECT_EQ(pool.GetInUseCount(), 0);
  EXPECT_EQ(pool.GetFreeCount(), pool.GetBlockCount());
}

TEST(BlockPool, TheSharedPoolStartsWith1024Blocks) {
  BlockPool* pool = BlockPool::GetInstance();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool, BlockPool::GetInstance());
  EXPECT_GE(pool->GetBlockCount(), 1024);
}

}  // namespace
