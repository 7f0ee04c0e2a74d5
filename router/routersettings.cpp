#include "router/routersettings.h"

#include "baselib/console/configvar.h"
#include "baselib/console/configvarmanager.h"

namespace {

ConfigVar* Find(const char* name) {
  ConfigVarManager* vars = ConfigVarManager::GetInstance();
  return vars != nullptr ? vars->Find(name) : nullptr;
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
