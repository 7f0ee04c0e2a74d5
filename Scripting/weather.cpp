// The Weather namespace over the scene's five weather objects.
#include "Scripting/weather.h"

#include "baselib/console/console.h"
#include "platform/clock.h"
#include "world/escene.h"
#include "world/precipitation.h"

namespace ScriptApi {
namespace Weather {

namespace {

// Maps a scene kind to its weather object. The result is null without a scene, for an unknown
// kind, or when the scene's own pointer is null, so callers have to test it.
WeatherObject* WeatherObjectOf(int kind) {
  if (gScene == nullptr) return nullptr;
  switch (kind) {
    case EScene::kRain: return gScene->mRain;
    case EScene::kFog: return gScene->mFog;
    case EScene::kSnow: return gScene->mSnow;
    case EScene::kStorm: return gScene->mStorm;
    case EScene::kFlash: return gScene->mFlash;
    default: return nullptr;
  }
}

// Intensities go through the scene by kind, not through the weather object as visibility does.
// Without a scene the value is dropped, not kept for a later one.
void SetIntensityOf(int kind, float intensity) {
  if (gScene != nullptr) gScene->SetWeatherIntensity(kind, intensity);
}

float IntensityOf(int kind) { return gScene != nullptr ? gScene->GetWeatherIntensity(kind) : 0.0f; }

// Works on the object directly and leaves the stored intensity out of it. By the header's rule an
// intensity setter also decides whether the effect is shown, so the later of the two calls counts.
void SetVisibleOf(int kind, bool visible) {
  if (WeatherObject* object = WeatherObjectOf(kind)) object->SetVisible(visible);
}

// A missing object counts as not visible, so false does not tell a hidden effect from an absent
// one.
bool IsVisibleOf(int kind) {
  const WeatherObject* object = WeatherObjectOf(kind);
  return object != nullptr && object->IsVisible();
}

// Both fog colour functions ask this first, so that only 0, 1 and 2 reach the fog's channel calls;
// -1 and 3 are turned away.
bool IsColorComponent(int component) { return component >= 0 && component <= 2; }

// Divides the frequency first to get ticks per millisecond: at 10,000,000 ticks a second that is
// 10,000, and 50,000,000 ticks give 5000 ms. The integer division drops part milliseconds, and the
// clock must run at 1000 ticks a second or more.
int64_t WeatherNowMilliseconds() { return platform::ClockTicks() / (platform::ClockFrequency() / 1000); }

}  // namespace

void SetRainIntensity(float intensity_) { SetIntensityOf(EScene::kRain, intensity_); }
float GetRainIntensity() { return IntensityOf(EScene::kRain); }
void SetSnowIntensity(float intensity_) { SetIntensityOf(EScene::kSnow, intensity_); }
float GetSnowIntensity() { return IntensityOf(EScene::kSnow); }
void SetFogIntensity(float intensity_) { SetIntensityOf(EScene::kFog, intensity_); }
float GetFogIntensity() { return IntensityOf(EScene::kFog); }

void SetFogColor(int component_, unsigned char value_) {
  // Tested before the scene, so a wrong component is logged even when no scene is loaded.
  if (!IsColorComponent(component_)) {
    LogPrintf("?Weather::SetFogColor: no colour component %d (0 red, 1 green, 2 blue); the colour is kept",
              component_);
    return;
  }
  if (gScene != nullptr && gScene->mFog != nullptr) gScene->mFog->SetColorChannel(component_, value_);
}

unsigned char GetFogColor(int component_) {
  if (!IsColorComponent(component_)) {
    LogPrintf("?Weather::GetFogColor: no colour component %d (0 red, 1 green, 2 blue)", component_);
    return 0;
  }
  if (gScene == nullptr || gScene->mFog == nullptr) return 0;
  return gScene->mFog->GetColorChannel(component_);
}

void SetStormIntensity(float intensity_) { SetIntensityOf(EScene::kStorm, intensity_); }
float GetStormIntensity() { return IntensityOf(EScene::kStorm); }

// The speed belongs to the storm object alone, so this goes past the scene's intensity call and
// needs both the scene and its storm.
void SetStormSpeed(float speed_) {
  if (gScene != nullptr && gScene->mStorm != nullptr) gScene->mStorm->SetSpeed(speed_);
}

float GetStormSpeed() { return gScene != nullptr && gScene->mStorm != nullptr ? gScene->mStorm->GetSpeed() : 0.0f; }

void SetFlashIntensity(float intensity_) { SetIntensityOf(EScene::kFlash, intensity_); }
float GetFlashIntensity() { return IntensityOf(EScene::kFlash); }

void SetFlashNow() {
  // The flash gets its start time from here, in milliseconds; whatever later advances or ends it
  // has to count on the same clock.
  if (gScene != nullptr && gScene->mFlash != nullptr) gScene->mFlash->Start(Flash::kDefaultLength, WeatherNowMilliseconds());
}

bool IsFlashing() { return gScene != nullptr && gScene->mFlash != nullptr && gScene->mFlash->IsFlashing(); }

void SetRainVisible(bool visible_) { SetVisibleOf(EScene::kRain, visible_); }
void SetFogVisible(bool visible_) { SetVisibleOf(EScene::kFog, visible_); }
void SetSnowVisible(bool visible_) { SetVisibleOf(EScene::kSnow, visible_); }
void SetStormVisible(bool visible_) { SetVisibleOf(EScene::kStorm, visible_); }
void SetFlashVisible(bool visible_) { SetVisibleOf(EScene::kFlash, visible_); }
bool IsRainVisible() { return IsVisibleOf(EScene::kRain); }
bool IsFogVisible() { return IsVisibleOf(EScene::kFog); }
bool IsSnowVisible() { return IsVisibleOf(EScene::kSnow); }
bool IsStormVisible() { return IsVisibleOf(EScene::kStorm); }
bool IsFlashVisible() { return IsVisibleOf(EScene::kFlash); }

// Hail is a switch on the rain object, not a weather kind of its own: without rain in the scene
// the call has no effect and GetHail answers false.
void SetHail(bool hail_) {
  if (gScene != nullptr && gScene->mRain != nullptr) gScene->mRain->SetHail(hail_);
}

bool GetHail() { return gScene != nullptr && gScene->mRain != nullptr && gScene->mRain->IsHail(); }

}  // namespace Weather
}  // namespace ScriptApi
