#pragma once
// A render loop: what the engine runs to draw one render context. A context without a loop of
// its own is drawn by the engine's default pass (VisionRenderLoop_cl). Loops draw through the
// helper calls of Vision::RenderLoopHelper.

#include "engine/core/vrefcounter.h"

class IVisRenderLoop_cl : public VRefCounter {
 public:
  // Draws the current render context; userData is the context's user pointer.
  virtual void OnDoRenderLoop(void* userData) = 0;
};

// The default pass: the world, the entities, the mesh-buffer objects and the frame's 3-D lines.
class VisionRenderLoop_cl : public IVisRenderLoop_cl {
 public:
  void OnDoRenderLoop(void* userData) override;
};
