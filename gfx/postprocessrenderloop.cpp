#include "gfx/postprocessrenderloop.h"

PostProcessRenderLoop* gRenderLoop = nullptr;

PostProcessRenderLoop::PostProcessRenderLoop() = default;

PostProcessRenderLoop::~PostProcessRenderLoop() {
  if (gRenderLoop == this) gRenderLoop = nullptr;
}

// The passes hold no engine resources yet.
void PostProcessRenderLoop::ReleaseResources() { mHasResources = false; }
