#include "platform/recursivelock.h"

#include "platform/thread.h"

namespace platform {

void RecursiveLock::Lock() {
  mMutex.lock();
  if (mDepth++ == 0) mOwner.store(CurrentThreadId(), std::memory_order_relaxed);
}

bool RecursiveLock::TryLock() {
  if (!mMutex.try_lock()) return false;
  if (mDepth++ == 0) mOwner.store(CurrentThreadId(), std::memory_order_relaxed);
  return true;
}

bool RecursiveLock::Unlock() {
  if (!HeldByCurrentThread()) return false;
  if (--mDepth == 0) mOwner.store(0, std::memory_order_relaxed);
  mMutex.unlock();
  return true;
}

bool RecursiveLock::HeldByCurrentThread() const {
  return mOwner.load(std::memory_order_relaxed) == CurrentThreadId();
}

}  // namespace platform
