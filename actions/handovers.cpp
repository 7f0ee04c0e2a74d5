/*
 * Shows the panel through the scene link's callback, and does nothing when none is set.
 */
#include "actions/handovers.h"

#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenelink.h"

void RefreshHandOverInfo(EGenericObject& unit) {
  const SceneLink& link = GetSceneLink();
  // The mask keeps the index within 0..3.
  if (link.showObjectInfo != nullptr && gScene != nullptr && unit.IsSelected() &&
      gScene->mSelections[link.CurrentPlayer() & 3].GetCount() == 1)
    link.showObjectInfo(&unit);
}
