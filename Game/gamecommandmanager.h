#pragma once
// The unit command manager: the command scripts and the commands they define.
#include "baselib/containers/maptree.h"
#include "baselib/core/singleton.h"
#include "baselib/strings/blstring.h"

class GameCommand;

class GameCommandManager : public Singleton<GameCommandManager> {
 public:
  GameCommandManager();
  ~GameCommandManager() override;  // deletes the commands

  // Starts every "mod:/scripts/game/command/*.script" as a script process.
  void LoadCommandScripts();
  // Releases the command scripts.
  void ReleaseCommandScripts();

  // Files a command a script defines; a name that exists (ignoring case)
  // keeps its first command and the new one is refused (null).
  GameCommand* AddCommand(const BLString& name, int group);
  // The command of the name (ignoring case), or null.
  GameCommand* FindCommand(const BLString& name) const;
  int GetCommandCount() const { return mCommands.GetCount(); }

 private:
  maptree<BLString, GameCommand*> mCommands;  // owned
};
