#pragma once
// Registrations of the engine wrapper: the variables of enginevariables.def with one accessor each
// (cvar::name()), and the commands of enginecommands.def.
#include "baselib/console/configvar.h"
#include "baselib/console/registration.h"

namespace cvar {
#define KV4_CVAR KV4_CVAR_DECLARE
#define KV4_CVAR_SECRET KV4_CVAR_DECLARE
#include "app/registrations/enginevariables.def"
#undef KV4_CVAR
#undef KV4_CVAR_SECRET
}  // namespace cvar

void RegisterEngineVariables();
void RegisterEngineCommands();
