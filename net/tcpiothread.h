#pragma once
// TcpIoThread: the I/O thread of a TcpServer or a TcpClient. It waits on its
// call queue's eventfd and on the sockets of the channels it watches; posted
// calls (sends, closes, the start of receiving) and the channels' readiness
// handlers all run on it.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/thread.h"

class TcpChannel;

namespace platform {
class ApcQueue;
}

class TcpIoThread {
 public:
  TcpIoThread();
  // Stops the thread when it still runs.
  ~TcpIoThread();
  TcpIoThread(const TcpIoThread&) = delete;
  TcpIoThread& operator=(const TcpIoThread&) = delete;

  bool Start();
  // Runs the calls posted before, then ends the thread and joins it.
  void Stop();
  bool IsRunning() const { return mRunning; }
  // Any thread; false when the thread does not run.
  bool Post(std::function<void()> call);

  // I/O thread: the channel's socket joins or leaves the wait.
  void Watch(TcpChannel* channel);
  void Unwatch(TcpChannel* channel);
  bool IsWatched(const TcpChannel* channel) const;
  // I/O thread: a buffer for receives.
  uint8_t* Scratch() { return mScratch.get(); }
  static constexpr size_t kScratchBytes = 65536;

  // I/O threads running in the process, for checks that every one ended.
  static int GetRunningCount();

 private:
  int Run();

  platform::Thread mThread;
  std::shared_ptr<platform::ApcQueue> mQueue;
  std::vector<TcpChannel*> mChannels;
  std::unique_ptr<uint8_t[]> mScratch;
  bool mRunning = false;
  bool mStopRequested = false;  // I/O thread
};
