#pragma once
// SceneLighting: the scene's time-of-day light and bloom, made and freed together with the scene.
// The scene hands every change of its clock to SetClock; the save stream writes the two blocks
// through GetLighting().Write and GetBloom().Write.
#include "gfx/bloom.h"
#include "gfx/lightingmanager.h"

class SceneLighting {
 public:
  // The light at 12:00:00, the bloom with the bloom variables applied.
  SceneLighting();
  ~SceneLighting();
  SceneLighting(const SceneLighting&) = delete;
  SceneLighting& operator=(const SceneLighting&) = delete;

  // Moves the light to the clock; an unchanged clock does nothing.
  void SetClock(int hours, int minutes, int seconds);

  LightingManager& GetLighting() { return mLighting; }
  Bloom& GetBloom() { return mBloom; }

 private:
  LightingManager mLighting;
  Bloom mBloom;
};
