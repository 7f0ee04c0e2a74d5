#pragma once
// PerformanceMonitor: during a multiplayer match it watches the smoothed
// frame rate, the ping to the host and the share of fixed steps that did not
// wait for the host, and warns once per match in the chat when one of them
// stays too poor.
#include "baselib/core/singleton.h"

class PerformanceMonitor : public Singleton<PerformanceMonitor> {
 public:
  PerformanceMonitor();
  ~PerformanceMonitor() override;

  // Once per drawn frame, from the game's per-frame update.
  void Update();
  // The same with the time given (seconds).
  void UpdateAt(double now);
  // From the game's fixed step: the step ran / a client had to wait for the host.
  void OnStepRun();
  void OnStepHeldBack();

  bool IsActive() const { return mActive; }
  bool IsWarmedUp() const { return mWarmedUp; }
  bool HasWarned() const { return mWarned; }
  float GetFrameRate() const { return mFrameRate; }
  float GetPing() const { return mPing; }
  float GetStepShare() const { return mStepShare; }

 private:
  void Reset(double now);
  void CheckWarning();

  bool mActive = false;
  double mStartTime = 0.0;
  bool mWarmedUp = false;
  double mLastTime = 0.0;
  float mFrameRate = 50.0f;
  float mPing = 0.0f;
  float mStepShare = 100.0f;
  int mHeldBackCount = 0;
  bool mWarned = false;
};
