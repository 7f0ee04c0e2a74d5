#include "baselib/streams/blockpool.h"

#include <atomic>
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

BlockPool::BlockPool(int count) : mQueue(kBlockSize, count) {}

BlockPool::~BlockPool() = default;

BlockPool* BlockPool::GetInstance() {
  if (gSharedGone.load()) return nullptr;
  static SharedPool shared;
  return &shared.pool;
}

uint8_t* BlockPool::Acquire() {
  mLock.Enter();
  auto* block = static_cast<uint8_t*>(mQueue.Take());
  mLock.Leave();
  if (block != nullptr) std::memset(block, 0, kBlockSize);
  return block;
}

void BlockPool::Release(uint8_t* block) {
  mLock.Enter();
  if (mQueue.Unmark(block)) mQueue.PutBack(block);
  mLock.Leave();
}

int BlockPool::GetBlockCount() {
  mLock.Enter();
  const int n = mQueue.GetBlockCount();
  mLock.Leave();
  return n;
}

int BlockPool::GetFreeCount() {
  mLock.Enter();
  const int n = mQueue.GetFreeCount();
  mLock.Leave();
  return n;
}

int BlockPool::GetInUseCount() {
  mLock.Enter();
  const int n = mQueue.GetOutCount();
  mLock.Leave();
  return n;
}
