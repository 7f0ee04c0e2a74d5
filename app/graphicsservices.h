#pragma once
// The graphics layer's services that the engine layer calls (the emitters'
// particle effects, the world's map load and per-frame passes, the screen
// mode), installed by the program's start-up; each may be empty while the
// graphics layer is not there. Effects are only passed on, never looked into.
class ParticleEffect;
class VisVector_cl;

struct GraphicsServices {
  // A live particle effect of the emitter file; null when it cannot be made.
  ParticleEffect* (*createEffect)(const char* file) = nullptr;
  // Removes and deletes the effect.
  void (*destroyEffect)(ParticleEffect* effect) = nullptr;
  void (*setEffectPosition)(ParticleEffect* effect, const VisVector_cl& position) = nullptr;
  void (*setEffectOrientation)(ParticleEffect* effect, const VisVector_cl& angles) = nullptr;
  // The effect stops emitting; its particles die out.
  void (*stopEffect)(ParticleEffect* effect) = nullptr;
  // Before a map loads: an active post-processor is switched off.
  void (*deactivatePostProcessor)() = nullptr;
  // After a map loaded: every texture cache is set up anew.
  void (*reInitTextureCaches)() = nullptr;
  // Once per frame after the statistics: the post-processors, the video
  // player, the texts' screen masks and the particles, in this order.
  void (*updateFrame)() = nullptr;
  // After the scene pass: the active post-processor's step.
  void (*renderPostEffect)() = nullptr;
  // The 2-D drawing's screen size after a change of screen mode.
  void (*setScreenSize)(float width, float height) = nullptr;
};

void SetGraphicsServices(const GraphicsServices& services);
const GraphicsServices& GetGraphicsServices();
