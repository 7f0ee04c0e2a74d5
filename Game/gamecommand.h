#pragma once
// GameCommand: a unit command (drive, extinguish, treat ...) that a command
// script defines: its name and the group it is filed under on a unit.
#include "baselib/strings/blstring.h"

class GameCommand {
 public:
  GameCommand(const BLString& name, int group) : mName(name), mGroup(group) {}

  const BLString& GetName() const { return mName; }
  int GetGroup() const { return mGroup; }

 private:
  BLString mName;
  int mGroup;
};
