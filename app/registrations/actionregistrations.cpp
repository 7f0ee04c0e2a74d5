/*
 * Reads the same .def lists several times, with the macros defined anew each time: to define the
 * variables, to build the class table and to register everything. A line added to a list therefore
 * reaches all of these uses.
 */
#include "app/registrations/actionregistrations.h"

#include "baselib/console/console.h"

namespace cvar {
#define KV4_CVAR KV4_CVAR_DEFINE
#define KV4_CVAR_SECRET KV4_CVAR_DEFINE_SECRET
#include "app/registrations/actionvariables.def"
#undef KV4_CVAR
#undef KV4_CVAR_SECRET
}  // namespace cvar

namespace {

struct ActionClassEntry {
  const char* name;
  unsigned char id;
};

constexpr ActionClassEntry kActionClasses[] = {
#define KV4_ACTION_CLASS(name) {#name, actionclass::name},
#include "app/registrations/actionclasses.def"
#undef KV4_ACTION_CLASS
};

// kCount is the id of EActionZombieBite, so the build stops unless that class stays last in the
// list.
static_assert(sizeof kActionClasses / sizeof kActionClasses[0] == actionclass::kCount);

ActionClassRegistrar gRegistrar = nullptr;

}  // namespace

void SetActionClassRegistrar(ActionClassRegistrar registrar) { gRegistrar = registrar; }

void RegisterActionClasses() {
  if (gRegistrar == nullptr) return;
  for (const ActionClassEntry& entry : kActionClasses) {
    const unsigned char id = gRegistrar(entry.name);
    // A wrong id is only logged; the loop goes on, so the remaining classes are still registered.
    if (id != entry.id)
      LogPrintf("?action class %s registered with id %d instead of %d", entry.name, id, entry.id);
  }
}

void RegisterActionVariables() {
  using namespace cvar;
#define KV4_CVAR KV4_CVAR_REGISTER
#define KV4_CVAR_SECRET KV4_CVAR_REGISTER
#include "app/registrations/actionvariables.def"
#undef KV4_CVAR
#undef KV4_CVAR_SECRET
}

void RegisterActionCommands() {
#define KV4_COMMAND KV4_COMMAND_REGISTER
#define KV4_COMMAND_SLOT KV4_COMMAND_SLOT_REGISTER
#include "app/registrations/actioncommands.def"
#undef KV4_COMMAND
#undef KV4_COMMAND_SLOT
}
