#pragma once
// The unit command manager: the command scripts and the commands they define.
#include "baselib/core/singleton.h"

class GameCommandManager : public Singleton<GameCommandManager> {
 public:
  GameCommandManager();
  ~GameCommandManager() override;

  // Starts every "mod:/scripts/game/command/*.script" as a script process.
  void LoadCommandScripts();
  // Releases the command scripts.
  void ReleaseCommandScripts();
  int GetCommandCount() const { return 0; }
};
