#pragma once
// Registrations of the actions and the route finder: the action classes of
// actionclasses.def, the variables of actionvariables.def with one accessor
// each (cvar::name()), and the commands of actioncommands.def.
#include "baselib/console/configvar.h"
#include "baselib/console/registration.h"

namespace cvar {
#define KV4_CVAR KV4_CVAR_DECLARE
#define KV4_CVAR_SECRET KV4_CVAR_DECLARE
#include "app/registrations/actionvariables.def"
#undef KV4_CVAR
#undef KV4_CVAR_SECRET
}  // namespace cvar

// The class id of every action class, its position in actionclasses.def
// (actionclass::EActionFindPath is 47); 0 stands for no class.
namespace actionclass {
enum : unsigned char {
  kNone = 0,
#define KV4_ACTION_CLASS(name) name,
#include "app/registrations/actionclasses.def"
#undef KV4_ACTION_CLASS
};
constexpr int kCount = EActionZombieBite;
}  // namespace actionclass

// Registers one action class by name and answers its class id: the action
// library's registrar, installed by the program's start-up before RegisterAll.
using ActionClassRegistrar = unsigned char (*)(const char* className);
void SetActionClassRegistrar(ActionClassRegistrar registrar);

// Registers every action class in list order through the registrar (with the
// class registry and the action class table); a class that gets another id
// than its position (some code registered an action class first) is reported
// in the log. Nothing without a registrar.
void RegisterActionClasses();
void RegisterActionVariables();
void RegisterActionCommands();
