#pragma once
// GameScene: the engine scene of the game. Its update advances the engine's
// clock, animations, cameras and shaders; the entities' think functions run
// only while the editor exists.
#include "engine/scene/visionscene.h"

class GameScene : public VisionScene_cl {
 public:
  void OnRenderScene() override;
  void OnUpdateScene() override;
  void OnFinishScene() override;
};
