/*
 * Runs one loop that waits in a single poll on the call queue and the channels' sockets, then
 * serves ready sockets, due deadlines and posted calls, in that order. While it runs, mChannels
 * and mStopRequested belong to that loop, and other threads reach them through posted calls
 * instead of a lock. Start clears both before the thread resumes.
 */
#include "net/tcpiothread.h"

#include <algorithm>

#include "net/tcpchannel.h"
#include "platform/apcqueue.h"
#include "platform/clock.h"
#include "platform/socket.h"

namespace {
std::atomic<int> sRunning{0};
}  // namespace

TcpIoThread::TcpIoThread() = default;

TcpIoThread::~TcpIoThread() { Stop(); }

int TcpIoThread::GetRunningCount() { return sRunning.load(); }

bool TcpIoThread::Start() {
  if (mRunning) return true;
  mStopRequested = false;
  mChannels.clear();
  if (!mScratch) mScratch.reset(new uint8_t[kScratchBytes]);
  if (!mThread.Start([this] { return Run(); }, true)) return false;
  mQueue = mThread.CallQueue();
  if (!mQueue || !mQueue->IsValid()) {
    mThread.Terminate();
    mThread.Release();
    return false;
  }
  ++sRunning;
  mRunning = true;
  mThread.Resume();
  return true;
}

void TcpIoThread::Stop() {
  if (!mRunning) return;
  // The flag travels as a posted call because the loop may sit in a poll without a timeout, which
  // a plain write would not wake.
  mQueue->Post([this] { mStopRequested = true; });
  mThread.Release();
  mQueue.reset();
  mRunning = false;
  --sRunning;
}

bool TcpIoThread::Post(std::function<void()> call) { return mRunning && mQueue && mQueue->Post(std::move(call)); }

void TcpIoThread::Watch(TcpChannel* channel) {
  if (!IsWatched(channel)) mChannels.push_back(channel);
}

void TcpIoThread::Unwatch(TcpChannel* channel) {
  mChannels.erase(std::remove(mChannels.begin(), mChannels.end(), channel), mChannels.end());
}

bool TcpIoThread::IsWatched(const TcpChannel* channel) const {
  return std::find(mChannels.begin(), mChannels.end(), channel) != mChannels.end();
}

int TcpIoThread::Run() {
  std::vector<platform::SocketPollEntry> entries;
  std::vector<TcpChannel*> polled;
  while (!mStopRequested) {
    entries.clear();
    polled.clear();
    // The queue takes slot 0, so polled[i] belongs to entries[i + 1]. A channel that wants no
    // events gets no slot, but its deadline still counts.
    entries.push_back({mQueue->EventFd(), platform::SOCKPOLL_IN, 0});
    int64_t deadline = -1;
    for (TcpChannel* channel : mChannels) {
      const short events = channel->WantedEvents();
      if (events != 0) {
        entries.push_back({channel->GetSocket(), events, 0});
        polled.push_back(channel);
      }
      const int64_t due = channel->GetDeadline();
      if (due >= 0 && (deadline < 0 || due < deadline)) deadline = due;
    }
    int timeoutMs = -1;
    if (deadline >= 0) {
      const int64_t left = (deadline - platform::MonotonicTicks()) / (platform::kClockFrequency / 1000);
      // The division rounds down, so 1 is added: 2.5 ms left gives 2 and a timeout of 3, instead
      // of a wake just short of the deadline. Below 1 ms the timeout is 0.
      timeoutMs = left > 0 ? static_cast<int>(left) + 1 : 0;
    }
    if (platform::SocketPoll(entries.data(), static_cast<int>(entries.size()), timeoutMs) < 0) break;
    for (size_t i = 0; i < polled.size(); ++i) {
      // A handler may have closed or retired another channel of this round.
      if (entries[i + 1].revents != 0 && IsWatched(polled[i])) polled[i]->OnReady(entries[i + 1].revents);
    }
    if (deadline >= 0) {
      const int64_t now = platform::MonotonicTicks();
      // Handlers may watch or unwatch channels, which changes mChannels; walking a copy keeps the
      // iteration valid.
      const std::vector<TcpChannel*> watched = mChannels;
      for (TcpChannel* channel : watched) {
        const int64_t due = channel->GetDeadline();
        if (due >= 0 && due <= now && IsWatched(channel)) channel->OnDeadline();
      }
    }
    if (entries[0].revents != 0) mQueue->RunPendingAfterWake();
  }
  return 0;
}
