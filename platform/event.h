#pragma once
// An event: manual reset (stays signalled until reset) or auto reset (each
// signal lets exactly one waiter through).

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace platform {

class Event {
 public:
  explicit Event(bool manualReset = false, bool signalled = false);
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  void Set();
  void Reset();
  void Wait();
  // Waits at most timeoutMs milliseconds (a negative value: without limit).
  // True when the event was signalled.
  bool Wait(int64_t timeoutMs);
  bool IsSignalled();

 private:
  std::mutex mMutex;
  std::condition_variable mCondition;
  bool mManualReset;
  bool mSignalled;
};

}  // namespace platform
