#include "baselib/streams/blockpool.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kSharedBlocks = 1024;

// Set when the process's pool has been destroyed at exit; streams destroyed
// later find no pool and leave their (already freed) blocks alone.
std::atomic<bool> gSharedGone{false};

struct SharedPool {
  BlockPool pool{kSharedBlocks};
  ~SharedPool() { gSharedGone.store(true); }
};

}  // namespace

BlockPool::BlockPool(int count) { Grow(count > 0 ? count : 1); }

BlockPool::~BlockPool() {
  mLock.Enter();
  for (int i = 0; i < mChunkCount; ++i) {
    std::free(mChunks[i].blocks);
    std::free(mChunks[i].inUse);
  }
  std::free(mChunks);
  std::free(mFree);
  mChunks = nullptr;
  mFree = nullptr;
  mChunkCount = mBlockCount = mInUse = mFreeStart = mFreeCount = 0;
  mLock.Leave();
}

BlockPool* BlockPool::GetInstance() {
  if (gSharedGone.load()) return nullptr;
  static SharedPool shared;
  return &shared.pool;
}

bool BlockPool::Grow(int count) {
  Chunk* chunks = static_cast<Chunk*>(std::realloc(mChunks, sizeof(Chunk) * (mChunkCount + 1)));
  if (chunks == nullptr) return false;
  mChunks = chunks;
  uint8_t* blocks = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(count) * kBlockSize));
  bool* inUse = static_cast<bool*>(std::calloc(static_cast<size_t>(count), sizeof(bool)));
  const int total = mBlockCount + count;
  uint8_t** ring = static_cast<uint8_t**>(std::malloc(sizeof(uint8_t*) * static_cast<size_t>(total)));
  if (blocks == nullptr || inUse == nullptr || ring == nullptr) {
    std::free(blocks);
    std::free(inUse);
    std::free(ring);
    return false;
  }
  // The waiting blocks keep their order; the new ones go to the back.
  for (int i = 0; i < mFreeCount; ++i) ring[i] = mFree[(mFreeStart + i) % mBlockCount];
  for (int i = 0; i < count; ++i) ring[mFreeCount + i] = blocks + static_cast<size_t>(i) * kBlockSize;
  std::free(mFree);
  mFree = ring;
  mFreeStart = 0;
  mFreeCount += count;
  mChunks[mChunkCount++] = Chunk{blocks, inUse, count};
  mBlockCount = total;
  return true;
}

bool* BlockPool::FlagOf(const uint8_t* block) {
  const uintptr_t p = reinterpret_cast<uintptr_t>(block);
  for (int i = 0; i < mChunkCount; ++i) {
    const uintptr_t base = reinterpret_cast<uintptr_t>(mChunks[i].blocks);
    const uintptr_t bytes = static_cast<uintptr_t>(mChunks[i].count) * kBlockSize;
    if (p >= base && p < base + bytes) {
      if ((p - base) % kBlockSize != 0) return nullptr;
      return &mChunks[i].inUse[(p - base) / kBlockSize];
    }
  }
  return nullptr;
}

uint8_t* BlockPool::Acquire() {
  mLock.Enter();
  // The pool doubles: as many new blocks as are in use.
  if (mFreeCount == 0 && !Grow(mInUse > 0 ? mInUse : 1)) {
    mLock.Leave();
    return nullptr;
  }
  uint8_t* block = mFree[mFreeStart];
  mFreeStart = (mFreeStart + 1) % mBlockCount;
  --mFreeCount;
  *FlagOf(block) = true;
  ++mInUse;
  mLock.Leave();
  std::memset(block, 0, kBlockSize);
  return block;
}

void BlockPool::Release(uint8_t* block) {
  if (block == nullptr) return;
  mLock.Enter();
  bool* flag = FlagOf(block);
  if (flag != nullptr && *flag) {
    *flag = false;
    --mInUse;
    mFree[(mFreeStart + mFreeCount) % mBlockCount] = block;
    ++mFreeCount;
  }
  mLock.Leave();
}

int BlockPool::GetBlockCount() {
  mLock.Enter();
  const int n = mBlockCount;
  mLock.Leave();
  return n;
}

int BlockPool::GetFreeCount() {
  mLock.Enter();
  const int n = mFreeCount;
  mLock.Leave();
  return n;
}

int BlockPool::GetInUseCount() {
  mLock.Enter();
  const int n = mInUse;
  mLock.Leave();
  return n;
}
