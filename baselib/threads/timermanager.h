#pragma once
// Owns every timer, advances them once per frame, gives the time in seconds,
// and has a fixed-frame-rate mode in which time advances by exactly one frame
// length per frame (for captured frames) instead of following the clock.

#include <cstdint>

#include "baselib/containers/list.h"
#include "baselib/core/singleton.h"

class Timer;

class TimerManager : public Singleton<TimerManager> {
 public:
  TimerManager();
  ~TimerManager() override;  // deletes every timer still owned
  TimerManager(const TimerManager&) = delete;
  TimerManager& operator=(const TimerManager&) = delete;

  // A timer of the resolution (capped at 1000 ticks per second), owned by the
  // manager; null when memory is exhausted. Throws BLError when the resolution
  // is not positive.
  Timer* CreateTimer(int32_t resolution);
  // Deletes a timer of this manager; any other pointer is ignored.
  void DestroyTimer(Timer* timer);

  // Seconds: the fixed clock in fixed-frame-rate mode, else the clock.
  long double GetTime() const;

  // Above 0: fixed-frame-rate mode at fps frames per second; otherwise off.
  void SetFixedFrameRate(double fps);
  bool IsFixedFrameRate() const { return mFixedFrameRate; }

  // Advances every timer to the current clock value.
  void Tick();
  // The per-frame callback: Tick, then 0.
  static int UpdateCallback();

 private:
  list<Timer*> mTimers;  // owned, in creation order
  int64_t mFrequency = 0;
  bool mFixedFrameRate = false;
  double mFixedClock = 0.0;
  double mFixedFps = 0.0;
};
