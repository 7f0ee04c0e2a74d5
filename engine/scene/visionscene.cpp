/*
 * Passes each stage of a frame on to engine-wide objects and keeps no state of its own. The one
 * value handed along is the time step, which the timer yields and the animations and shaders
 * consume.
 */
#include "engine/scene/visionscene.h"

#include "engine/scene/visgame.h"
#include "engine/core/visglobals.h"
#include "engine/render/visrenderpass.h"
#include "engine/render/visrendercontext.h"
#include "engine/core/viscore.h"
#include "engine/render/visshaders.h"
#include "engine/core/vistimer.h"

float VisionScene_cl::AdvanceTimer() {
  Vision::Timer.Update();
  return Vision::Timer.GetTimeDifference();
}

void VisionScene_cl::CleanupPass() { Vision::Game.RunCleanupPass(); }

void VisionScene_cl::HandleAnimations(float dt) { Vision::Game.HandleAllAnimations(dt); }

void VisionScene_cl::RunThinkFunctions() { Vision::Game.RunThinkFunctions(); }

void VisionScene_cl::UpdateCameras() {
  // Context cameras follow their entities when asked; nothing is cached.
}

void VisionScene_cl::OnUpdateScene() {
  // The timer comes first because dt feeds both HandleAnimations and AnimateShaders. The cleanup
  // pass runs before the think functions, so removals they request wait for a later pass.
  const float dt = AdvanceTimer();
  CleanupPass();
  HandleAnimations(dt);
  RunThinkFunctions();
  UpdateCameras();
  Vision::Shaders.AnimateShaders(dt);
  Vision::UpdateInternalStatusPreRender();
  Vision::UpdateProfiling();
}

void VisionScene_cl::OnRenderScene() {
  // Without a current context nothing is drawn.
  if (VisRenderContext_cl* ctx = VisRenderContext_cl::GetCurrentContext()) ctx->RenderScene();
}

void VisionScene_cl::OnFinishScene() {
  // A render loop that drew the masks already leaves nothing to do.
  if (!VisCore::Get().m_bMasksDrawn) Vision::RenderScreenMasks();
}
