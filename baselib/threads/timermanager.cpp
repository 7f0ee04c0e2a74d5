/*
 * Creates and owns timers, and drives them from one clock reading per Tick. UpdateCallback is the
 * static entry that reaches the instance and calls Tick. Switching the fixed rate changes both the
 * manager's own clock and the timers in the list at that moment.
 */
#include "baselib/threads/timermanager.h"

#include <algorithm>

#include "baselib/core/blerror.h"
#include "baselib/threads/timer.h"
#include "platform/clock.h"

namespace {
constexpr int32_t kMaxResolution = 1000;
}  // namespace

TimerManager::TimerManager() : mFrequency(platform::ClockFrequency()) {}

TimerManager::~TimerManager() {
  for (auto* node = mTimers.GetHead(); node; node = node->next) delete node->value;
  mTimers.Clear();
}

Timer* TimerManager::CreateTimer(int32_t resolution) {
  if (resolution <= 0) throw BLError("Invalid timer resolution", 2, "timermanager", __LINE__);
  Timer* timer = new Timer;
  timer->mResolution = std::min(resolution, kMaxResolution);
  // Whole clock counts per tick, rounded down: a frequency of 1000000 at resolution 60 gives
  // 16666.
  timer->mPeriod = mFrequency / timer->mResolution;
  if (!mTimers.Append(timer)) {
    delete timer;
    return nullptr;
  }
  return timer;
}

void TimerManager::DestroyTimer(Timer* timer) {
  // Remove doubles as the ownership test, so a pointer not in the list is never deleted.
  if (!timer || !mTimers.Remove(timer)) return;
  delete timer;
}

long double TimerManager::GetTime() const {
  if (mFixedFrameRate) return mFixedClock;
  return static_cast<long double>(platform::ClockTicks()) / static_cast<long double>(mFrequency);
}

void TimerManager::SetFixedFrameRate(double fps) {
  if (fps > 0.0) {
    // The fixed clock starts at the clock's time.
    if (!mFixedFrameRate) mFixedClock = static_cast<double>(GetTime());
    mFixedFrameRate = true;
  } else {
    mFixedFrameRate = false;
  }
  mFixedFps = fps;
  for (auto* node = mTimers.GetHead(); node; node = node->next) node->value->SetFixedRate(fps);
}

void TimerManager::Tick() {
  const int64_t now = platform::ClockTicks();
  for (auto* node = mTimers.GetHead(); node; node = node->next) node->value->Update(now);
  // At 50 fps each Tick adds 0.02 seconds, however long the frame really took.
  if (mFixedFrameRate) mFixedClock += 1.0 / mFixedFps;
}

int TimerManager::UpdateCallback() {
  if (TimerManager* manager = GetInstance()) manager->Tick();
  return 0;
}
