#pragma once
// A lock that its holder may take again; it knows its holder, so a release by
// a thread that does not hold it is refused instead of corrupting the lock.

#include <atomic>
#include <mutex>

namespace platform {

class RecursiveLock {
 public:
  RecursiveLock() = default;
  RecursiveLock(const RecursiveLock&) = delete;
  RecursiveLock& operator=(const RecursiveLock&) = delete;

  void Lock();
  bool TryLock();
  // False (and nothing released) when the calling thread does not hold the lock.
  bool Unlock();
  bool HeldByCurrentThread() const;

 private:
  std::recursive_mutex mMutex;
  std::atomic<int> mOwner{0};  // thread id of the holder, 0 when free
  int mDepth = 0;              // written by the holder only
};

}  // namespace platform
