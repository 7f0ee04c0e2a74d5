#pragma once
// The installed modifications as the mods menu sees them, and the switch to one of them. The
// modification manager stands above the screens; the program's start-up installs the two calls.
#include <vector>

#include "baselib/strings/blwstring.h"

struct GuiModEntry {
  BLWString name;
  BLWString directory;  // empty for the base game
  BLWString author;
  BLWString icon;
  BLWString comment;
  int major = 0;  // the program version the modification needs
  int minor = 0;
};

struct ModsLink {
  // Every installed modification, in the manager's order.
  std::vector<GuiModEntry> (*listMods)() = nullptr;
  // Makes the modification of that folder (empty: the base game) the active one and reloads
  // what it changes.
  void (*activateMod)(const BLWString& directory) = nullptr;
};

ModsLink& GetModsLink();

// Whether a modification needing major.minor runs on this program: the versions compare as
// (major, minor) pairs.
bool IsModVersionUsable(int major, int minor);
