/*
 * Expands the base variable list twice, first to define the variables and then to register them,
 * and the command list once to register the commands. The two local handlers pass their request on
 * to the action class registry and accept whatever argument text they get.
 */
#include "app/registrations/baseregistrations.h"

#include "baselib/core/classregistry.h"
#include "baselib/console/logfilewriter.h"

namespace {

bool ListClassesCommand(const BLString&) {
  GetActionClassRegistry()->ListClasses();
  return true;
}

bool ListObjectsCommand(const BLString&) {
  GetActionClassRegistry()->ListObjects();
  return true;
}

}  // namespace

namespace cvar {
#define KV4_CVAR KV4_CVAR_DEFINE
#define KV4_CVAR_SECRET KV4_CVAR_DEFINE_SECRET
#include "app/registrations/basevariables.def"
#undef KV4_CVAR
#undef KV4_CVAR_SECRET
}  // namespace cvar

void RegisterBaseVariables() {
  using namespace cvar;
// Secret entries register exactly like the others; the two kinds differ only in the definitions
// above.
#define KV4_CVAR KV4_CVAR_REGISTER
#define KV4_CVAR_SECRET KV4_CVAR_REGISTER
#include "app/registrations/basevariables.def"
#undef KV4_CVAR
#undef KV4_CVAR_SECRET
}

void RegisterBaseCommands() {
#define KV4_COMMAND KV4_COMMAND_REGISTER
#define KV4_COMMAND_SLOT KV4_COMMAND_SLOT_REGISTER
#include "app/registrations/basecommands.def"
#undef KV4_COMMAND
#undef KV4_COMMAND_SLOT
}
