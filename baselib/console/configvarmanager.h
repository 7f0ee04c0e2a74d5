#pragma once
// ConfigVarManager: finds the configuration variables by name (ignoring case),
// tells listeners of their changes, lists them for the command "set" and reads
// and writes the configuration file.
#include <atomic>
#include <cstdint>
#include <vector>

#include "baselib/console/configvar.h"
#include "baselib/containers/maptree.h"
#include "baselib/core/singleton.h"
#include "baselib/strings/blstring.h"

// Told of every change of every variable.
class ConfigVarListener {
 public:
  virtual ~ConfigVarListener() = default;
  virtual void OnConfigVarChanged(ConfigVar& var) = 0;
};

class ConfigVarManager : public Singleton<ConfigVarManager> {
 public:
  ConfigVarManager();
  ~ConfigVarManager() override;

  // Adds the variable under its name unless that name is taken: the first
  // registration of a name wins.
  void Register(ConfigVar* var);
  // Removes the variable's name when this variable is the one registered.
  void Unregister(ConfigVar* var);
  ConfigVar* Find(const char* name);

  void AddListener(ConfigVarListener* listener);
  void RemoveListener(ConfigVarListener* listener);
  void NotifyListeners(ConfigVar& var);

  // The configuration file: fs_execdir, s_modulename and ".cfg".
  BLString GetFileName();
  // Sets every registered variable the file names; a missing file changes
  // nothing, a damaged one is reported, kept aside and changes nothing.
  void Load();
  void LoadFile(const char* path);
  // Writes every saved variable, in name order.
  void Save();
  bool SaveFile(const char* path);

  // The console command "set" with its argument text.
  void SetCommand(const BLString& args);
  // Prints the listing line of a variable.
  void PrintVar(const ConfigVar& var);

  int GetCount() const { return mVars.GetCount(); }

  // Counts every registration and removal of any manager and every manager
  // made or destroyed: a look-up kept since the same count answers alike.
  static uint64_t GetRevision() { return sRevision.load(std::memory_order_relaxed); }

 private:
  static inline std::atomic<uint64_t> sRevision{0};
  maptree<BLString, ConfigVar*> mVars;
  std::vector<ConfigVarListener*> mListeners;
};
