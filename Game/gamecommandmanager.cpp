#include "Game/gamecommandmanager.h"

GameCommandManager::GameCommandManager() = default;

GameCommandManager::~GameCommandManager() = default;

// Command scripts need the script runtime's processes, not wired here yet.
void GameCommandManager::LoadCommandScripts() {}
void GameCommandManager::ReleaseCommandScripts() {}
