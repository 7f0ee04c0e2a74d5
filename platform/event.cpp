#include "platform/event.h"

#include <chrono>

namespace platform {

Event::Event(bool manualReset, bool signalled) : mManualReset(manualReset), mSignalled(signalled) {}

void Event::Set() {
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mSignalled = true;
  }
  if (mManualReset) {
    mCondition.notify_all();
  } else {
    mCondition.notify_one();
  }
}

void Event::Reset() {
  std::lock_guard<std::mutex> lock(mMutex);
  mSignalled = false;
}

void Event::Wait() { Wait(-1); }

bool Event::Wait(int64_t timeoutMs) {
  std::unique_lock<std::mutex> lock(mMutex);
  auto signalled = [this] { return mSignalled; };
  if (timeoutMs < 0) {
    mCondition.wait(lock, signalled);
  } else if (!mCondition.wait_for(lock, std::chrono::milliseconds(timeoutMs), signalled)) {
    return false;
  }
  if (!mManualReset) mSignalled = false;
  return true;
}

bool Event::IsSignalled() {
  std::lock_guard<std::mutex> lock(mMutex);
  return mSignalled;
}

}  // namespace platform
