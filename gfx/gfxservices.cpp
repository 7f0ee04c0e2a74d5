/*
 * Keeps one file-wide table of function pointers and forwards each gfxservice call to its hook, or
 * answers with a default when the hook is empty. The table is read anew at each call, so a hook
 * that is filled, replaced or reset takes effect at the next call. The highlight clock is a plain
 * value beside the table, with no hook behind it.
 */
#include "gfx/gfxservices.h"

#include "baselib/core/blinit.h"

namespace {
GfxServices gServices;
float gHighlightClock = 0.0f;
}  // namespace

GfxServices& GetGfxServices() { return gServices; }
void ResetGfxServices() {
  gServices = GfxServices();
  // The clock goes back to its start too, so no earlier stamp carries over.
  gHighlightClock = 0.0f;
}

void SetHighlightClock(float time) { gHighlightClock = time; }
float GetHighlightClock() { return gHighlightClock; }

namespace gfxservice {

bool HasScene() { return gServices.hasScene != nullptr && gServices.hasScene(); }
float SurfaceHeight(const VisVector_cl& p) { return gServices.surfaceHeight ? gServices.surfaceHeight(p) : 0.0f; }
// Outside any grid the terrain lies at -780.
float TerrainHeight(float x, float y) { return gServices.terrainHeight ? gServices.terrainHeight(x, y) : -780.0f; }
VTextureObject* TimeGradientTexture() { return gServices.timeGradientTexture ? gServices.timeGradientTexture() : nullptr; }
VTextureObject* HighlightTexture() { return gServices.highlightTexture ? gServices.highlightTexture() : nullptr; }
void AddCoronaTest(LightObject* light) {
  if (gServices.addCoronaTest) gServices.addCoronaTest(light);
}
void RemoveCoronaTest(LightObject* light) {
  if (gServices.removeCoronaTest) gServices.removeCoronaTest(light);
}
void FlowVector(float& x, float& y) {
  // Zeroed before the hook runs, so the caller gets no flow when the hook is empty, whatever the
  // variables held before.
  x = y = 0.0f;
  if (gServices.flowVector) gServices.flowVector(x, y);
}
GameCamera* CurrentCamera() { return gServices.currentCamera ? gServices.currentCamera() : nullptr; }
bool GameRunning() { return gServices.gameRunning != nullptr && gServices.gameRunning(); }
float GameTime() { return gServices.gameTime ? gServices.gameTime() : 0.0f; }
void ReassignPreviewEffects() {
  if (gServices.reassignPreviewEffects) gServices.reassignPreviewEffects();
}
void SetToolLayerActive(bool active) {
  if (gServices.setToolLayerActive) gServices.setToolLayerActive(active);
}
const char* FindBoundControl(const char* name) {
  return gServices.findBoundControl ? gServices.findBoundControl(name) : nullptr;
}
int PendingInputKind() { return gServices.pendingInputKind ? gServices.pendingInputKind() : 0; }
VideoSoundSink* CreateVideoSound(int rate, int channels) {
  return gServices.createVideoSound ? gServices.createVideoSound(rate, channels) : nullptr;
}

// This default still does work: with no hook, the base library's own frame step runs.
bool FrameStep() { return gServices.frameStep ? gServices.frameStep() : BLFrameStep(); }

}  // namespace gfxservice
