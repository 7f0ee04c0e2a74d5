#pragma once
// ModManager: the installed modifications (one folder each under the mods
// folder, described by its "z4mod.info"), the active one in z4_mod, and the
// switch between them, which reloads everything read through "mod:".
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "baselib/containers/list.h"
#include "baselib/core/singleton.h"
#include "baselib/strings/blstring.h"

struct ModInfo {
  BLWString directory;  // empty for the base game
  BLWString name;
  BLWString author;
  BLWString icon;
  BLWString comment;
  int major = 0;
  int minor = 0;
};

class ModManager : public Singleton<ModManager> {
 public:
  ModManager();
  ~ModManager() override;

  // Appends the base game's entry and one per mod folder.
  void Scan();
  // Deletes every entry, then Scan.
  void Rescan();
  // Makes the mod of that folder or display name active (letter case
  // ignored) and reloads; an unknown name switches back to the base game.
  void SwitchTo(const BLWString& name);
  // Reloads everything read through "mod:", in a fixed order.
  void ApplyMod();

  const list<ModInfo*>& GetMods() const { return mMods; }
  // The entry of that folder name (letter case ignored), or null.
  const ModInfo* FindByDirectory(const BLWString& directory) const;

  // The console command "switchmod".
  static bool SwitchModCommand(const BLString& args);

 private:
  void Clear();

  list<ModInfo*> mMods;  // owned, in scan order
};
