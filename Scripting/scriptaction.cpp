/*
 * Prepares the action record that the mission's action hooks receive.
 */
#include "Scripting/scriptaction.h"

#include "Game/missionhooks.h"

namespace ScriptApi {

ActionCallback::ActionCallback() : Owner(nullptr) {
  // The pointer is the union's widest member, so this clears all of it.
  for (ActionParameters& p : Parameters) p.pValue = nullptr;
}

void ActionCallback::CopyParameters(const MissionActionInfo& info) {
  for (int i = 0; i < 5; ++i) Parameters[i].pValue = reinterpret_cast<void*>(info.parameters[i]);
}

}  // namespace ScriptApi
