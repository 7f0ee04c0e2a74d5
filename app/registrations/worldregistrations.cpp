/*
 * Generates the definitions and registrations of the world area from its lists, so a new list
 * entry needs no change here.
 */
#include "app/registrations/worldregistrations.h"

namespace cvar {
#define KV4_CVAR KV4_CVAR_DEFINE
#define KV4_CVAR_SECRET KV4_CVAR_DEFINE_SECRET
#include "app/registrations/worldvariables.def"
#undef KV4_CVAR
#undef KV4_CVAR_SECRET
}  // namespace cvar

void RegisterWorldVariables() {
  using namespace cvar;
// Expanded inside the function body, so the entries are registered in list order.
#define KV4_CVAR KV4_CVAR_REGISTER
#define KV4_CVAR_SECRET KV4_CVAR_REGISTER
#include "app/registrations/worldvariables.def"
#undef KV4_CVAR
#undef KV4_CVAR_SECRET
}

void RegisterWorldCommands() {
#define KV4_COMMAND KV4_COMMAND_REGISTER
#define KV4_COMMAND_SLOT KV4_COMMAND_SLOT_REGISTER
#include "app/registrations/worldcommands.def"
#undef KV4_COMMAND
#undef KV4_COMMAND_SLOT
}
