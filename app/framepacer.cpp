#include "app/framepacer.h"

#include <algorithm>
#include <cmath>

bool gFirstFrame = true;

namespace {
constexpr double kMaxSample = 0.5;
// Below this much time left the wait spins instead of sleeping.
constexpr double kSpinWindow = 0.0015;
constexpr float kPausedSpeed = 0.01f;
}  // namespace

int ComputeFramesPerStep(double smoothed, int previous, double stepLength, float gameSpeed) {
  if (gameSpeed < kPausedSpeed) return 1;
  double x = smoothed;
  for (int i = 0; i < FramePacer::kMaxFramesPerStep; ++i) {
    if (i == previous + 1) x *= 1.2;
    if (x > stepLength / (i + 1)) return i;
  }
  return FramePacer::kMaxFramesPerStep;
}

void FramePacer::WaitUntil(double time) {
  for (;;) {
    const double left = time - mHost.Now();
    if (left <= 0.0) return;
    if (left > kSpinWindow) mHost.Sleep(left - kSpinWindow);
  }
}

bool FramePacer::Pass() {
  if (!mHost.IsSimulationRunning()) return mHost.Frame(true);

  const double stepStart = mHost.Now();
  if (!mHost.Frame(true)) return false;
  const double now = mHost.Now();
  const float speed = mHost.GetGameSpeed();
  if (speed < kPausedSpeed) return true;

  const double sample = std::min(now - stepStart, kMaxSample);
  const double interval = std::min(now - mPreviousPassTime, kMaxSample);
  mPreviousPassTime = now;
  mSmoothed += (1.0 - std::pow(0.95, 10.0 * interval)) * (sample - mSmoothed);
  if (sample > mSmoothed) mSmoothed = sample;

  const double stepLength = mHost.GetStepLength();
  mFramesPerStep = ComputeFramesPerStep(mSmoothed, mFramesPerStep, stepLength, speed);
  const int n = mFramesPerStep;
  if (n > 0) {
    const double slice = stepLength / n;
    WaitUntil(stepStart + slice);
    mHost.SetFrameShare(1.0f / static_cast<float>(n));
    for (int k = 2; k <= n; ++k) {
      if (!mHost.Frame(false)) return false;
      WaitUntil(stepStart + k * slice);
    }
    return true;
  }
  // One frame is longer than a step: keep the game's pace with extra steps.
  mHost.SetFrameShare(1.0f);
  const int whole = static_cast<int>(speed);
  for (int i = 1; i < whole; ++i) mHost.RunFixedStep();
  WaitUntil(stepStart + (1.0 / mHost.GetTicksPerSecond()) / mHost.GetTimeScale());
  return true;
}
