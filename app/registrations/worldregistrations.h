#pragma once
// Registrations of the world, the prototypes, the editor, the sounds and the voice control: the variables of worldvariables.def with one accessor each
// (cvar::name()), and the commands of worldcommands.def.
#include "baselib/console/configvar.h"
#include "baselib/console/registration.h"

namespace cvar {
#define KV4_CVAR KV4_CVAR_DECLARE
#define KV4_CVAR_SECRET KV4_CVAR_DECLARE
#include "app/registrations/worldvariables.def"
#undef KV4_CVAR
#undef KV4_CVAR_SECRET
}  // namespace cvar

void RegisterWorldVariables();
void RegisterWorldCommands();
