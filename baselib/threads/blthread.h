#pragma once
// A worker thread with its own lock, a stop request that the thread function
// polls, and a bounded end: the destructor asks the thread to stop and waits
// up to five seconds for it.

#include <atomic>
#include <cstdint>
#include <memory>

#include "baselib/threads/blcriticalsection.h"

namespace platform {
class Thread;
}

class BLThread {
 public:
  using ThreadFunction = int32_t (*)(BLThread* thread, void* userData);

  // Creation flag: the thread waits until Resume.
  static constexpr int32_t kStartSuspended = 1;

  // Without a function the object never has a thread.
  BLThread(ThreadFunction function, int32_t flags, void* userData);
  ~BLThread();
  BLThread(const BLThread&) = delete;
  BLThread& operator=(const BLThread&) = delete;

  bool Lock();
  bool Unlock();
  bool IsLocked() const { return mLock.GetLockCount() > 0; }

  // True until a stop is requested; the thread function polls it.
  bool ShouldRun() const { return !mStopRequested.load(std::memory_order_relaxed); }
  void RequestStop() { mStopRequested.store(true, std::memory_order_relaxed); }

  // A thread that already runs cannot be suspended here (false, logged).
  bool Suspend();
  bool Resume();
  // Forced end: only a thread that has not started running can be ended;
  // a running one is not supported (false, logged).
  bool Terminate();
  // Dynamic priority boosts have no counterpart here: does nothing.
  void EnablePriorityBoost();

  bool HasThread() const;
  int32_t GetThreadId() const { return mThreadId; }
  int32_t GetFlags() const { return mFlags; }

 private:
  static int32_t ThreadStart(BLThread* self);

  BLCriticalSection mLock;
  std::unique_ptr<platform::Thread> mThread;  // empty when no thread runs
  int32_t mThreadId = 0;
  int32_t mFlags = 0;
  std::atomic<bool> mStopRequested{false};
  ThreadFunction mFunction = nullptr;
  void* mUserData = nullptr;
};
