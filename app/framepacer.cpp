#include "app/framepacer.h"

#include <algorithm>

bool gFirstFrame = true;

namespace {
constexpr float kPausedSpeed = 0.01f;
// A frame gap counts for the interpolation share at most this long.
constexpr double kMaxGap = 0.5;
// A frame between steps may make the next step this much late.
constexpr double kStepSlack = 0.001;
}  // namespace

void FramePacer::WaitUntil(double time) {
  for (;;) {
    const double left = time - mHost.Now();
    if (left <= 0.0) return;
    mHost.Sleep(left);
  }
}

void FramePacer::ShareFrame(double start, double stepLength) {
  if (mLastFrameStart >= 0.0) mFrameGap = std::clamp(start - mLastFrameStart, 0.0, kMaxGap);
  mLastFrameStart = start;
  if (stepLength <= 0.0 || mFrameGap <= 0.0) return;
  mHost.SetFrameShare(static_cast<float>(std::min(1.0, mFrameGap / stepLength)));
}

bool FramePacer::IdlePass() {
  mStepping = false;
  const double start = mHost.Now();
  mLastFrameStart = start;
  if (!mHost.Frame(true)) return false;
  const double interval = mHost.GetFrameInterval();
  if (mHost.WasFrameDrawn() && interval > 0.0) {
    WaitUntil(start + interval);
    return true;
  }
  // Nothing new to show: the loop waits for input, at most for one step's time.
  const double left = start + 1.0 / mHost.GetTicksPerSecond() - mHost.Now();
  if (left > 0.0) mHost.WaitForInput(left);
  return true;
}

bool FramePacer::Pass() {
  const float speed = mHost.GetGameSpeed();
  if (!mHost.IsSimulationRunning() || speed < kPausedSpeed) return IdlePass();

  const double start = mHost.Now();
  const double stepLength = mHost.GetStepLength();
  if (!mStepping) {
    mStepping = true;
    mNextStep = start;
  }
  const bool first = start >= mNextStep;
  ShareFrame(start, stepLength);
  if (!mHost.Frame(first)) return false;
  const double end = mHost.Now();
  if (!first) mFrameCost = end - start;
  if (first) {
    if (end - start > stepLength) {
      // One frame is longer than a step: keep the game's pace with extra steps.
      const int whole = static_cast<int>(speed);
      for (int i = 1; i < whole; ++i) mHost.RunFixedStep();
      mNextStep = start + (1.0 / mHost.GetTicksPerSecond()) / mHost.GetTimeScale();
    } else {
      mNextStep += stepLength;
      // More than a step behind: the backlog is dropped (the game's own clock keeps real time).
      if (mNextStep < start) mNextStep = start + stepLength;
    }
  }
  // The next frame when the display shows one and it ends before the next step; else the step.
  double next = mNextStep;
  const double interval = mHost.GetFrameInterval();
  if (interval > 0.0 && std::max(start + interval, end) + mFrameCost <= mNextStep + kStepSlack) next = start + interval;
  WaitUntil(next);
  return true;
}
