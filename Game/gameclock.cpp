#include "Game/gameclock.h"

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
