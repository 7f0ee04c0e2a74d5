#pragma once
// A fake of the graphics services for the engine layer's tests: effects are
// plain records, the map-load and per-frame calls are counted, the 2-D screen
// size is kept. It installs itself while it lives.
#include <deque>
#include <string>

#include "app/graphicsservices.h"
#include "engine/math/visvector.h"

struct FakeEffect {
  std::string file;
  VisVector_cl position;
  VisVector_cl angles;
  bool stopped = false;
  bool destroyed = false;
};

class FakeGraphics {
 public:
  FakeGraphics() {
    sCurrent = this;
    GraphicsServices services;
    services.createEffect = [](const char* file) -> ParticleEffect* {
      FakeEffect effect;
      effect.file = file;
      sCurrent->effects.push_back(effect);
      return reinterpret_cast<ParticleEffect*>(&sCurrent->effects.back());
    };
    services.destroyEffect = [](ParticleEffect* effect) { Of(effect)->destroyed = true; };
    services.setEffectPosition = [](ParticleEffect* effect, const VisVector_cl& p) { Of(effect)->position = p; };
    services.setEffectOrientation = [](ParticleEffect* effect, const VisVector_cl& a) { Of(effect)->angles = a; };
    services.stopEffect = [](ParticleEffect* effect) { Of(effect)->stopped = true; };
    services.deactivatePostProcessor = [] { ++sCurrent->postProcessorStops; };
    services.reInitTextureCaches = [] { ++sCurrent->textureCacheSetups; };
    services.updateFrame = [] { ++sCurrent->frameUpdates; };
    services.setScreenSize = [](float width, float height) {
      sCurrent->screenWidth = width;
      sCurrent->screenHeight = height;
    };
    SetGraphicsServices(services);
  }
  ~FakeGraphics() {
    SetGraphicsServices(GraphicsServices());
    sCurrent = nullptr;
  }
  FakeGraphics(const FakeGraphics&) = delete;
  FakeGraphics& operator=(const FakeGraphics&) = delete;

  // The record behind an effect handed out; the engine layer never looks inside.
  static FakeEffect* Of(ParticleEffect* effect) { return reinterpret_cast<FakeEffect*>(effect); }

  std::deque<FakeEffect> effects;  // every effect handed out
  int postProcessorStops = 0;
  int textureCacheSetups = 0;
  int frameUpdates = 0;
  float screenWidth = 0.0f;
  float screenHeight = 0.0f;

 private:
  static inline FakeGraphics* sCurrent = nullptr;
};
