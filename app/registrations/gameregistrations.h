#pragma once
// Registrations of the game session, free play, the multiplayer game, the game screens and the network layer: the variables of gamevariables.def with one accessor each
// (cvar::name()), and the commands of gamecommands.def.
#include "baselib/console/configvar.h"
#include "baselib/console/registration.h"

namespace cvar {
#define KV4_CVAR KV4_CVAR_DECLARE
#define KV4_CVAR_SECRET KV4_CVAR_DECLARE
#include "app/registrations/gamevariables.def"
#undef KV4_CVAR
#undef KV4_CVAR_SECRET
}  // namespace cvar

void RegisterGameVariables();
void RegisterGameCommands();
