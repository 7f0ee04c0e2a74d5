/*
 * Fills the scene link with functions that tell the game mode and whether an editor exists, then
 * installs the commands of the scene and the prototype manager.
 */
#include "app/main/worldlink.h"

#include "Game/game.h"
#include "editor/editor.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

// Reads gGame at each call, so the answer follows the game; -1 means no game.
int CurrentGameMode() { return gGame != nullptr ? gGame->GetGameMode() : -1; }
bool EditorExists() { return gEditor != nullptr; }

}  // namespace

void InstallWorldLink() {
  SceneLink& link = GetSceneLink();
  link.gameMode = CurrentGameMode;
  link.isMultiplayerMode = &VI3::Game::IsMultiplayerMode;
  link.isServerMode = &VI3::Game::IsServerMode;
  link.isServerSessionMode = &VI3::Game::IsServerSessionMode;
  link.isClientMode = &VI3::Game::IsClientMode;
  link.isClientMatchMode = &VI3::Game::IsClientMatchMode;
  link.editorExists = EditorExists;
  EScene::InstallCommands();
  EPrototypeManager::InstallCommands();
}
