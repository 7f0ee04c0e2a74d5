#pragma once
// Registrations of the application frame and the general object settings: the variables of appvariables.def with one accessor each
// (cvar::name()), and the commands of appcommands.def.
#include "baselib/console/configvar.h"
#include "baselib/console/registration.h"

namespace cvar {
#define KV4_CVAR KV4_CVAR_DECLARE
#define KV4_CVAR_SECRET KV4_CVAR_DECLARE
#include "app/registrations/appvariables.def"
#undef KV4_CVAR
#undef KV4_CVAR_SECRET
}  // namespace cvar

void RegisterAppVariables();
void RegisterAppCommands();
