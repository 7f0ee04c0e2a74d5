#include "Game/gamecommandmanager.h"

#include "Game/gamecommand.h"

GameCommandManager::GameCommandManager() = default;

GameCommandManager::~GameCommandManager() {
  for (auto* n = mCommands.First(); n != nullptr; n = mCommands.Next(n)) delete n->value;
  mCommands.Clear();
}

// Command scripts need the script runtime's processes, not wired here yet.
void GameCommandManager::LoadCommandScripts() {}
void GameCommandManager::ReleaseCommandScripts() {}

GameCommand* GameCommandManager::AddCommand(const BLString& name, int group) {
  if (mCommands.Find(name) != nullptr) return nullptr;
  GameCommand* command = new GameCommand(name, group);
  mCommands.Insert(name, command);
  return command;
}

GameCommand* GameCommandManager::FindCommand(const BLString& name) const {
  auto* node = mCommands.Find(name);
  return node != nullptr ? node->value : nullptr;
}
