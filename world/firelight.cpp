/*
 * Keeps one point light in step with a burning fire. Update multiplies Strength, DayShare and
 * Flicker into an intensity, creates the light when there is none, moves and resizes it, and
 * removes it once the fire stops burning. The engine can delete the light on its own, so the
 * stored pointer is looked up in the engine's list before it is used.
 */
#include "world/firelight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/vision.h"
#include "engine/scene/vislightsource.h"

namespace {

// Whether the engine still holds the light (its shutdown deletes every light).
bool FireLightAlive(const VisLightSource_cl* light) {
  if (light == nullptr || !Vision::IsInitialized()) return false;
  for (int i = 0; i < Vision::Game.GetLightSourceCount(); ++i)
    if (Vision::Game.GetLightSource(i) == light) return true;
  return false;
}

}  // namespace

FireLight::~FireLight() { Remove(); }

float FireLight::Strength(float innerRadius, float heat, bool large) {
  if (!std::isfinite(innerRadius) || !std::isfinite(heat)) return 0.0f;
  // Bright enough to colour the ground, not so bright that the flames drown in it.
  const float size = std::clamp(innerRadius / 150.0f, 0.4f, 1.25f);
  // A cold fire keeps 0.4 of its strength. Radius 150, heat 0.5 and large flames give 1 * 0.7 *
  // 1.3 = 0.91.
  const float warmth = 0.4f + 0.6f * std::clamp(heat, 0.0f, 1.0f);
  return size * warmth * (large ? 1.3f : 1.0f);
}

float FireLight::Reach(float innerRadius, bool large) {
  const float r = std::isfinite(innerRadius) ? innerRadius : 0.0f;
  return std::clamp(500.0f + 4.0f * r, 500.0f, 2500.0f) * (large ? 1.3f : 1.0f);
}

float FireLight::Flicker(float seconds, float phase) {
  const float t = std::isfinite(seconds) ? std::fmod(seconds, 3600.0f) : 0.0f;
  const float p = std::isfinite(phase) ? phase : 0.0f;
  // The sines swing by at most 0.09 and 0.06 around 0.85, which bounds the factor to 0.70 .. 1.00.
  return 0.85f + 0.09f * std::sin(7.3f * t + p) + 0.06f * std::sin(13.1f * t + 2.1f * p);
}

float FireLight::DayShare(float night) {
  return 0.1f + 0.9f * std::clamp(std::isfinite(night) ? night : 0.0f, 0.0f, 1.0f);
}

void FireLight::Update(const State& fire, float night, float seconds, float phase) {
  if (!fire.burning || !Vision::IsInitialized()) {
    Remove();
    return;
  }
  const float intensity = Strength(fire.innerRadius, fire.heat, fire.large) * DayShare(night) * Flicker(seconds, phase);
  // The light stands in the flames, above the fire's centre.
  const VisVector_cl at = fire.position + VisVector_cl(0, 0, std::clamp(fire.innerRadius, 0.0f, 400.0f) * 0.5f + 80.0f);
  // A light the engine has deleted is forgotten here, so that the setters below work on a new one.
  if (mLight != nullptr && !FireLightAlive(mLight)) mLight = nullptr;
  if (mLight == nullptr) {
    mLight = Vision::Game.CreateLight(at, VIS_LIGHT_POINT, Reach(fire.innerRadius, fire.large));
    if (mLight == nullptr) return;
    mLight->SetColor(VColorRef(kRed, kGreen, kBlue, 255));
  }
  mLight->SetPosition(at);
  mLight->SetRadius(Reach(fire.innerRadius, fire.large));
  mLight->SetIntensity(std::clamp(intensity, 0.0f, 4.0f));
}

void FireLight::Remove() {
  if (FireLightAlive(mLight)) Vision::Game.RemoveLight(mLight);
  mLight = nullptr;
}
