/*
 * Maps names to variables, which it owns only when they carry CVF_OWNED, and moves their values
 * between the map, the configuration file and the console. Variables enter and leave through
 * Register and Unregister, called by their own constructors and destructors, and report changes
 * through NotifyListeners. LoadFile and SaveFile exchange wide text with a ConfigFile, while
 * SetCommand lists, shows or sets variables from typed text. The file's name is built from two
 * variables, so these need their values before Load or Save.
 */
#include "baselib/console/configvarmanager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "baselib/commands/commandargs.h"
#include "baselib/console/configfile.h"
#include "baselib/console/console.h"
#include "platform/files.h"

ConfigVarManager::ConfigVarManager() { ++sRevision; }

ConfigVarManager::~ConfigVarManager() {
  ++sRevision;
  // Collected first and deleted last: a variable's destructor may call Unregister, which must not
  // change the map during the walk and finds nothing once it is cleared.
  std::vector<ConfigVar*> owned;
  for (auto* n = mVars.First(); n != nullptr; n = mVars.Next(n))
    if (n->value->GetFlags() & CVF_OWNED) owned.push_back(n->value);
  mVars.Clear();
  for (ConfigVar* var : owned) delete var;
}

void ConfigVarManager::Register(ConfigVar* var) {
  if (var == nullptr || var->GetName() == nullptr) return;
  // Raised even when the name is already taken; at worst a kept look-up is made again.
  ++sRevision;
  mVars.Insert(BLString(var->GetName()), var);
}

void ConfigVarManager::Unregister(ConfigVar* var) {
  if (var == nullptr || var->GetName() == nullptr) return;
  ++sRevision;
  auto* node = mVars.Find(BLString(var->GetName()));
  // A later variable whose name was already taken is not in the map, so its end must not remove
  // the first one's entry.
  if (node != nullptr && node->value == var) mVars.RemoveAt(node);
}

ConfigVar* ConfigVarManager::Find(const char* name) {
  if (name == nullptr) return nullptr;
  auto* node = mVars.Find(BLString(name));
  return node != nullptr ? node->value : nullptr;
}

void ConfigVarManager::AddListener(ConfigVarListener* listener) {
  // Duplicates are not filtered: a listener added twice is told twice and needs two removals.
  if (listener != nullptr) mListeners.push_back(listener);
}

void ConfigVarManager::RemoveListener(ConfigVarListener* listener) {
  auto it = std::find(mListeners.begin(), mListeners.end(), listener);
  if (it != mListeners.end()) mListeners.erase(it);
}

void ConfigVarManager::NotifyListeners(ConfigVar& var) {
  // The size is read anew at each step, so a listener added during a call is reached too;
  // iterators would not survive the vector growing.
  for (size_t i = 0; i < mListeners.size(); ++i) mListeners[i]->OnConfigVarChanged(var);
}

BLString ConfigVarManager::GetFileName() {
  const ConfigVar* folder = Find("fs_execdir");
  const ConfigVar* module = Find("s_modulename");
  // No separator is added, so the folder has to end with its own: "data/" and "game" give
  // "data/game.cfg". A variable that is not registered adds nothing.
  return BLString::Printf("%s%s.cfg", folder != nullptr ? folder->GetString() : "",
                          module != nullptr ? module->GetString() : "");
}

void ConfigVarManager::Load() { LoadFile(GetFileName()); }

void ConfigVarManager::LoadFile(const char* path) {
  ConfigFile file;
  const ConfigFile::Result result = file.Read(path);
  if (result == ConfigFile::kMissing) return;
  // An unreadable, empty or oversized file is treated like a damaged one.
  if (result != ConfigFile::kOk) {
    // Keep the damaged file, which the next save would replace.
    const BLString kept = BLString(path) + ".bad";
    const BLString line =
        platform::RenameFile(path, kept)
            ? BLString::Printf(
                  "?Configuration file %s not used: %s; it was kept as %s, the settings keep their defaults", path,
                  file.GetError().c_str(), kept.c_str())
            : BLString::Printf("?Configuration file %s not used: %s; the settings keep their defaults", path,
                               file.GetError().c_str());
    // Passed as an argument, so a percent sign in the path is not taken as a format.
    LogPrintf("%s", line.Text());
    // The console that would show it is a setting of the file set aside: the terminal hears it too.
    std::fprintf(stderr, "%s\n", line.Text() + 1);
    return;
  }
  for (int i = 0; i < file.GetCount(); ++i) {
    const ConfigFile::Entry& entry = file.GetEntry(i);
    // Names without a variable are skipped. CVF_READONLY does not stop this path, but a lock or a
    // handler can still refuse the value.
    if (ConfigVar* var = Find(entry.name.ToNarrow())) var->SetWString(entry.value.c_str());
  }
}

// SaveFile logs a failure itself, so its result is dropped here.
void ConfigVarManager::Save() { SaveFile(GetFileName()); }

bool ConfigVarManager::SaveFile(const char* path) {
  ConfigFile file;
  mVars.Lock(true);
  for (auto* n = mVars.First(); n != nullptr; n = mVars.Next(n)) {
    const ConfigVar* var = n->value;
    // The wide text is what LoadFile hands back to SetWString: a bool set to "yes" through
    // SetString is saved as "yes" and read as on.
    if (var->GetFlags() & CVF_SAVED) file.Add(BLWString(var->GetName()), var->GetWText());
  }
  // Released before the disk is touched, since Write needs only the collected entries.
  mVars.Lock(false);
  if (file.Write(path)) return true;
  LogPrintf("?Could not write the configuration file %s", path);
  return false;
}

void ConfigVarManager::PrintVar(const ConfigVar& var) {
  const unsigned flags = var.GetFlags();
  // A read-only, saved variable shows as "rp-"; CVF_LOCKED has no letter.
  const char letters[4] = {(flags & CVF_READONLY) ? 'r' : '-', (flags & CVF_SAVED) ? 'p' : '-',
                           (flags & CVF_OWNED) ? 'a' : '-', 0};
  // Tested before the type, so a secret bool is masked too.
  if (var.IsSecret())
    ConPrintf("[%s][%s] %s = ********", var.GetTypeText(), letters, var.GetName());
  else if (var.GetTypeText()[0] == 'b')
    ConPrintf("[%s][%s] %s = %s", var.GetTypeText(), letters, var.GetName(), var.GetBool() ? "on" : "off");
  else
    ConPrintf("[%s][%s] %s = \"%s\"", var.GetTypeText(), letters, var.GetName(), var.GetString());
}

void ConfigVarManager::SetCommand(const BLString& args) {
  const CommandArgs arguments(args);
  Console* console = Console::GetCurrent();
  if (arguments.GetCount() == 0) {
    // Holding avoids a refresh after every line; a hold that was already set stays in force
    // afterwards.
    const bool held = console->IsHeld();
    console->SetHold(true);
    mVars.Lock(true);
    for (auto* n = mVars.First(); n != nullptr; n = mVars.Next(n)) PrintVar(*n->value);
    mVars.Lock(false);
    if (!held) console->SetHold(false);
    return;
  }
  // The name runs from the first argument's start to the next separator; the
  // value is the rest after the one character that follows the name, with its
  // quotes and further spaces.
  const char* text = args.c_str();
  while (*text == ' ') ++text;
  // For the text fov 90 the length is 3, space points at index 3 and the value starts at index 4.
  const size_t nameLength = std::strcspn(text, " ,");
  const char* space = text[nameLength] != 0 ? text + nameLength : nullptr;
  const BLString name = space != nullptr ? BLString(text).Left(static_cast<int>(space - text)) : BLString(text);
  ConfigVar* var = Find(arguments.GetArg(0));
  if (var == nullptr) {
    LogPrintf("Couldn't find var '%s'", name.c_str());
    return;
  }
  if (arguments.GetCount() == 1) {
    PrintVar(*var);
    return;
  }
  if (var->GetFlags() & CVF_READONLY) {
    ConPrintf("?%s is read only.", var->GetName());
    return;
  }
  // For a bool, the value "on" is stored as the text "1".
  var->SetString(space != nullptr ? space + 1 : "");
}
