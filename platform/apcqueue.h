#pragma once
// Asynchronous procedure calls: a queue of calls for one thread, posted from
// any thread and run by the owner in an alertable wait. An eventfd wakes the
// owner, so the wait can also watch a descriptor of its own (a socket).

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace platform {

class ApcQueue {
 public:
  using Call = std::function<void()>;

  ApcQueue();
  ~ApcQueue();
  ApcQueue(const ApcQueue&) = delete;
  ApcQueue& operator=(const ApcQueue&) = delete;

  // False when the eventfd could not be created; such a queue refuses calls.
  bool IsValid() const { return mEventFd >= 0; }
  int EventFd() const { return mEventFd; }

  // Any thread. False when the queue is invalid or closed (its thread ended).
  bool Post(Call call);

  // Owner thread: runs the calls queued so far, in posting order. Calls posted
  // while these run wait for the next round. Returns how many ran.
  int RunPending();

  // Owner thread that polls EventFd together with descriptors of its own:
  // takes back the eventfd's wake-up, then runs the calls queued so far.
  int RunPendingAfterWake();

  // Owner thread: waits until calls are queued or timeoutMs milliseconds have
  // passed (negative: without limit), then runs the queued calls. Returns how
  // many ran, 0 on timeout, -1 when the wait failed.
  int WaitAlertable(int64_t timeoutMs);

  // As above, and also ends the wait when fd reports one of the poll events;
  // *revents receives what fd reported (0 when nothing). fd < 0 watches nothing.
  int WaitAlertable(int fd, short events, int64_t timeoutMs, short* revents);

  // Refuses further calls and drops the queued ones.
  void Close();
  bool IsClosed();

 private:
  std::mutex mMutex;
  std::deque<Call> mCalls;
  bool mClosed = false;
  int mEventFd = -1;
};

// The calling thread's queue, created on first use. It is closed when the
// thread ends. Hand the pointer to the threads that post calls to this one.
std::shared_ptr<ApcQueue> CurrentThreadApcQueue();

// Makes the given queue the calling thread's queue (used by Thread, whose
// queue exists before its thread runs).
void BindCurrentThreadApcQueue(std::shared_ptr<ApcQueue> queue);

}  // namespace platform
