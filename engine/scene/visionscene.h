#pragma once
// The engine scene: the update, render and finish passes of one frame. Applications subclass
// it and may call the single steps themselves.

#include "engine/core/vrefcounter.h"

class VisionScene_cl : public VRefCounter {
 public:
  // Draws the current render context with its render loop (the default pass: world, entities,
  // mesh-buffer objects and one-frame 3-D drawings).
  virtual void OnRenderScene();
  // Advances the timer, deletes removed entities, runs the animations, the entities' think
  // functions and the camera and status updates.
  virtual void OnUpdateScene();
  // Draws the screen masks and the 2-D overlays of the frame, unless a render loop did.
  virtual void OnFinishScene();

  // The steps of OnUpdateScene.
  static float AdvanceTimer();
  static void CleanupPass();
  static void HandleAnimations(float dt);
  static void RunThinkFunctions();
  static void UpdateCameras();
};
