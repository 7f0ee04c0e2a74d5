// The scene's multiplayer events: creation of objects and actors, removal
// and the time of day, which a client takes only from its host.
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/streamstringdictionary.h"
#include "world/eactor.h"
#include "world/egenericobject.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/mpcreateactorevent.h"
#include "world/mpcreateobjectevent.h"
#include "world/mpremoveobjectevent.h"
#include "world/mpupdatescenetimeevent.h"
#include "world/scenelink.h"

namespace {

// Scene events change the world only on a client and only when the host sent them.
bool AcceptedFrom(const MPEvent& event, int sender) {
  // Without a scene there is nothing to change, and the event is dropped without a log line.
  if (gScene == nullptr) return false;
  if (GetSceneLink().IsClient() && sender == MPEvent::kHost) return true;
  LogPrintf("?%s refused: scene events are taken on a client from its host only (sender %d)", event.GetName(),
            sender);
  return false;
}

bool WriteInts(Archive& stream, const int* values, int count) {
  for (int i = 0; i < count; ++i)
    if (stream.Write(values[i]) == 0) return false;
  return true;
}

bool ReadInts(Archive& stream, int* values, int count) {
  for (int i = 0; i < count; ++i)
    if (stream.Read(values[i]) == 0) return false;
  return true;
}

}  // namespace

void MPCreateObjectEvent::Execute(int sender) {
  if (!AcceptedFrom(*this, sender)) return;
  EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
  Prototype* prototype = prototypes != nullptr ? prototypes->GetPrototype(mPrototypeFile) : nullptr;
  // The object takes the host's id, so that later events naming this id reach the same object on
  // the client.
  EGenericObject* object = gScene->NewObjectFromPrototype(prototype, mId);
  if (object == nullptr) {
    LogPrintf("?MPCreateObjectEvent: no object of prototype %S; object %d skipped", mPrototypeFile.c_str(), mId);
    return;
  }
  // AddActor answers null when it did not take the object; it still belongs to this method then
  // and has to be deleted here.
  if (gScene->AddActor(object, false, true) == nullptr) delete object;
}

bool MPCreateObjectEvent::Write(Archive& stream) {
  return stream.Write(mId) != 0 && StreamStringDictionary::GetInstance()->WriteWide(stream, mPrototypeFile);
}

bool MPCreateObjectEvent::Read(Archive& stream) {
  return stream.Read(mId) != 0 && StreamStringDictionary::GetInstance()->ReadWide(stream, mPrototypeFile);
}

void MPCreateActorEvent::Execute(int sender) {
  if (!AcceptedFrom(*this, sender)) return;
  // The client's own load of the map made the fires of its persons and vehicles under the
  // host's ids: the one it holds is the host's.
  const int id = mHigh && mId >= 0 && mId < EScene::kHighIdBase ? mId + EScene::kHighIdBase : mId;
  // An actor of another type under this id does not end the event; only the same id and type
  // together count as already present. The comparison uses the raised id, while CreateActor below
  // gets the plain mId and AddActor is told by mHigh.
  if (const EActor* filed = gScene->GetActor(id); filed != nullptr && filed->mType == mActorType) return;
  EActor* actor = gScene->CreateActor(mActorType, mId, false);
  if (actor == nullptr) {
    LogPrintf("?MPCreateActorEvent: unknown actor type %d; actor %d skipped", mActorType, mId);
    return;
  }
  if (gScene->AddActor(actor, mHigh, true) == nullptr) delete actor;
}

bool MPCreateActorEvent::Write(Archive& stream) {
  // Type, id and then the high flag: Read takes them back in this order, so both have to change
  // together.
  const int values[2] = {mActorType, mId};
  return WriteInts(stream, values, 2) && stream.Write(mHigh) != 0;
}

bool MPCreateActorEvent::Read(Archive& stream) {
  // Everything goes into locals first, so a stream that ends early leaves the event's fields as
  // they were.
  int values[2] = {0, -1};
  bool high = false;
  if (!ReadInts(stream, values, 2) || stream.Read(high) == 0) return false;
  mActorType = values[0];
  mId = values[1];
  mHigh = high;
  return true;
}

void MPRemoveObjectEvent::Execute(int sender) {
  if (!AcceptedFrom(*this, sender)) return;
  // An id that is no longer in the scene is passed over, so a removal that arrives twice does no
  // harm.
  if (EActor* actor = gScene->GetActor(mId)) gScene->RemoveActor(actor);
}

bool MPRemoveObjectEvent::Write(Archive& stream) { return stream.Write(mId) != 0; }

bool MPRemoveObjectEvent::Read(Archive& stream) { return stream.Read(mId) != 0; }

void MPUpdateSceneTimeEvent::Execute(int sender) {
  if (!AcceptedFrom(*this, sender)) return;
  // Sets a target time from the host's hours, minutes and seconds; the scene itself decides how it
  // gets there.
  gScene->SetTargetTime(mHours, mMinutes, mSeconds);
}

bool MPUpdateSceneTimeEvent::Write(Archive& stream) {
  const int values[3] = {mHours, mMinutes, mSeconds};
  return WriteInts(stream, values, 3);
}

bool MPUpdateSceneTimeEvent::Read(Archive& stream) {
  // The three starting values never reach the event on a failed read, because the fields are
  // assigned only after all three numbers have arrived.
  int values[3] = {12, 0, 0};
  if (!ReadInts(stream, values, 3)) return false;
  mHours = values[0];
  mMinutes = values[1];
  mSeconds = values[2];
  return true;
}
