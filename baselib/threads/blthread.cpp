#include "baselib/threads/blthread.h"

#include "baselib/core/blerror.h"
#include "baselib/console/console.h"
#include "platform/thread.h"

namespace {
constexpr int64_t kStopWaitMs = 5000;
constexpr int64_t kTerminateWaitMs = 100;
}  // namespace

BLThread::BLThread(ThreadFunction function, int32_t flags, void* userData)
    : mFlags(flags), mFunction(function), mUserData(userData) {
  if (!function) return;
  auto thread = std::make_unique<platform::Thread>();
  if (!thread->Start([this] { return ThreadStart(this); }, (flags & kStartSuspended) != 0)) {
    BLError("Thread creation failed", 4, "thread", __LINE__);
    return;
  }
  mThreadId = thread->Id();
  mThread = std::move(thread);
  EnablePriorityBoost();
}

BLThread::~BLThread() {
  RequestStop();
  if (mThread && !mThread->Wait(kStopWaitMs)) Terminate();
  // A running thread cannot be ended here, and it still uses this object:
  // the reset waits for it rather than free what it works on.
  mThread.reset();
  mThreadId = 0;
}

int32_t BLThread::ThreadStart(BLThread* self) { return self->mFunction(self, self->mUserData); }

bool BLThread::Lock() {
  mLock.Enter();
  return true;
}

bool BLThread::Unlock() {
  mLock.Leave();
  return true;
}

bool BLThread::Suspend() { return mThread && mThread->Suspend(); }

bool BLThread::Resume() { return mThread && mThread->Resume(); }

bool BLThread::Terminate() {
  if (!mThread) return false;
  ConPrintf("WARNING: BLThread::Terminate() called");
  bool ended = mThread->Terminate();
  // A held-back thread that was cancelled ends without running its function, however busy the
  // machine: wait for it. A running one gets a short wait only.
  if (mThread->Wait(ended ? -1 : kTerminateWaitMs)) {
    mThread.reset();
    mThreadId = 0;
  }
  return ended;
}

void BLThread::EnablePriorityBoost() {}

bool BLThread::HasThread() const { return mThread != nullptr; }
