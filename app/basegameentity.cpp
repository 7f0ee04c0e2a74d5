/*
 * Supplies the default callbacks and variable list of the game's entity classes, and reads such an
 * entity from an archive.
 */
#include "app/basegameentity.h"

#include "app/gameenginemodule.h"
#include "engine/io/visarchive.h"
#include "engine/core/visvariable.h"

V_REGISTER_CLASS(BaseGameEntity_cl, VisBaseEntity_cl, GetGameEngineModule())

void BaseGameEntity_cl::MessageFunction(int, intptr_t, intptr_t) {}

// Switches itself off on its first call; an override that wants further calls must not end up
// here.
void BaseGameEntity_cl::PreThinkFunction() { SetPreThinkFunctionStatus(false); }

void BaseGameEntity_cl::ThinkFunction() { SetThinkFunctionStatus(false); }

void BaseGameEntity_cl::BuildVarList(VARIABLE_LIST* list) { VisBaseEntity_cl_BuildVarList(list); }

void BaseGameEntity_cl::DestroyVarList(VARIABLE_LIST* list) {
  if (list != nullptr) list->Clear();
}

VArchive& operator>>(VArchive& archive, BaseGameEntity_cl*& entity) {
  // The cast relies on the class passed to ReadObject.
  entity = static_cast<BaseGameEntity_cl*>(archive.ReadObject(V_RUNTIME_CLASS(BaseGameEntity_cl)));
  return archive;
}
