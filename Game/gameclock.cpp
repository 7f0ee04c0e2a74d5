/*
 * Advances the game's step clock and moves it through a save archive as five values in a fixed
 * order. Writing and reading must keep the same order and types, since the record carries no field
 * names.
 */
#include "Game/gameclock.h"

#include <cmath>

#include "baselib/streams/archive.h"
#include "physics/phcontrol.h"
#include "world/blockreader.h"

void GameClock::Reset() {
  mStepCount = 0;
  mGameTime = 0.0f;
  mStepLength = 0.0f;
  mRealTime = 0.0f;
  mRealTimeDelta = 0.0f;
}

void GameClock::Step(float stepLength, float now) {
  ++mStepCount;
  mStepLength = stepLength;
  mGameTime += stepLength;
  mRealTimeDelta = now - mRealTime;
  mRealTime = now;
}

bool GameClock::SerializeTo(Archive& a) const {
  PHControl* physics = PHControl::GetCurrent();
  a.Write(static_cast<unsigned int>(mStepCount));
  a.Write(mGameTime);
  a.Write(mStepLength);
  a.Write(static_cast<long>(physics != nullptr ? physics->GetStepCounter() : 0));
  a.Write(mRealTimeDelta);
  return true;
}

bool GameClock::SerializeFrom(Archive& a) {
  ArchiveBlockReader in(a, "the game clock");
  uint32_t steps = 0;
  float gameTime = 0.0f, stepLength = 0.0f, delta = 0.0f;
  long physicsSteps = 0;
  if (!in.UInt(steps, "the step count") || !in.Float(gameTime, "the game time") ||
      !in.Float(stepLength, "the step length"))
    return false;
  // The physics step value is read only to get past it to the last field; the clock does not keep
  // it.
  if (a.IsDamaged() || a.Read(physicsSteps) == 0) return in.Fail("cut off in the physics steps");
  if (!in.Float(delta, "the real time of a step")) return false;
  // NaN passes a "less than zero" test, hence the finite checks. The real-time delta may be
  // negative.
  if (!std::isfinite(gameTime) || !std::isfinite(stepLength) || !std::isfinite(delta) || gameTime < 0.0f ||
      stepLength < 0.0f)
    return in.Fail("times that are no times (%g, %g, %g)", static_cast<double>(gameTime),
                   static_cast<double>(stepLength), static_cast<double>(delta));
  // Members change only from here on, after every check. mRealTime is not in the record, so the
  // next Step measures from the old stamp unless SetRealTime is called first.
  mStepCount = steps;
  mGameTime = gameTime;
  mStepLength = stepLength;
  mRealTimeDelta = delta;
  return true;
}
