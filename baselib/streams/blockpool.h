#pragma once
// BlockPool: zeroed 32-byte blocks for the bit streams, recycled instead of
// returned to the heap. Blocks are taken from the front of the free queue and
// come back at its back; when the queue runs dry the pool doubles, and what it
// grew by goes back to the heap once the blocks are given back
// (BLFreeBlockQueue). Thread-safe: the network threads and the main thread
// share one pool.
#include <cstdint>

#include "baselib/containers/blfreeblockqueue.h"
#include "baselib/threads/blcriticalsection.h"

class BlockPool {
 public:
  static constexpr int kBlockSize = 32;

  // Starts with count free blocks (0 gives 1).
  explicit BlockPool(int count);
  // Frees every block, in use or free.
  ~BlockPool();
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  // The process's pool of 1024 blocks, created on first use. Null once it has
  // been destroyed at process exit.
  static BlockPool* GetInstance();

  // A block of 32 zero bytes; null only when the heap is exhausted.
  uint8_t* Acquire();
  // Gives a block back. Null, a block of another pool and a block that is
  // already free are ignored.
  void Release(uint8_t* block);

  int GetBlockCount();  // every block the pool owns
  int GetFreeCount();
  int GetInUseCount();

 private:
  BLCriticalSection mLock;
  BLFreeBlockQueue mQueue;
};
