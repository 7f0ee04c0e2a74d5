#pragma once
// The script API's Weather namespace: the scene's rain (with hail), fog (with
// its colour), snow, storm and lightning flash. Without a scene the setters
// do nothing and the getters give 0, false or the fog's white.

namespace ScriptApi {
namespace Weather {

// Every intensity setter clamps to 0 .. 1 and shows the effect above 0.01.
void SetRainIntensity(float intensity_);
float GetRainIntensity();
void SetSnowIntensity(float intensity_);
float GetSnowIntensity();
void SetFogIntensity(float intensity_);
float GetFogIntensity();
// Component 0 red, 1 green, 2 blue; another component is refused (logged)
// and the colour kept.
void SetFogColor(int component_, unsigned char value_);
unsigned char GetFogColor(int component_);
void SetStormIntensity(float intensity_);
float GetStormIntensity();
// Unclamped.
void SetStormSpeed(float speed_);
float GetStormSpeed();
void SetFlashIntensity(float intensity_);
float GetFlashIntensity();
// A 250 ms flash from now.
void SetFlashNow();
bool IsFlashing();
void SetRainVisible(bool visible_);
void SetFogVisible(bool visible_);
void SetSnowVisible(bool visible_);
void SetStormVisible(bool visible_);
void SetFlashVisible(bool visible_);
bool IsRainVisible();
bool IsFogVisible();
bool IsSnowVisible();
bool IsStormVisible();
bool IsFlashVisible();
void SetHail(bool hail_);
bool GetHail();

}  // namespace Weather
}  // namespace ScriptApi
