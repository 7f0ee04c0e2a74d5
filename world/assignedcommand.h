#pragma once
// AssignedCommand: one command of a unit's command set with its enabled
// state. The command belongs to the game's command manager; the world only
// holds the pointer and asks the manager for its name and group through the
// scene link.
class GameCommand;

struct AssignedCommand {
  GameCommand* mCommand = nullptr;  // not owned
  bool mEnabled = false;
};
