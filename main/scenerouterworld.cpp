/*
 * Answers the route finder's questions from the gGame and gEditor globals at each call, so the one
 * shared world stays valid while games and the editor come and go.
 */
#include "main/scenerouterworld.h"

#include "Game/game.h"
#include "editor/editor.h"

SceneRouterWorld& GetSceneRouterWorld() {
  static SceneRouterWorld world;
  return world;
}

void InstallRouterWorld() { InstallWorldRouter(&GetSceneRouterWorld()); }

bool SceneRouterWorld::HasGame() { return gGame != nullptr; }

uint32_t SceneRouterWorld::GetStepCounter() {
  return gGame != nullptr ? static_cast<uint32_t>(gGame->GetStepCounter()) : 0;
}

bool SceneRouterWorld::IsMultiplayerMode() { return gGame != nullptr && gGame->IsMultiplayerMode(); }

bool SceneRouterWorld::IsEditorRunning() { return gEditor != nullptr; }
