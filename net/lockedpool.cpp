#include "net/lockedpool.h"

#include <cstdlib>
#include <mutex>

namespace {

constexpr int kMaxPools = 32;

// The pools that exist, for the checks; built on first use, so that pools
// built before the program's entry can register in any order.
struct PoolRegistry {
  std::mutex mutex;
  LockedPoolBase* pools[kMaxPools] = {};
  int count = 0;
};

PoolRegistry& Registry() {
  static PoolRegistry registry;
  return registry;
}

size_t StrideOf(size_t size) {
  const size_t align = alignof(std::max_align_t);
  return size == 0 ? align : (size + align - 1) / align * align;
}

}  // namespace

LockedPoolBase::LockedPoolBase(const char* name, size_t elementSize, int initialCount)
    : mName(name), mStride(StrideOf(elementSize)), mInitialCount(initialCount > 0 ? initialCount : 1) {
  Grow(mInitialCount);
  PoolRegistry& registry = Registry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  if (registry.count < kMaxPools) registry.pools[registry.count++] = this;
}

LockedPoolBase::~LockedPoolBase() {
  {
    PoolRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    for (int i = 0; i < registry.count; ++i)
      if (registry.pools[i] == this) {
        for (int k = i + 1; k < registry.count; ++k) registry.pools[k - 1] = registry.pools[k];
        --registry.count;
        break;
      }
  }
  mLock.Enter();
  for (int i = 0; i < mChunkCount; ++i) {
    std::free(mChunks[i].blocks);
    std::free(mChunks[i].handedOut);
  }
  std::free(mChunks);
  std::free(mFree);
  mChunks = nullptr;
  mFree = nullptr;
  mChunkCount = mBlockCount = mHandedOut = mFreeStart = mFreeCount = 0;
  mLock.Leave();
}

int LockedPoolBase::GetPoolCount() {
  PoolRegistry& registry = Registry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  return registry.count;
}

LockedPoolBase* LockedPoolBase::GetPool(int index) {
  PoolRegistry& registry = Registry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  return index >= 0 && index < registry.count ? registry.pools[index] : nullptr;
}

bool LockedPoolBase::Grow(int count) {
  Chunk* chunks = static_cast<Chunk*>(std::realloc(mChunks, sizeof(Chunk) * static_cast<size_t>(mChunkCount + 1)));
  if (chunks == nullptr) return false;
  mChunks = chunks;
  auto* blocks =
      static_cast<uint8_t*>(std::aligned_alloc(alignof(std::max_align_t), mStride * static_cast<size_t>(count)));
  bool* handedOut = static_cast<bool*>(std::calloc(static_cast<size_t>(count), sizeof(bool)));
  const int total = mBlockCount + count;
  void** ring = static_cast<void**>(std::malloc(sizeof(void*) * static_cast<size_t>(total)));
  if (blocks == nullptr || handedOut == nullptr || ring == nullptr) {
    std::free(blocks);
    std::free(handedOut);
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
  mChunks[mChunkCount++] = Chunk{blocks, handedOut, count};
  mBlockCount = total;
  return true;
}

bool* LockedPoolBase::FlagOf(const void* element) {
  const uintptr_t p = reinterpret_cast<uintptr_t>(element);
  for (int i = 0; i < mChunkCount; ++i) {
    const uintptr_t base = reinterpret_cast<uintptr_t>(mChunks[i].blocks);
    const uintptr_t bytes = static_cast<uintptr_t>(mChunks[i].count) * mStride;
    if (p >= base && p < base + bytes) {
      if ((p - base) % mStride != 0) return nullptr;
      return &mChunks[i].handedOut[(p - base) / mStride];
    }
  }
  return nullptr;
}

void* LockedPoolBase::TakeBlock() {
  mLock.Enter();
  // The pool doubles: as many new blocks as are handed out.
  const int inUse = mHandedOut + mReleasing;
  if (mFreeCount == 0 && !Grow(inUse > 0 ? inUse : 1)) {
    mLock.Leave();
    return nullptr;
  }
  void* block = mFree[mFreeStart];
  mFreeStart = (mFreeStart + 1) % mBlockCount;
  --mFreeCount;
  *FlagOf(block) = true;
  ++mHandedOut;
  mLock.Leave();
  return block;
}

bool LockedPoolBase::BeginRelease(const void* element) {
  if (element == nullptr) return false;
  mLock.Enter();
  bool* flag = FlagOf(element);
  const bool mine = flag != nullptr && *flag;
  if (mine) {
    // Cleared now, so that a second release of the same element is ignored
    // while the destructor runs.
    *flag = false;
    --mHandedOut;
    ++mReleasing;
  }
  mLock.Leave();
  return mine;
}

void LockedPoolBase::FinishRelease(void* element) {
  mLock.Enter();
  --mReleasing;
  mFree[(mFreeStart + mFreeCount) % mBlockCount] = element;
  ++mFreeCount;
  mLock.Leave();
}

int LockedPoolBase::GetBlockCount() {
  mLock.Enter();
  const int n = mBlockCount;
  mLock.Leave();
  return n;
}

int LockedPoolBase::GetFreeCount() {
  mLock.Enter();
  const int n = mFreeCount;
  mLock.Leave();
  return n;
}

int LockedPoolBase::GetInUseCount() {
  mLock.Enter();
  const int n = mHandedOut + mReleasing;
  mLock.Leave();
  return n;
}
