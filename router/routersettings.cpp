#include "router/routersettings.h"

#include <cstring>
#include <string>
#include <vector>

#include "baselib/console/configvar.h"
#include "baselib/console/configvarmanager.h"

namespace {

// A name asked for (where the caller kept it and what it read) and the
// variable found.
struct LookedUp {
  const char* at;
  std::string name;
  ConfigVar* var;
};
constexpr size_t kMaxKept = 64;

// The searches read their settings many times a step: what the manager
// answered is kept, per thread, until any registration changes.
ConfigVar* Find(const char* name) {
  ConfigVarManager* vars = ConfigVarManager::GetInstance();
  if (vars == nullptr) return nullptr;
  if (name == nullptr) return vars->Find(name);
  thread_local std::vector<LookedUp> kept;
  thread_local uint64_t keptRevision = 0;
  thread_local const ConfigVarManager* keptManager = nullptr;
  const uint64_t revision = ConfigVarManager::GetRevision();
  if (revision != keptRevision || vars != keptManager) {
    kept.clear();
    keptRevision = revision;
    keptManager = vars;
  }
  for (const LookedUp& entry : kept)
    if (entry.at == name && std::strcmp(entry.name.c_str(), name) == 0) return entry.var;
  ConfigVar* var = vars->Find(name);
  if (kept.size() < kMaxKept) kept.push_back(LookedUp{name, name, var});
  return var;
}

}  // namespace

bool RouterSettingBool(const char* name, bool unregistered) {
  ConfigVar* var = Find(name);
  return var != nullptr ? var->GetBool() : unregistered;
}

int RouterSettingInt(const char* name, int unregistered) {
  ConfigVar* var = Find(name);
  return var != nullptr ? var->GetInt() : unregistered;
}

float RouterSettingFloat(const char* name, float unregistered) {
  ConfigVar* var = Find(name);
  return var != nullptr ? var->GetFloat() : unregistered;
}
