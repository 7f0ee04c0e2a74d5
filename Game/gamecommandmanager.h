#pragma once
// The unit commands: the command scripts and the command each script object
// defines, found by name. A later command of a name shadows an earlier one,
// which becomes active again when the later one goes.
#include "baselib/containers/list.h"
#include "baselib/containers/maptree.h"
#include "baselib/core/singleton.h"
#include "baselib/strings/blstring.h"

class GameCommand;

class GameCommandManager : public Singleton<GameCommandManager> {
 public:
  static constexpr char16_t kCommandFolder[] = u"mod:/scripts/game/command/";

  GameCommandManager();
  // Deletes the commands no script owns; no command unregisters meanwhile.
  ~GameCommandManager() override;

  // The manager when it exists; never creates it.
  static GameCommandManager* GetExisting() { return sExisting; }

  // Starts every "mod:/scripts/game/command/*.script" (in name order) as a
  // script process of the lowest priority.
  void LoadCommandScripts();
  // Ends the processes of the script-owned commands; one scheduler step
  // reaps them, and their commands go with them.
  void UnloadCommandScripts();

  // Files the command under its name: an other command of the name is
  // shadowed. The first "MoveTo" and "FlyTo" are the move and fly commands.
  GameCommand* RegisterCommand(GameCommand* command);
  // Takes a command out (its destructor calls it): the last shadowed command
  // of its name becomes active again, and the objects that had the command
  // get that one (or lose the command). Deletes nothing.
  void UnregisterCommand(GameCommand* command);

  // The active command of the name (ignoring case), or null.
  GameCommand* FindCommand(const BLString& name) const;
  int GetCommandCount() const { return mCommands.GetCount(); }
  int GetShadowedCount() const { return mShadowed.GetCount(); }
  GameCommand* GetMoveCommand() const { return mMoveCommand; }
  GameCommand* GetFlyCommand() const { return mFlyCommand; }
  // The active commands in name order.
  const maptree<BLString, GameCommand*>& GetCommands() const { return mCommands; }

 private:
  maptree<BLString, GameCommand*> mCommands;
  list<GameCommand*> mShadowed;
  GameCommand* mMoveCommand = nullptr;
  GameCommand* mFlyCommand = nullptr;
  bool mDestroying = false;
  static inline GameCommandManager* sExisting = nullptr;
};
