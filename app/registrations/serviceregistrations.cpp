/*
 * Turns the service variable list into definitions and then into registrations, and the service
 * command list into registrations.
 */
#include "app/registrations/serviceregistrations.h"

#include "app/registrations/rangehandlers.h"

namespace cvar {
// The macros give the list its meaning for one include and are undefined after it, because
// RegisterServiceVariables gives them another.
#define KV4_CVAR KV4_CVAR_DEFINE
#define KV4_CVAR_SECRET KV4_CVAR_DEFINE_SECRET
#include "app/registrations/servicevariables.def"
#undef KV4_CVAR
#undef KV4_CVAR_SECRET
}  // namespace cvar

void RegisterServiceVariables() {
  using namespace cvar;
#define KV4_CVAR KV4_CVAR_REGISTER
#define KV4_CVAR_SECRET KV4_CVAR_REGISTER
#include "app/registrations/servicevariables.def"
#undef KV4_CVAR
#undef KV4_CVAR_SECRET
}

void RegisterServiceCommands() {
#define KV4_COMMAND KV4_COMMAND_REGISTER
#define KV4_COMMAND_SLOT KV4_COMMAND_SLOT_REGISTER
#include "app/registrations/servicecommands.def"
#undef KV4_COMMAND
#undef KV4_COMMAND_SLOT
}
