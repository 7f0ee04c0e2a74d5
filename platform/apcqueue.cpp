/*
 * Passes calls from any thread to one owner thread, with a mutex around the queue and an eventfd
 * as the wake-up. Post queues the call and then raises the eventfd; the owner polls it, clears it,
 * takes the whole queue and runs the calls outside the lock. Clearing must come before taking the
 * queue, or a wake-up could be lost. A thread-local holder gives a thread its queue and closes it
 * when the thread ends.
 */
#include "platform/apcqueue.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/clock.h"
#include "platform/log.h"

namespace platform {

namespace {

// Reads the eventfd's counter back to 0.
void ClearEventFd(int fd) {
  // One read takes the whole counter, so three posts need one read. The descriptor is
  // non-blocking: with the counter at 0 the read fails with EAGAIN and the loop ends.
  uint64_t counter;
  while (read(fd, &counter, sizeof counter) < 0 && errno == EINTR) {
  }
}

}  // namespace

ApcQueue::ApcQueue() {
  mEventFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (mEventFd < 0) Log("?ApcQueue: eventfd failed (errno %d)", errno);
}

ApcQueue::~ApcQueue() {
  if (mEventFd >= 0) close(mEventFd);
}

bool ApcQueue::Post(Call call) {
  if (!call || mEventFd < 0) return false;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mClosed) return false;
    mCalls.push_back(std::move(call));
  }
  uint64_t one = 1;
  while (write(mEventFd, &one, sizeof one) < 0 && errno == EINTR) {
  }
  return true;
}

int ApcQueue::RunPending() {
  std::deque<Call> calls;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    // Swapping the queue out lets the calls run without the lock, so a call may itself Post to
    // this queue.
    calls.swap(mCalls);
  }
  int count = 0;
  for (Call& call : calls) {
    call();
    ++count;
  }
  return count;
}

int ApcQueue::RunPendingAfterWake() {
  if (mEventFd >= 0) ClearEventFd(mEventFd);
  return RunPending();
}

int ApcQueue::WaitAlertable(int64_t timeoutMs) { return WaitAlertable(-1, 0, timeoutMs, nullptr); }

int ApcQueue::WaitAlertable(int fd, short events, int64_t timeoutMs, short* revents) {
  if (revents) *revents = 0;
  if (mEventFd < 0) return -1;
  // Real monotonic ticks are used, so an installed time source does not affect the wait. A timeout
  // of 250 ms adds 250,000,000 ticks.
  const int64_t deadline = MonotonicTicks() + timeoutMs * (kClockFrequency / 1000);
  for (;;) {
    // Calls may already wait, posted before this wait began.
    ClearEventFd(mEventFd);
    int ran = RunPending();
    if (ran > 0) return ran;

    int waitMs = -1;
    if (timeoutMs >= 0) {
      int64_t left = deadline - MonotonicTicks();
      if (left < 0) left = 0;
      // Rounded up to whole milliseconds: 1,500,000 ticks left give 2 ms. Rounding down would end
      // the wait early.
      int64_t ms = (left + kClockFrequency / 1000 - 1) / (kClockFrequency / 1000);
      waitMs = ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
    }
    pollfd fds[2] = {{mEventFd, POLLIN, 0}, {fd, events, 0}};
    int result = poll(fds, fd >= 0 ? 2 : 1, waitMs);
    if (result < 0) {
      // The next round computes the time left from the same deadline, so signals do not lengthen
      // the wait.
      if (errno == EINTR) continue;
      return -1;
    }
    if (fd >= 0 && fds[1].revents != 0) {
      if (revents) *revents = fds[1].revents;
      // Run what arrived together with the descriptor's event.
      if (fds[0].revents & POLLIN) ClearEventFd(mEventFd);
      return RunPending();
    }
    if (result == 0) return 0;
    // Woken by the eventfd: the loop reads it and runs the calls.
  }
}

void ApcQueue::Close() {
  // Declared outside the locked block, so the dropped calls and what they captured are destroyed
  // after the mutex is released.
  std::deque<Call> dropped;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mClosed = true;
    dropped.swap(mCalls);
  }
}

bool ApcQueue::IsClosed() {
  std::lock_guard<std::mutex> lock(mMutex);
  return mClosed;
}

namespace {

struct ThreadQueueHolder {
  std::shared_ptr<ApcQueue> queue;
  ~ThreadQueueHolder() {
    if (queue) queue->Close();
  }
};

thread_local ThreadQueueHolder tQueueHolder;

}  // namespace

std::shared_ptr<ApcQueue> CurrentThreadApcQueue() {
  if (!tQueueHolder.queue) tQueueHolder.queue = std::make_shared<ApcQueue>();
  return tQueueHolder.queue;
}

void BindCurrentThreadApcQueue(std::shared_ptr<ApcQueue> queue) { tQueueHolder.queue = std::move(queue); }

}  // namespace platform
