#pragma once
// What the editor asks of the program above it: the modification manager's list, its switch and
// its rescan. The composition root fills the table; without an entry the editor does without.
#include <vector>

#include "baselib/strings/blwstring.h"

struct EditorModEntry {
  BLWString name;
  BLWString folder;
};

struct EditorHooks {
  std::vector<EditorModEntry> (*listMods)() = nullptr;
  // Makes the modification of the name active; the manager then calls Editor::OnModChanged.
  void (*switchMod)(const BLWString& name) = nullptr;
  void (*rescanMods)() = nullptr;
};

EditorHooks& GetEditorHooks();
