#pragma once
// The route finder's world of the program: the scene's answers, with the game
// and the editor asked directly. Installed by the program's start-up with the
// scene's router entries.
#include "world/worldrouterworld.h"

class SceneRouterWorld : public WorldRouterWorld {
 public:
  bool HasGame() override;
  uint32_t GetStepCounter() override;
  bool IsMultiplayerMode() override;
  bool IsEditorRunning() override;
};

// The program's one instance.
SceneRouterWorld& GetSceneRouterWorld();

// Installs the world into the route finder and the route finder's
// registration of obstacles into the scene's link table.
void InstallRouterWorld();
