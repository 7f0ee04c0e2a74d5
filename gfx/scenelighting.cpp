/*
 * Sets up the light and bloom with the scene, then passes on only those clock settings that differ
 * from the light's current time.
 */
#include "gfx/scenelighting.h"

SceneLighting::SceneLighting() {
  mLighting.SetTime(VSceneClock());
  mBloom.ApplyParameters();
}

SceneLighting::~SceneLighting() = default;

void SceneLighting::SetClock(int hours, int minutes, int seconds) {
  const VSceneClock& now = mLighting.GetClock();
  if (now.hours == hours && now.minutes == minutes && now.seconds == seconds) return;
  mLighting.SetTime(VSceneClock{hours, minutes, seconds});
}
