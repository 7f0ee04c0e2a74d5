#include "world/deselectcommand.h"

#include "world/egenericobject.h"
#include "world/escene.h"

DeselectCommand::DeselectCommand() : UndoCommand(BLString("Deselect:")) {
  if (gScene == nullptr) return;
  for (auto* n = gScene->GetSelection().GetHead(); n != nullptr; n = n->next) mObjects.Append(n->value);
}

DeselectCommand::~DeselectCommand() { mObjects.Clear(); }

void DeselectCommand::Execute() {
  EScene* scene = gScene;
  if (scene == nullptr) return;
  const int slot = scene->LocalSlot();
  list<EGenericObject*>& current = scene->GetSelectionOf(slot);
  list<EGenericObject*> kept;
  for (auto* n = current.GetHead(); n != nullptr; n = n->next) {
    kept.Append(n->value);
    n->value->DeselectForPlayer(slot);
  }
  current.Clear();
  // Objects that left the scene meanwhile are not selected again.
  for (auto* n = mObjects.GetHead(); n != nullptr; n = n->next)
    if (scene->GetObject(n->value->mID) == n->value) scene->SelectForPlayer(slot, n->value, true);
  mObjects.Clear();
  for (auto* n = kept.GetHead(); n != nullptr; n = n->next) mObjects.Append(n->value);
}
