#pragma once
// A thread that can start held back until resumed and whose end can be awaited
// with a time limit. Suspending a running thread and killing one are not
// supported: those calls log and return false.

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

namespace platform {

class ApcQueue;

// System id of the calling thread.
int CurrentThreadId();

class Thread {
 public:
  using Function = std::function<int()>;

  Thread();
  // Waits for the function to return (a running thread cannot be killed); a
  // thread still held back at its start ends without running it.
  ~Thread();
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Creates the thread. With suspended set the function waits until Resume.
  // False when a thread exists already or the system refused to create one.
  bool Start(Function function, bool suspended = false);

  // Lets a thread started suspended run. True when there is a thread.
  bool Resume();
  // True for a thread still held back at its start; a running thread cannot
  // be suspended (logged, false). False when there is no thread.
  bool Suspend();
  // Ends a thread still held back at its start without running its function
  // (true). Ending a running thread is not supported: logs and returns false.
  bool Terminate();

  // Waits until the function has returned, at most timeoutMs milliseconds
  // (negative: without limit). True when it has returned, or when there is no thread.
  bool Wait(int64_t timeoutMs);
  // Waits without limit and forgets the thread; a new Start is possible
  // afterwards. A thread still held back ends without running its function.
  void Release();

  bool HasThread() const;
  bool HasEnded() const;
  int ExitCode() const;
  // System id of the thread, 0 when there is none.
  int Id() const;
  // The thread's queue of asynchronous calls (null when there is no thread).
  std::shared_ptr<ApcQueue> CallQueue() const;

 private:
  struct State;
  std::shared_ptr<State> mState;
  std::thread mThread;
};

}  // namespace platform
