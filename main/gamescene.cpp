/*
 * Runs the engine scene's update and render steps inside profiling brackets. The update takes one
 * time step from the timer and passes that same value to the animations and the shaders, so both
 * advance equally. Rendering and finishing go straight to the base scene.
 */
#include "main/gamescene.h"

#include "app/profilingrows.h"
#include "editor/editor.h"
#include "engine/core/vision.h"

void GameScene::OnUpdateScene() {
  // Function-local statics register the rows once, on the first call; later frames reuse the ids.
  static const int kRow = RegisterProfilingRow("OnUpdateScene");
  static const int kRows[4] = {RegisterProfilingRow("OnUpdateScene1"), RegisterProfilingRow("OnUpdateScene2"),
                               RegisterProfilingRow("OnUpdateScene3"), RegisterProfilingRow("OnUpdateScene4")};
  // This outer row encloses the four part rows and also AdvanceTimer, which no part row covers. An
  // early return further down would leave rows started but not stopped.
  Vision::Profiling.StartElementProfiling(kRow);
  const float dt = AdvanceTimer();
  Vision::Profiling.StartElementProfiling(kRows[0]);
  CleanupPass();
  HandleAnimations(dt);
  Vision::Profiling.StopElementProfiling(kRows[0]);
  Vision::Profiling.StartElementProfiling(kRows[1]);
  if (gEditor != nullptr) RunThinkFunctions();
  Vision::Profiling.StopElementProfiling(kRows[1]);
  Vision::Profiling.StartElementProfiling(kRows[2]);
  UpdateCameras();
  Vision::Shaders.AnimateShaders(dt);
  Vision::Profiling.StopElementProfiling(kRows[2]);
  Vision::Profiling.StartElementProfiling(kRows[3]);
  Vision::UpdateInternalStatusPreRender();
  Vision::UpdateProfiling();
  Vision::Profiling.StopElementProfiling(kRows[3]);
  Vision::Profiling.StopElementProfiling(kRow);
}

void GameScene::OnRenderScene() {
  static const int kRow = RegisterProfilingRow("OnRenderScene");
  Vision::Profiling.StartElementProfiling(kRow);
  VisionScene_cl::OnRenderScene();
  Vision::Profiling.StopElementProfiling(kRow);
}

void GameScene::OnFinishScene() { VisionScene_cl::OnFinishScene(); }
