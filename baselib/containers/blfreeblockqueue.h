#pragma once
// BLFreeBlockQueue: the storage of a recycling pool of equal blocks. Blocks
// live in chunks allocated together; free ones wait in a queue, taken from its
// front and given back to its back. When the queue runs dry the storage
// doubles (as many new blocks as are out). Chunks beyond the first that hold
// no block that is out go back to the heap when the blocks out fall to a
// quarter of all (and always when none is out), so that a burst does not keep
// its memory for the life of the process. Not thread-safe: the owner locks.
#include <cstddef>
#include <cstdint>

class BLFreeBlockQueue {
 public:
  // Blocks of stride bytes (a multiple of alignof(std::max_align_t)), count
  // of them at first (0 gives 1).
  BLFreeBlockQueue(size_t stride, int initialCount);
  // Frees every block, out or free.
  ~BLFreeBlockQueue();
  BLFreeBlockQueue(const BLFreeBlockQueue&) = delete;
  BLFreeBlockQueue& operator=(const BLFreeBlockQueue&) = delete;

  // The block at the front of the queue, marked as out; null when the heap
  // is exhausted.
  void* Take();
  // Clears the mark of a block that is out; false for null, a pointer that is
  // no block of this queue or a block that is not marked. The block stays out
  // until PutBack.
  bool Unmark(const void* block);
  // Gives an unmarked block back to the end of the queue.
  void PutBack(void* block);

  int GetBlockCount() const { return mBlockCount; }
  int GetFreeCount() const { return mFreeCount; }
  // Taken and not yet put back.
  int GetOutCount() const { return mBlockCount - mFreeCount; }
  int GetInitialCount() const { return mInitialCount; }

 private:
  struct Chunk {
    uint8_t* blocks;
    bool* marked;
    int count;
    int out;  // blocks of this chunk that are not in the queue
  };

  bool Grow(int count);
  // The chunk holding the block, or -1 (also for a pointer inside a block).
  int ChunkOf(const void* block) const;
  void ReleaseSpareChunks();

  size_t mStride;
  int mInitialCount;
  Chunk* mChunks = nullptr;
  int mChunkCount = 0;
  int mBlockCount = 0;
  // Free queue: a ring of mBlockCount slots.
  void** mFree = nullptr;
  int mFreeStart = 0;
  int mFreeCount = 0;
  // Set when more than a quarter is out, so that a fall below tries once.
  bool mTrimArmed = false;
};
