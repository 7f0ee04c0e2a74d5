#include "baselib/threads/timer.h"

#include <cmath>

#include "platform/clock.h"

namespace {
constexpr int64_t kFractionOne = int64_t(1) << 31;
}

Timer::Timer() : mCounterBase(platform::ClockTicks()) {}

void Timer::Update(int64_t now) {
  if (mFixedRate) {
    mTicks += mFixedTicks;
    int64_t fraction = int64_t(mRemainder) + mFixedFraction;
    if (fraction >= kFractionOne) {
      mTicks += 1;
      fraction &= kFractionOne - 1;
    }
    mRemainder = static_cast<int32_t>(fraction);
    return;
  }
  if (mPaused || mPeriod <= 0) return;
  int64_t elapsed = now - mCounterBase + mRemainder;
  // A full period elapsed is a tick.
  if (elapsed < mPeriod) return;
  int64_t n = elapsed / mPeriod;
  if (!mDropRemainder) mRemainder = static_cast<int32_t>(elapsed - n * mPeriod);
  mTicks += static_cast<int32_t>(n);
  mCounterBase = now;
}

void Timer::Pause() { mPaused = true; }

void Timer::Resume() {
  if (!mPaused) return;
  mPaused = false;
  mTicks = 0;
  mRemainder = 0;
  mCounterBase = platform::ClockTicks();
}

void Timer::SetDropRemainder(bool drop) {
  mDropRemainder = drop;
  // A carried remainder would otherwise be added to every later update.
  if (drop) mRemainder = 0;
}

void Timer::ComputeDelta() {
  int32_t delta = mTicks - mTicksAtLastDelta;
  mDeltaTicks = delta > 0 ? delta : 0;
  mTicksAtLastDelta = mTicks;
  mDeltaSeconds = static_cast<float>(mDeltaTicks) / static_cast<float>(mResolution);
}

void Timer::SetFixedRate(double fps) {
  bool wasFixed = mFixedRate;
  if (fps > 0.0) {
    double x = static_cast<double>(mResolution) / fps;
    if (x > 2147483647.0) x = 2147483647.0;  // a vanishing frame rate
    double whole = std::floor(x);
    mFixedTicks = static_cast<int32_t>(whole);
    mFixedFraction = static_cast<int32_t>((x - whole) * static_cast<double>(kFractionOne));
    mFixedRate = true;
    // The remainder changes its unit: clock counts become tick fractions.
    if (!wasFixed) mRemainder = 0;
  } else {
    mFixedRate = false;
    // Real time spent in the fixed mode was counted there already.
    if (wasFixed) {
      mRemainder = 0;
      mCounterBase = platform::ClockTicks();
    }
  }
}

float SmoothingFactor(float a, float dt) { return 1.0f - std::pow(1.0f - a, 10.0f * dt); }
