/*
 * Runs a function on a std::thread and tracks it through a State that the Thread object and the
 * running lambda both own, so the record outlives whichever lets go first. One mutex and one
 * condition variable carry three signals: the id is known, the thread may go on, the function has
 * ended. Start waits for the first, Resume or a cancel gives the second, Wait sleeps until the
 * third.
 */
#include "platform/thread.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>

#include "platform/apcqueue.h"
#include "platform/log.h"

namespace platform {

namespace {

thread_local int tThreadId = 0;

// A forked child's only thread has a new id.
void ForgetThreadId() { tThreadId = 0; }

}  // namespace

int CurrentThreadId() {
  // Registered once per process, at the first call. Without it a forked child would inherit the
  // cached id of its parent's thread.
  static const bool forkHandler = pthread_atfork(nullptr, nullptr, ForgetThreadId) == 0;
  (void)forkHandler;
  if (tThreadId == 0) tThreadId = static_cast<int>(syscall(SYS_gettid));
  return tThreadId;
}

struct Thread::State {
  std::mutex mutex;
  std::condition_variable changed;
  bool released = false;   // may run the function
  bool cancelled = false;  // ends without running the function
  bool ended = false;
  int id = 0;
  int exitCode = 0;
  std::shared_ptr<ApcQueue> queue;

  // A thread still held back at its start ends without running its function;
  // the caller holds the mutex. True when it was held back.
  bool CancelHeldBack() {
    // Once released, the function may already be running, so a cancel is refused.
    if (released) return false;
    cancelled = true;
    released = true;
    changed.notify_all();
    return true;
  }
};

Thread::Thread() = default;

Thread::~Thread() { Release(); }

bool Thread::Start(Function function, bool suspended) {
  // A thread whose function has returned stays joinable, so a second Start fails until Release.
  if (mThread.joinable() || !function) return false;
  auto state = std::make_shared<State>();
  state->released = !suspended;
  state->queue = std::make_shared<ApcQueue>();
  try {
    mThread = std::thread([state, function = std::move(function)]() {
      BindCurrentThreadApcQueue(state->queue);
      {
        std::unique_lock<std::mutex> lock(state->mutex);
        state->id = CurrentThreadId();
        state->changed.notify_all();
        // Waiting gives up the mutex, which lets Start read the id; a thread not started suspended
        // passes straight through.
        state->changed.wait(lock, [&] { return state->released; });
      }
      // Read without the lock: cancelled changes only while released is false, and this thread has
      // just seen it true.
      int code = state->cancelled ? 0 : function();
      // Closed before ended is set, so whoever sees the end finds the queue closed.
      state->queue->Close();
      std::lock_guard<std::mutex> lock(state->mutex);
      state->exitCode = code;
      state->ended = true;
      state->changed.notify_all();
    });
  } catch (const std::system_error& error) {
    Log("?Thread::Start: %s", error.what());
    return false;
  }
  std::unique_lock<std::mutex> lock(state->mutex);
  // Id reads the id without the mutex because it is set before Start returns.
  state->changed.wait(lock, [&] { return state->id != 0; });
  lock.unlock();
  mState = std::move(state);
  return true;
}

bool Thread::Resume() {
  if (!mState) return false;
  std::lock_guard<std::mutex> lock(mState->mutex);
  mState->released = true;
  mState->changed.notify_all();
  return true;
}

bool Thread::Suspend() {
  if (!mState) return false;
  std::lock_guard<std::mutex> lock(mState->mutex);
  if (!mState->released) return true;
  Log("?Thread::Suspend: suspending a running thread is not supported");
  return false;
}

bool Thread::Terminate() {
  if (!mState) return false;
  std::lock_guard<std::mutex> lock(mState->mutex);
  if (mState->CancelHeldBack() || mState->ended) return true;
  Log("?Thread::Terminate: ending a running thread is not supported");
  return false;
}

bool Thread::Wait(int64_t timeoutMs) {
  if (!mState) return true;
  std::unique_lock<std::mutex> lock(mState->mutex);
  auto ended = [&] { return mState->ended; };
  if (timeoutMs < 0) {
    mState->changed.wait(lock, ended);
    return true;
  }
  // Gives the predicate's last value, so a timeout of 0 just tests for the end.
  return mState->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), ended);
}

void Thread::Release() {
  if (!mThread.joinable()) return;
  {
    // The lock must be dropped before the join: the ending thread needs the mutex to record its
    // exit code.
    std::lock_guard<std::mutex> lock(mState->mutex);
    mState->CancelHeldBack();
  }
  if (mThread.get_id() == std::this_thread::get_id()) {
    // Released from its own function: it cannot wait for itself.
    mThread.detach();
  } else {
    mThread.join();
  }
  mState.reset();
}

bool Thread::HasThread() const { return mState != nullptr; }

bool Thread::HasEnded() const {
  if (!mState) return false;
  std::lock_guard<std::mutex> lock(mState->mutex);
  return mState->ended;
}

int Thread::ExitCode() const {
  if (!mState) return 0;
  std::lock_guard<std::mutex> lock(mState->mutex);
  return mState->exitCode;
}

int Thread::Id() const { return mState ? mState->id : 0; }

std::shared_ptr<ApcQueue> Thread::CallQueue() const { return mState ? mState->queue : nullptr; }

}  // namespace platform
