#pragma once
// Registrations of the base library and the framework: the variables of
// basevariables.def with one accessor each (cvar::s_debug() and so on), and
// the commands of basecommands.def.
#include "baselib/console/configvar.h"
#include "baselib/console/registration.h"

namespace cvar {
#define KV4_CVAR KV4_CVAR_DECLARE
#define KV4_CVAR_SECRET KV4_CVAR_DECLARE
#include "app/registrations/basevariables.def"
#undef KV4_CVAR
#undef KV4_CVAR_SECRET
}  // namespace cvar

void RegisterBaseVariables();
void RegisterBaseCommands();
