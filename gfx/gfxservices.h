#pragma once
// What the rendering helpers need of the layers above them: the scene (heights, clocks, textures,
// the corona test list, the flow vector, the current game camera), the game session (its running
// time), the game screens (their model previews), the tool windows (switching the tool layer),
// input (bound control names, pending key or button input) and sound (the sound of videos). The
// program's top fills the hooks it has; a hook left empty answers as when there is no such
// service (no scene, no game, no input, no sound). Tests install fakes.
#include <cstdint>

#include "engine/math/visvector.h"

class GameCamera;
class LightObject;
class VTextureObject;

// The sound of a playing video: 16-bit interleaved samples at the rate and channel count the
// sink was made for. Made by the sound service, deleted by the video.
class VideoSoundSink {
 public:
  virtual ~VideoSoundSink() = default;
  virtual void Queue(const int16_t* samples, int frames) = 0;
  // Volume 0..1 (the video volume setting).
  virtual void SetVolume(float volume) = 0;
  virtual void Stop() = 0;
};

struct GfxServices {
  // Scene.
  bool (*hasScene)() = nullptr;
  float (*surfaceHeight)(const VisVector_cl& point) = nullptr;  // terrain or water, the higher
  float (*terrainHeight)(float x, float y) = nullptr;
  VTextureObject* (*timeGradientTexture)() = nullptr;
  VTextureObject* (*highlightTexture)() = nullptr;
  void (*addCoronaTest)(LightObject* light) = nullptr;
  void (*removeCoronaTest)(LightObject* light) = nullptr;
  void (*flowVector)(float& x, float& y) = nullptr;
  GameCamera* (*currentCamera)() = nullptr;
  // Game session: whether one runs, and its running time in seconds.
  bool (*gameRunning)() = nullptr;
  float (*gameTime)() = nullptr;
  // Game screens.
  void (*reassignPreviewEffects)() = nullptr;
  // Tool windows.
  void (*setToolLayerActive)(bool active) = nullptr;
  // Input: the control bound to "context.action" (or "action"), null when none; the kind of the
  // pending input record, 0 when none (14 and 15 are key and button input).
  const char* (*findBoundControl)(const char* name) = nullptr;
  int (*pendingInputKind)() = nullptr;
  // The frame step of the video loop (the base library's, when empty).
  bool (*frameStep)() = nullptr;
  // Sound: a sink for a video's sound, null without a sound device.
  VideoSoundSink* (*createVideoSound)(int sampleRate, int channels) = nullptr;
};

GfxServices& GetGfxServices();
// Puts every hook back to empty.
void ResetGfxServices();

// The scene's highlight clock: stamped by the effect library when a highlighted effect is asked
// for, read by the highlight lighting.
void SetHighlightClock(float time);
float GetHighlightClock();

// The answers of the hooks, with the defaults of a missing service.
namespace gfxservice {
bool HasScene();
float SurfaceHeight(const VisVector_cl& point);
float TerrainHeight(float x, float y);
VTextureObject* TimeGradientTexture();
VTextureObject* HighlightTexture();
void AddCoronaTest(LightObject* light);
void RemoveCoronaTest(LightObject* light);
void FlowVector(float& x, float& y);
GameCamera* CurrentCamera();
bool GameRunning();
float GameTime();
void ReassignPreviewEffects();
void SetToolLayerActive(bool active);
const char* FindBoundControl(const char* name);
int PendingInputKind();
VideoSoundSink* CreateVideoSound(int sampleRate, int channels);
bool FrameStep();
}  // namespace gfxservice
