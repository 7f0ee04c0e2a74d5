#pragma once
// A recursive lock with an advisory count of pending entries.

#include <atomic>

#include "platform/recursivelock.h"

class BLCriticalSection {
 public:
  BLCriticalSection();
  ~BLCriticalSection();
  BLCriticalSection(const BLCriticalSection&) = delete;
  BLCriticalSection& operator=(const BLCriticalSection&) = delete;

  // Counts the entry first (so the count includes a thread still waiting), then acquires.
  void Enter();
  // Releases one entry. A Leave by a thread that does not hold the lock does
  // nothing: releasing someone else's lock would break it.
  void Leave();

  // Enter calls not yet matched by Leave; advisory only.
  int GetLockCount() const { return mLockCount.load(std::memory_order_relaxed); }

 private:
  platform::RecursiveLock mLock;
  std::atomic<int> mLockCount{0};
};
