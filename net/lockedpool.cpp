#include "net/lockedpool.h"

#include <cstddef>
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

size_t LockedPoolStride(size_t size) {
  const size_t align = alignof(std::max_align_t);
  return size == 0 ? align : (size + align - 1) / align * align;
}

}  // namespace

LockedPoolBase::LockedPoolBase(const char* name, size_t elementSize, int initialCount)
    : mName(name), mQueue(LockedPoolStride(elementSize), initialCount) {
  PoolRegistry& registry = Registry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  if (registry.count < kMaxPools) registry.pools[registry.count++] = this;
}

LockedPoolBase::~LockedPoolBase() {
  PoolRegistry& registry = Registry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  for (int i = 0; i < registry.count; ++i)
    if (registry.pools[i] == this) {
      for (int k = i + 1; k < registry.count; ++k) registry.pools[k - 1] = registry.pools[k];
      --registry.count;
      break;
    }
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

void* LockedPoolBase::TakeBlock() {
  mLock.Enter();
  void* block = mQueue.Take();
  mLock.Leave();
  return block;
}

bool LockedPoolBase::BeginRelease(const void* element) {
  // Unmarked now, so that a second release of the same element is ignored
  // while the destructor runs; the block stays out until FinishRelease.
  mLock.Enter();
  const bool mine = mQueue.Unmark(element);
  mLock.Leave();
  return mine;
}

void LockedPoolBase::FinishRelease(void* element) {
  mLock.Enter();
  mQueue.PutBack(element);
  mLock.Leave();
}

int LockedPoolBase::GetBlockCount() {
  mLock.Enter();
  const int n = mQueue.GetBlockCount();
  mLock.Leave();
  return n;
}

int LockedPoolBase::GetFreeCount() {
  mLock.Enter();
  const int n = mQueue.GetFreeCount();
  mLock.Leave();
  return n;
}

int LockedPoolBase::GetInUseCount() {
  mLock.Enter();
  const int n = mQueue.GetOutCount();
  mLock.Leave();
  return n;
}
