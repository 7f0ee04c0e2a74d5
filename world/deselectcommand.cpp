#include "world/deselectcommand.h"

#include "world/egenericobject.h"
#include "world/escene.h"

DeselectCommand::DeselectCommand() : UndoCommand(BLString("Deselect:")) {
  if (gScene == nullptr) return;
  for (auto* n = gScene->GetSelection().GetHead(); n != nullptr; n = n->next) {
    mObjects.Append(n->value);
    mIds.Append(n->value->mID);
  }
}

DeselectCommand::~DeselectCommand() {
  mObjects.Clear();
  mIds.Clear();
}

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
  auto* id = mIds.GetHead();
  for (auto* n = mObjects.GetHead(); n != nullptr && id != nullptr; n = n->next, id = id->next)
    if (scene->GetObject(id->value) == n->value) scene->SelectForPlayer(slot, n->value, true);
  mObjects.Clear();
  mIds.Clear();
  for (auto* n = kept.GetHead(); n != nullptr; n = n->next) {
    mObjects.Append(n->value);
    mIds.Append(n->value->mID);
  }
}
