/*
 * Repeats the host's selection changes on a client by object id. Each Execute needs an accepted
 * sender and a scene, then looks the id up; an id without an object changes nothing.
 */
#include "multiplayer/mpselectionhintevents.h"

#include "Game/game.h"
#include "baselib/streams/archive.h"
#include "multiplayer/mpsender.h"
#include "world/egenericobject.h"
#include "world/escene.h"

void MPRemoveFromSelectionEvent::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender) || gScene == nullptr) return;
  if (EGenericObject* object = gScene->GetObject(mObject)) gScene->Deselect(object);
}

bool MPRemoveFromSelectionEvent::Write(Archive& stream) { return stream.Write(mObject) != 0; }
bool MPRemoveFromSelectionEvent::Read(Archive& stream) { return stream.Read(mObject) != 0; }

void MPAddToSelectionHintEvent::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender) || gScene == nullptr) return;
  // Only the joining object is looked up here; the previous one is handed on as a plain id, with
  // -1 as its default.
  if (EGenericObject* object = gScene->GetObject(mObject)) gGame->ApplySelectionHint(object, mPrevious);
}

bool MPAddToSelectionHintEvent::Write(Archive& stream) {
  stream.Write(mObject);
  return stream.Write(mPrevious) != 0;
}

bool MPAddToSelectionHintEvent::Read(Archive& stream) {
  return stream.Read(mObject) != 0 && stream.Read(mPrevious) != 0;
}
