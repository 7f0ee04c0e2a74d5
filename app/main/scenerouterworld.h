#pragma once
// The route finder's questions answered by the world's real classes: the
// scene, its objects, the game and the editor. Where a class does not offer a
// feature yet, the answer is that of an object without it. Installed by the
// program's start-up.
#include "router/routerworld.h"

class SceneRouterWorld : public RouterWorld {
 public:
  EActor* ActorOf(EGenericObject* object) override;
  EGenericObject* ObjectOf(EActor* actor) override;
  const BLWString& GetName(EActor* actor) override;

  float GetFloorHeight(const VisVector_cl& point) override;
  float GroundHeightAt(float x, float y) override;

  bool HasGame() override;
  uint32_t GetStepCounter() override;
  bool IsMultiplayerMode() override;
  bool IsEditorRunning() override;
};

// The program's one instance.
SceneRouterWorld& GetSceneRouterWorld();
