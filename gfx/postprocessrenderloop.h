#pragma once
// The post-processing render loop: the engine application's render loop,
// holding the managed resources and the entity collection of the passes.
#include "engine/core/vrefcounter.h"

class PostProcessRenderLoop : public VRefCounter {
 public:
  PostProcessRenderLoop();
  ~PostProcessRenderLoop() override;

  // At the end of the main loop: releases the two managed resources and
  // deletes the entity collection.
  void ReleaseResources();
  bool HasResources() const { return mHasResources; }

 private:
  bool mHasResources = true;
};

// The render loop; null before the start-up creates it and after its release.
extern PostProcessRenderLoop* gRenderLoop;
