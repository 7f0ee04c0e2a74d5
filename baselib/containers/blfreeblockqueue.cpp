#include "baselib/containers/blfreeblockqueue.h"

#include <cstdlib>

BLFreeBlockQueue::BLFreeBlockQueue(size_t stride, int initialCount)
    : mStride(stride), mInitialCount(initialCount > 0 ? initialCount : 1) {
  Grow(mInitialCount);
}

BLFreeBlockQueue::~BLFreeBlockQueue() {
  for (int i = 0; i < mChunkCount; ++i) {
    std::free(mChunks[i].blocks);
    std::free(mChunks[i].marked);
  }
  std::free(mChunks);
  std::free(mFree);
}

bool BLFreeBlockQueue::Grow(int count) {
  Chunk* chunks = static_cast<Chunk*>(std::realloc(mChunks, sizeof(Chunk) * static_cast<size_t>(mChunkCount + 1)));
  if (chunks == nullptr) return false;
  mChunks = chunks;
  auto* blocks =
      static_cast<uint8_t*>(std::aligned_alloc(alignof(std::max_align_t), mStride * static_cast<size_t>(count)));
  bool* marked = static_cast<bool*>(std::calloc(static_cast<size_t>(count), sizeof(bool)));
  const int total = mBlockCount + count;
  void** ring = static_cast<void**>(std::malloc(sizeof(void*) * static_cast<size_t>(total)));
  if (blocks == nullptr || marked == nullptr || ring == nullptr) {
    std::free(blocks);
    std::free(marked);
    std::free(ring);
    return false;
  }
  // The waiting blocks keep their order; the new ones go to the back.
  for (int i = 0; i < mFreeCount; ++i) ring[i] = mFree[(mFreeStart + i) % mBlockCount];
  for (int i = 0; i < count; ++i) ring[mFreeCount + i] = blocks + mStride * static_cast<size_t>(i);
  std::free(mFree);
  mFree = ring;
  mFreeStart = 0;
  mFreeCount += count;
  mChunks[mChunkCount++] = Chunk{blocks, marked, count, 0};
  mBlockCount = total;
  return true;
}

int BLFreeBlockQueue::ChunkOf(const void* block) const {
  const uintptr_t p = reinterpret_cast<uintptr_t>(block);
  for (int i = 0; i < mChunkCount; ++i) {
    const uintptr_t base = reinterpret_cast<uintptr_t>(mChunks[i].blocks);
    const uintptr_t bytes = static_cast<uintptr_t>(mChunks[i].count) * mStride;
    if (p >= base && p < base + bytes) return (p - base) % mStride == 0 ? i : -1;
  }
  return -1;
}

void* BLFreeBlockQueue::Take() {
  const int out = GetOutCount();
  if (mFreeCount == 0 && !Grow(out > 0 ? out : 1)) return nullptr;
  void* block = mFree[mFreeStart];
  mFreeStart = (mFreeStart + 1) % mBlockCount;
  --mFreeCount;
  Chunk& chunk = mChunks[ChunkOf(block)];
  chunk.marked[(static_cast<uint8_t*>(block) - chunk.blocks) / static_cast<ptrdiff_t>(mStride)] = true;
  ++chunk.out;
  if (GetOutCount() > mBlockCount / 4) mTrimArmed = true;
  return block;
}

bool BLFreeBlockQueue::Unmark(const void* block) {
  if (block == nullptr) return false;
  const int index = ChunkOf(block);
  if (index < 0) return false;
  Chunk& chunk = mChunks[index];
  bool& mark = chunk.marked[(static_cast<const uint8_t*>(block) - chunk.blocks) / static_cast<ptrdiff_t>(mStride)];
  if (!mark) return false;
  mark = false;
  return true;
}

void BLFreeBlockQueue::PutBack(void* block) {
  const int index = ChunkOf(block);
  if (index < 0) return;
  --mChunks[index].out;
  mFree[(mFreeStart + mFreeCount) % mBlockCount] = block;
  ++mFreeCount;
  if (mBlockCount <= mInitialCount) return;
  const int out = GetOutCount();
  if (out == 0 || (mTrimArmed && out <= mBlockCount / 4)) {
    mTrimArmed = false;
    ReleaseSpareChunks();
  }
}

void BLFreeBlockQueue::ReleaseSpareChunks() {
  int freedBlocks = 0;
  for (int i = 1; i < mChunkCount; ++i)
    if (mChunks[i].out == 0) freedBlocks += mChunks[i].count;
  if (freedBlocks == 0) return;
  const int total = mBlockCount - freedBlocks;
  void** ring = static_cast<void**>(std::malloc(sizeof(void*) * static_cast<size_t>(total)));
  if (ring == nullptr) return;  // kept for now; the next chance tries again
  // The waiting blocks of the kept chunks keep their order.
  int kept = 0;
  for (int i = 0; i < mFreeCount; ++i) {
    void* block = mFree[(mFreeStart + i) % mBlockCount];
    const int index = ChunkOf(block);
    if (index == 0 || mChunks[index].out != 0) ring[kept++] = block;
  }
  int chunks = 1;
  for (int i = 1; i < mChunkCount; ++i) {
    if (mChunks[i].out == 0) {
      std::free(mChunks[i].blocks);
      std::free(mChunks[i].marked);
    } else {
      mChunks[chunks++] = mChunks[i];
    }
  }
  mChunkCount = chunks;
  std::free(mFree);
  mFree = ring;
  mFreeStart = 0;
  mFreeCount = kept;
  mBlockCount = total;
}
