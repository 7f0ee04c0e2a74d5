/*
 * Looks each variable up again at every call and keeps no copy, so a changed value shows at the
 * next call.
 */
#include "physics/phsettings.h"

#include "baselib/console/configvar.h"
#include "baselib/console/configvarmanager.h"

namespace {

ConfigVar* Find(const char* name) {
  ConfigVarManager* vars = ConfigVarManager::GetInstance();
  // No manager counts as no variable, so early callers get the fallback.
  return vars != nullptr ? vars->Find(name) : nullptr;
}

float Float(const char* name, float fallback) {
  ConfigVar* var = Find(name);
  return var != nullptr ? var->GetFloat() : fallback;
}

}  // namespace

namespace phsettings {

float DefaultFriction() { return Float("ph_defaultfriction", 300.0f); }
float LinearDamping() { return Float("ph_lindamp", 0.1f); }
float AngularDamping() { return Float("ph_angdamp", 0.1f); }

bool DrawBoundingBoxes() {
  ConfigVar* var = Find("ph_drawbbs");
  // A missing variable reads as false.
  return var != nullptr && var->GetBool();
}

}  // namespace phsettings
