#pragma once
// A timer counts ticks of a fixed length on the platform clock, at most 1000
// per second. All counting is in whole clock counts, so long runs stay exact;
// the fixed-rate mode counts fractions of a tick in units of 2^-31.

#include <cstdint>

class TimerManager;

class Timer {
 public:
  // Called by the manager each frame with the current clock value.
  void Update(int64_t now);

  int32_t GetTicks() const { return mTicks; }
  void SetTicks(int32_t ticks) { mTicks = ticks; }
  int32_t GetResolution() const { return mResolution; }
  int64_t GetPeriod() const { return mPeriod; }

  // Counts nothing until Resume.
  void Pause();
  // Starts again from tick 0, measured from now; nothing when not paused.
  void Resume();
  bool IsPaused() const { return mPaused; }

  // Drops the part of a tick that an update leaves over.
  void SetDropRemainder(bool drop);

  // Ticks since the previous ComputeDelta (not below 0), and the same in seconds.
  void ComputeDelta();
  int32_t GetDeltaTicks() const { return mDeltaTicks; }
  float GetDeltaSeconds() const { return mDeltaSeconds; }

  // Above 0: each update adds exactly resolution / fps ticks, whatever the real
  // time; otherwise the timer follows the clock again.
  void SetFixedRate(double fps);
  bool IsFixedRate() const { return mFixedRate; }

 private:
  friend class TimerManager;
  Timer();  // made only by the manager, which sets resolution and period

  int32_t mResolution = 0;
  int32_t mTicks = 0;
  int64_t mCounterBase = 0;
  int64_t mPeriod = 0;
  int32_t mRemainder = 0;  // clock counts; in fixed-rate mode a tick fraction in units of 2^-31
  bool mPaused = false;
  bool mDropRemainder = false;
  int32_t mTicksAtLastDelta = 0;
  int32_t mDeltaTicks = 0;
  float mDeltaSeconds = 0.0f;
  bool mFixedRate = false;
  int32_t mFixedTicks = 0;
  int32_t mFixedFraction = 0;
};

// 1 - (1 - a) ^ (10 dt): a blending factor independent of the frame rate, where
// a is the share per tenth of a second.
float SmoothingFactor(float a, float dt);
