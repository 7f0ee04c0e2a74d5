#pragma once
// Registrations of the sound system, the input system, the physics layer and the user-interface framework: the variables of servicevariables.def with one accessor each
// (cvar::name()), and the commands of servicecommands.def.
#include "baselib/console/configvar.h"
#include "baselib/console/registration.h"

namespace cvar {
#define KV4_CVAR KV4_CVAR_DECLARE
#define KV4_CVAR_SECRET KV4_CVAR_DECLARE
#include "app/registrations/servicevariables.def"
#undef KV4_CVAR
#undef KV4_CVAR_SECRET
}  // namespace cvar

void RegisterServiceVariables();
void RegisterServiceCommands();
