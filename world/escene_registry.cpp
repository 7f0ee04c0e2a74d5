// EScene: the actor registry (creation, filing, removal, look-ups), the
// materials and the state copies.
#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "baselib/console/console.h"
#include "baselib/streams/memoryarchive.h"
#include "baselib/strings/blwstring.h"
#include "engine/scene/visbaseentity.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehiclerole.h"
#include "world/actorkind.h"
#include "world/ambientpolygon.h"
#include "world/decal.h"
#include "world/detailpolygon.h"
#include "world/ebridgeinstallpoint.h"
#include "world/efirehose.h"
#include "world/efireobject.h"
#include "world/eopenhouse.h"
#include "world/epath.h"
#include "world/escene.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>
#include "world/espawnpoint.h"
#include "world/estoppingpoint.h"
#include "world/estreet.h"
#include "world/etrigger.h"
#include "world/evirtualobject.h"
#include "world/forcefield.h"
#include "world/forcevolume.h"
#include "world/house.h"
#include "world/liquid.h"
#include "world/material.h"
#include "world/mpcreateactorevent.h"
#include "world/mpcreateobjectevent.h"
#include "world/mpremoveobjectevent.h"
#include "world/object.h"
#include "world/prototype.h"
#include "world/scenelink.h"
#include "world/waitingpoint.h"

namespace {

// The version of the save-game stream, which state copies are written in.
constexpr int kStateCopyVersion = 280;

// Takes the base tree type, so the typed tables can share it. An id that is not filed gives null.
template <class T>
T* Lookup(const maptree<int32_t, T*>& table, int id) {
  auto* node = table.Find(id);
  return node != nullptr ? node->value : nullptr;
}

// Filing and unfiling go through the table's own type: an IdTable's Insert
// and RemoveAt keep its index, and hide those of the tree beneath.
template <class Table>
void File(Table& table, EActor* actor) {
  using Value = decltype(Table::Node::value);
  // The cast is unchecked: the caller must already know that the actor's class matches the table.
  table.Insert(actor->mID, static_cast<Value>(actor));
}

// Whether the actor is of the class its type names: a damaged block or stream can name another
// type, and the scene's tables would then hold it as what it is not.
bool TypeFitsClass(const EActor* actor) {
  // AddActor and InsertActor ask this before FileByType, which picks a table and casts by mType
  // alone.
  return ActorClassHoldsKind(*actor, actor->mType);
}

template <class Table>
void Unfile(Table& table, EActor* actor) {
  // The entry must be this very actor. Another actor under the same id stays filed, and an actor
  // that was never in the table is passed over, so callers need not check first.
  auto* node = table.Find(actor->mID);
  if (node != nullptr && static_cast<EActor*>(node->value) == actor) table.RemoveAt(node);
}

}  // namespace

// ---------------------------------------------------------------- creation

EActor* EScene::CreateActor(int type, int id, bool twin) {
  EActor* actor = nullptr;
  // The types in this first switch can also be made as state twins. Those in the second are made
  // only as real actors: a decal asked for with twin set gives null, and CreateStateCopy then
  // makes no copy.
  switch (type) {
    case ACTOR_OBJECT: actor = new Object(); break;
    case ACTOR_HOUSE: actor = new House(); break;
    case ACTOR_VEHICLE: actor = new EVehicle(); break;
    case ACTOR_PERSON: actor = new EPerson(); break;
    case ACTOR_VIRTUAL: actor = new EVirtualObject(); break;
    case ACTOR_FIREOBJECT: actor = new EFireObject(); break;
    case ACTOR_PATH: actor = new EPath(); break;
    case ACTOR_OPEN_HOUSE: actor = new EOpenHouse(); break;
    default: break;
  }
  if (actor == nullptr && !twin) {
    switch (type) {
      case ACTOR_LIQUID: actor = new Liquid(); break;
      case ACTOR_FORCEFIELD: actor = new ForceField(); break;
      case ACTOR_FORCEVOLUME: actor = new ForceVolume(); break;
      case ACTOR_TRIGGER: actor = new ETrigger(); break;
      case ACTOR_STREET: actor = new EStreet(); break;
      case ACTOR_SPAWNPOINT: actor = new ESpawnPoint(); break;
      case ACTOR_DETAILPOLYGON: actor = new DetailPolygon(); break;
      case ACTOR_WAITINGPOINT: actor = new WaitingPoint(); break;
      case ACTOR_AMBIENTPOLYGON: actor = new AmbientPolygon(); break;
      case ACTOR_BRIDGEINSTALLPOINT: actor = new EBridgeInstallPoint(); break;
      case ACTOR_STOPPINGPOINT: actor = new EStoppingPoint(); break;
      case ACTOR_DECAL: actor = new Decal(); break;
      default: break;
    }
  }
  if (actor == nullptr) return nullptr;
  // The new actor is in no table yet; AddActor or InsertActor files it.
  actor->mID = id;
  actor->mIsTwin = twin;
  return actor;
}

// Builds the class that the prototype's category calls for without filing it. Vehicle parts and
// open house parts become plain Objects; an unknown category gives null.
EGenericObject* EScene::NewObjectFromPrototype(Prototype* prototype, int id) {
  if (prototype == nullptr) return nullptr;
  EGenericObject* object = nullptr;
  switch (prototype->mCategory) {
    case Prototype::kPersons: object = new EPerson(prototype); break;
    case Prototype::kHouses: object = new House(prototype); break;
    case Prototype::kVehicles: object = new EVehicle(prototype); break;
    case Prototype::kOpenHouses: object = new EOpenHouse(prototype); break;
    case Prototype::kObjects:
    case Prototype::kVehicleParts:
    case Prototype::kOpenHouseParts: object = new Object(prototype); break;
    default: return nullptr;
  }
  if (id >= 0) {
    object->mID = id;
    // The counter follows the given id, even downwards. After id 500 the next fresh id is 501, or
    // the first free one above it, since FreshId skips ids in use.
    mNextId = id;
  }
  return object;
}

EGenericObject* EScene::CreateObject(Prototype* prototype, int id) {
  EGenericObject* object = NewObjectFromPrototype(prototype, id);
  if (object == nullptr) return nullptr;
  return static_cast<EGenericObject*>(AddActor(object, false));
}

// Steps the counter to the next free id: from 7, with 8 taken, it goes to 9. With high set the
// result is kHighIdBase + 9, provided that is free too.
int32_t EScene::FreshId(bool high) {
  do {
    ++mNextId;
  } while (IsTaken(mNextId));
  if (!high || !IsTaken(mNextId + kHighIdBase)) return mNextId + (high ? kHighIdBase : 0);
  // The fires a map's persons and vehicles made while it loaded hold high ids
  // above the map's counter. The counter steps on once more, as it always
  // has, so that the ids a game hands out stay the same.
  do {
    ++mNextId;
  } while (IsTaken(mNextId));
  // Only the result moves on from here, not the counter. If the counter now stands at 10 and
  // kHighIdBase + 10 is taken, kHighIdBase + 11 is tried next.
  int32_t id = mNextId + kHighIdBase;
  while (IsTaken(id)) ++id;
  return id;
}

// Frees a low id for an actor read from the map when a fire child holds it. This is done only
// while a map is being read, and only if the fire's owner really lists it among its children;
// otherwise the fire keeps its id and the result is false.
bool EScene::MoveFireChildAside(EActor* taken) {
  EActor::NoteDisplayChange();
  if (!mReadingMap || taken == nullptr || taken->mType != ACTOR_FIREOBJECT || taken->mID >= kHighIdBase) return false;
  auto* fire = static_cast<EFireObject*>(taken);
  if (fire->mOwner == nullptr) return false;
  const growarray<EFireObject*>& children = fire->mOwner->mFireChildren;
  bool child = false;
  for (int i = 0; i < children.GetCount() && !child; ++i) child = children[i] == fire;
  if (!child) return false;
  const int32_t from = fire->mID;
  const int32_t to = FreshId();
  // The tables are keyed by id, so the fire leaves them under the old id before mID changes and is
  // filed again under the new one.
  mActors.RemoveAt(mActors.Find(from));
  Unfile(mFireObjects, fire);
  fire->mID = to;
  mActors.Insert(to, fire);
  File(mFireObjects, fire);
  return true;
}

// Files the actor in the table of its type, and model actors in mObjects as well. The id must be
// final by now, because it is the key in each table. UnfileByType is the counterpart, so a type
// added here needs its case there.
void EScene::FileByType(EActor* actor, bool squadVehicles) {
  EActor::NoteDisplayChange();
  switch (actor->mType) {
    case ACTOR_OBJECT: File(mPlainObjects, actor); break;
    case ACTOR_HOUSE: File(mHouses, actor); break;
    case ACTOR_PERSON: File(mPersons, actor); break;
    case ACTOR_OPEN_HOUSE: File(mOpenHouses, actor); break;
    case ACTOR_VEHICLE:
      File(mVehicles, actor);
      // The squad table is a subset of mVehicles without the civil ones. AddActor asks for it,
      // InsertActor does not.
      if (squadVehicles && !static_cast<EVehicle*>(actor)->IsCivil()) File(mSquadVehicles, actor);
      break;
    case ACTOR_LIQUID: File(mLiquids, actor); break;
    case ACTOR_VIRTUAL: File(mVirtualObjects, actor); break;
    case ACTOR_FIREOBJECT: File(mFireObjects, actor); break;
    case ACTOR_PATH: File(mPaths, actor); break;
    case ACTOR_FORCEFIELD: File(mForceFields, actor); break;
    case ACTOR_FORCEVOLUME: File(mForceVolumes, actor); break;
    case ACTOR_TRIGGER: File(mTriggers, actor); break;
    case ACTOR_STREET: File(mStreets, actor); break;
    case ACTOR_SPAWNPOINT:
      File(mSpawnPoints, actor);
      // The point's countdown is kept in the scene's shared lane, which lets StepSpawnPoints test
      // them together.
      static_cast<ESpawnPoint*>(actor)->UseCountdownLane(&mSpawnCountdowns);
      break;
    case ACTOR_DETAILPOLYGON: File(mDetailPolygons, actor); break;
    case ACTOR_WAITINGPOINT: File(mWaitingPoints, actor); break;
    case ACTOR_AMBIENTPOLYGON: File(mAmbientPolygons, actor); break;
    case ACTOR_BRIDGEINSTALLPOINT: File(mBridgeInstallPoints, actor); break;
    case ACTOR_STOPPINGPOINT: File(mStoppingPoints, actor); break;
    case ACTOR_DECAL: File(mDecals, actor); break;
    default: break;
  }
  if (IsModelActorType(actor->mType)) {
    EGenericObject* object = static_cast<EGenericObject*>(actor);
    File(mObjects, actor);
    // mStatic is settled first, because it decides whether the object joins the update list.
    object->ClassifyStatic();
    if (!object->mStatic) SceneListAdd(mUpdateObjects, object);
  }
}

// Must run while the actor still has the mID and mType it was filed with, since both are used to
// find its entries.
void EScene::UnfileByType(EActor* actor) {
  EActor::NoteDisplayChange();
  switch (actor->mType) {
    case ACTOR_OBJECT: Unfile(mPlainObjects, actor); break;
    case ACTOR_HOUSE: Unfile(mHouses, actor); break;
    case ACTOR_PERSON: Unfile(mPersons, actor); break;
    case ACTOR_OPEN_HOUSE: Unfile(mOpenHouses, actor); break;
    case ACTOR_VEHICLE:
      Unfile(mVehicles, actor);
      // Vehicles that were never in the squad table are simply not found there.
      Unfile(mSquadVehicles, actor);
      break;
    case ACTOR_LIQUID: Unfile(mLiquids, actor); break;
    case ACTOR_VIRTUAL: Unfile(mVirtualObjects, actor); break;
    case ACTOR_FIREOBJECT:
      Unfile(mFireObjects, actor);
      // A burning fire is also in a plain list of pointers, which would keep a dead one if it were
      // not taken out here.
      SceneListRemove(mBurningFires, static_cast<EFireObject*>(actor));
      static_cast<EFireObject*>(actor)->mRegistered = false;
      break;
    case ACTOR_PATH: Unfile(mPaths, actor); break;
    case ACTOR_FORCEFIELD:
      Unfile(mForceFields, actor);
      // Queued work naming this field is dropped by id, so it cannot reach a later actor with the
      // same id.
      mForceQueue.DropField(actor->mID);
      break;
    case ACTOR_FORCEVOLUME: Unfile(mForceVolumes, actor); break;
    case ACTOR_TRIGGER: Unfile(mTriggers, actor); break;
    case ACTOR_STREET: Unfile(mStreets, actor); break;
    case ACTOR_SPAWNPOINT:
      Unfile(mSpawnPoints, actor);
      // Cuts the point's tie to the scene's lane before the point leaves the scene.
      static_cast<ESpawnPoint*>(actor)->UseCountdownLane(nullptr);
      break;
    case ACTOR_DETAILPOLYGON: Unfile(mDetailPolygons, actor); break;
    case ACTOR_WAITINGPOINT: Unfile(mWaitingPoints, actor); break;
    case ACTOR_AMBIENTPOLYGON: Unfile(mAmbientPolygons, actor); break;
    case ACTOR_BRIDGEINSTALLPOINT: Unfile(mBridgeInstallPoints, actor); break;
    case ACTOR_STOPPINGPOINT: Unfile(mStoppingPoints, actor); break;
    case ACTOR_DECAL: Unfile(mDecals, actor); break;
    default: break;
  }
  if (IsModelActorType(actor->mType)) {
    EGenericObject* object = static_cast<EGenericObject*>(actor);
    Unfile(mObjects, actor);
    mForceQueue.DropActor(actor->mID);
    // Depends on mStatic agreeing with the list. ReclassifyStatic keeps the two in step when a
    // static object turns movable.
    if (!object->mStatic) SceneListRemove(mUpdateObjects, object);
  }
}

// Brings an actor fully into a running scene: id, tables, client event, PostLoad, state copy,
// router and editor. Null means it was refused; it is not deleted here, so it still belongs to the
// caller. The id may change on the way, so read it from the actor afterwards.
EActor* EScene::AddActor(EActor* actor, bool high, bool fromStream) {
  if (actor == nullptr) return nullptr;
  // Ids taken while a map loads (the fire children of its objects, the fires
  // of its persons and vehicles) lie above the map's counter: they are skipped.
  if (actor->mID == -1) actor->mID = FreshId(high);
  // Lifts a given low id into the high range: 12 becomes kHighIdBase + 12. Ids already in that
  // range are left alone.
  if (high && actor->mID < kHighIdBase) actor->mID += kHighIdBase;
  if (EActor* filed = GetActor(actor->mID)) {
    // Adding an actor twice does nothing the second time, so no second event or state copy is
    // made.
    if (filed == actor) return actor;
    // An actor from a stream keeps its id or is refused; it is never renumbered. If the holder is
    // a fire child that can be moved, the id becomes free and filing goes on below.
    if (fromStream && !MoveFireChildAside(filed)) {
      LogPrintf("?EScene::AddActor: id %d is taken by an actor of type %d; the actor read (type %d) is refused",
                actor->mID, filed->mType, actor->mType);
      return nullptr;
    }
    if (!fromStream) {
      // A high actor stays high: its fresh id is the next one free in the high range.
      const int32_t taken = actor->mID;
      actor->mID = FreshId();
      if (high) {
        actor->mID += kHighIdBase;
        while (IsTaken(actor->mID)) ++actor->mID;
      }
      LogPrintf("!EScene::AddActor: id %d is taken; the new actor gets id %d", taken, actor->mID);
    }
  }
  // Checked before anything is filed, as the tables' casts rely on it.
  if (!TypeFitsClass(actor)) {
    LogPrintf("?EScene::AddActor: actor %d names type %d, which is not its kind; the actor is refused", actor->mID,
              actor->mType);
    return nullptr;
  }
  mActors.Insert(actor->mID, actor);
  FileByType(actor, true);
  const SceneLink& link = GetSceneLink();
  // Queued before PostLoad, so the creation comes ahead of whatever events PostLoad may queue for
  // this actor.
  if (link.IsServerSession()) SendCreateActor(actor, high);
  actor->PostLoad();
  const int mode = link.GameMode();
  if (link.IsMultiplayer() && mode != 1 && mode != 4) {
    // Made after PostLoad, so that the copy holds the state PostLoad leaves and not the one before
    // it.
    CreateStateCopy(actor);
    actor->ClassifyForUpdate();
    // Only a server keeps the list of active actors, and dormant actors stay out of it.
    if (link.IsServer() && !actor->IsNetDormant()) ActivateActor(actor);
  }
  if (link.routerAdd != nullptr &&
      (IsModelActorType(actor->mType) || actor->mType == ACTOR_VIRTUAL || actor->mType == ACTOR_STREET))
    link.routerAdd(actor);
  if (link.InEditor() && link.editorActorAdded != nullptr) link.editorActorAdded(actor);
  return actor;
}

// Only files the actor: no event, PostLoad, router call or state copy. PrepareLoadedActors makes
// the copies later in one pass. A taken id is refused and never replaced, and a refused actor
// stays with the caller.
EActor* EScene::InsertActor(EActor* actor, bool high) {
  if (actor == nullptr) return nullptr;
  if (actor->mID == -1) actor->mID = ++mNextId;
  if (high && actor->mID < kHighIdBase) actor->mID += kHighIdBase;
  if (EActor* filed = GetActor(actor->mID)) {
    if (filed == actor) return actor;
    LogPrintf("?EScene::InsertActor: id %d is taken; the actor read is refused", actor->mID);
    return nullptr;
  }
  if (!TypeFitsClass(actor)) {
    LogPrintf("?EScene::InsertActor: actor %d names type %d, which is not its kind; the actor is refused", actor->mID,
              actor->mType);
    return nullptr;
  }
  mActors.Insert(actor->mID, actor);
  // The false leaves mSquadVehicles untouched, so vehicles filed this way are missing from it.
  FileByType(actor, false);
  return actor;
}

// Model actors are announced by their prototype's file name, others by their type. An object
// without a prototype is sent with an empty name. Nothing is sent if no queue is linked.
void EScene::SendCreateActor(EActor* actor, bool high) {
  const SceneLink& link = GetSceneLink();
  if (actor == nullptr || link.queueEventForClients == nullptr) return;
  if (IsModelActorType(actor->mType)) {
    const Prototype* prototype = static_cast<EGenericObject*>(actor)->mPrototype;
    link.queueEventForClients(
        new MPCreateObjectEvent(actor->mID, prototype != nullptr ? prototype->mFileName : BLWString(u"")));
  } else {
    link.queueEventForClients(new MPCreateActorEvent(actor->mType, actor->mID, high));
  }
}

// Shared by the Create methods below. AddActor settles the id, so the actor's mID is to be read
// after this and not before.
template <class T>
static T* CreateAndAdd(EScene& scene, bool high = false) {
  T* actor = new T();
  scene.AddActor(actor, high);
  return actor;
}

Decal* EScene::CreateDecal() { return CreateAndAdd<Decal>(*this); }
Liquid* EScene::CreateLiquid() { return CreateAndAdd<Liquid>(*this); }
DetailPolygon* EScene::CreateDetailPolygon() { return CreateAndAdd<DetailPolygon>(*this); }
AmbientPolygon* EScene::CreateAmbientPolygon() { return CreateAndAdd<AmbientPolygon>(*this); }
EBridgeInstallPoint* EScene::CreateBridgeInstallPoint() { return CreateAndAdd<EBridgeInstallPoint>(*this); }
EStoppingPoint* EScene::CreateStoppingPoint() { return CreateAndAdd<EStoppingPoint>(*this); }
EVirtualObject* EScene::CreateVirtualObject() { return CreateAndAdd<EVirtualObject>(*this); }
ETrigger* EScene::CreateTrigger() { return CreateAndAdd<ETrigger>(*this); }
// With high set the fire gets an id from kHighIdBase upwards, away from the ids a map counts up.
EFireObject* EScene::CreateFireObject(bool high) { return CreateAndAdd<EFireObject>(*this, high); }
EPath* EScene::CreatePath() { return CreateAndAdd<EPath>(*this); }
EStreet* EScene::CreateStreet() { return CreateAndAdd<EStreet>(*this); }
ESpawnPoint* EScene::CreateSpawnPoint() { return CreateAndAdd<ESpawnPoint>(*this); }
WaitingPoint* EScene::CreateWaitingPoint() { return CreateAndAdd<WaitingPoint>(*this); }

int EScene::RegisterFireObject(EFireObject* fire) {
  SceneListAdd(mBurningFires, fire);
  // The last index of the list at this moment. It is no lasting handle, because fires are taken
  // out of the list again.
  return mBurningFires.GetCount() - 1;
}

void EScene::UnregisterFireObject(EFireObject* fire) { SceneListRemove(mBurningFires, fire); }
void EScene::ActivateActor(EActor* actor) { SceneListAdd(mActiveActors, actor); }

void EScene::ReclassifyStatic(EGenericObject* object) {
  // Only a static object that is filed in this scene is looked at. One that already moves is in
  // mUpdateObjects and would otherwise be added again.
  if (object == nullptr || !object->mStatic || GetObject(object->mID) != object) return;
  object->ClassifyStatic();
  if (!object->mStatic) SceneListAdd(mUpdateObjects, object);
}
// Sorts the update list by the given id order; objects not named there follow in their present
// order. With ids 5, 9 and a list of 7, 9, 5, the keys are 2, 1, 0 and the list becomes 5, 9, 7.
void EScene::OrderUpdateObjects(const std::vector<int32_t>& ids) {
  std::unordered_map<int32_t, size_t> rank;
  rank.reserve(ids.size());
  // For an id given twice, emplace keeps the first place.
  for (size_t i = 0; i < ids.size(); ++i) rank.emplace(ids[i], i);
  std::vector<std::pair<size_t, EGenericObject*>> keyed;
  keyed.reserve(static_cast<size_t>(mUpdateObjects.GetCount()));
  for (int i = 0; i < mUpdateObjects.GetCount(); ++i) {
    EGenericObject* object = mUpdateObjects[i];
    const auto found = object != nullptr ? rank.find(object->mID) : rank.end();
    // Adding the number of ids puts unnamed objects and empty entries behind every named one, and
    // their own index keeps them in order.
    keyed.emplace_back(found != rank.end() ? found->second : ids.size() + static_cast<size_t>(i), object);
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) mUpdateObjects[static_cast<int>(i)] = keyed[i].second;
}

void EScene::DeactivateActor(EActor* actor) { SceneListRemove(mActiveActors, actor); }

// Does for the actors already filed what AddActor does for single ones in a multiplayer game. It
// does not ask for the game mode itself. Calling it again replaces the earlier copies.
void EScene::PrepareLoadedActors() {
  const bool server = GetSceneLink().IsServer();
  // The table is locked for the length of the walk; the loop itself changes only mActiveActors and
  // mStateCopies.
  mActors.Lock(true);
  for (auto* n = mActors.First(); n != nullptr; n = mActors.Next(n)) {
    EActor* actor = n->value;
    actor->ClassifyForUpdate();
    if (server && !actor->IsNetDormant()) ActivateActor(actor);
    CreateStateCopy(actor);
  }
  mActors.Lock(false);
}

// ---------------------------------------------------------------- removal

void EScene::RemoveActor(EActor* actor) {
  if (actor == nullptr) return;
  // Compares the pointer and not just the id, so a stranger with the same id cannot take out the
  // filed actor.
  if (GetActor(actor->mID) != actor) {
    LogPrintf("?EScene::RemoveActor: actor %d is not in the scene", actor->mID);
    return;
  }
  const bool model = IsModelActorType(actor->mType);
  if (model) DeselectEverywhere(static_cast<EGenericObject*>(actor));
  // A hose goes with its person or its source; a person leaves its house.
  if (model && static_cast<EGenericObject*>(actor)->mFireHose != nullptr)
    RemoveHose(static_cast<EGenericObject*>(actor)->mFireHose->GetId(), false);
  // A person or vehicle of a scene that is not the global one cannot reach its
  // own fire when it goes: the fire stays an actor of this scene, let go.
  auto letFireGo = [this](EGenericObject* host, int32_t& fireId) {
    // In the global scene the host deals with its own fire. Elsewhere both links are cut here, and
    // the id is set to -1 so that the host no longer names the fire.
    if (gScene == this) return;
    if (EFireObject* fire = GetFireObject(fireId); fire != nullptr && fire->mHost == host) {
      fire->mHost = nullptr;
      fire->mOwner = nullptr;
      fireId = -1;
    }
  };
  if (actor->mType == ACTOR_PERSON) {
    auto* person = static_cast<EPerson*>(actor);
    // The person's own look-up goes through the global scene, which need not be this one.
    if (EOpenHouse* house = GetOpenHouse(person->mEnteredHouseID)) {
      // Both lists are tried, because it is not asked which of them holds the person.
      house->RemoveSquadPerson(person);
      house->RemoveNonSquadPerson(person);
    }
    person->SetEnteredHouse(nullptr);
    letFireGo(person, person->mFireObjectID);
  } else if (actor->mType == ACTOR_VEHICLE) {
    auto* vehicle = static_cast<EVehicle*>(actor);
    letFireGo(vehicle, vehicle->mFireObjectId);
  }
  const SceneLink& link = GetSceneLink();
  if (link.HasGame()) {
    if (model && link.onObjectRemoved != nullptr) link.onObjectRemoved(static_cast<EGenericObject*>(actor));
    if (link.IsServerSession() && link.queueEventForClients != nullptr)
      link.queueEventForClients(new MPRemoveObjectEvent(actor->mID));
    // Matches ActivateActor: the active list holds bare pointers, so the actor must be out of it
    // before it is deleted.
    if (!actor->IsNetDormant()) DeactivateActor(actor);
  }
  PrepareRemoval(actor);
  // The twin goes while the actor still exists, since it is found through the actor's mStateTwin.
  ReleaseStateCopy(actor);
  if (auto* node = mActors.Find(actor->mID)) mActors.RemoveAt(node);
  UnfileByType(actor);
  const bool routed = model || actor->mType == ACTOR_VIRTUAL || actor->mType == ACTOR_STREET;
  // Hidden models and virtual objects are not reported to the router here; a street is reported
  // whether hidden or not.
  if (routed && link.routerRemove != nullptr && (actor->mType == ACTOR_STREET || !actor->mHidden))
    link.routerRemove(actor);
  mGrid.RemoveActor(actor, true);
  if (link.InEditor()) {
    if (link.editorActorRemoved != nullptr) link.editorActorRemoved(actor);
    // In the editor the actor leaves the scene's tables but is not deleted, so the pointer stays
    // valid. Outside it the caller's pointer is dead after this call.
    return;
  }
  delete actor;
}

// ---------------------------------------------------------------- look-ups

Liquid* EScene::GetLiquid(int id) const { return Lookup(mLiquids, id); }
// These look-ups search the table of one type, so the id of an actor of another type gives null.
EBridgeInstallPoint* EScene::GetBridgeInstallPoint(int id) const { return Lookup(mBridgeInstallPoints, id); }
EStoppingPoint* EScene::GetStoppingPoint(int id) const { return Lookup(mStoppingPoints, id); }
EVirtualObject* EScene::GetVirtualObject(int id) const { return Lookup(mVirtualObjects, id); }
ETrigger* EScene::GetTrigger(int id) const { return Lookup(mTriggers, id); }
EPath* EScene::GetPath(int id) const { return Lookup(mPaths, id); }
ForceField* EScene::GetForceField(int id) const { return Lookup(mForceFields, id); }
ESpawnPoint* EScene::GetSpawnPoint(int id) const { return Lookup(mSpawnPoints, id); }

void EScene::StepSpawnPoints(float stepLength) {
  // Nearly every step: no point falls due, and the lanes count down as the
  // points' own steps would.
  if (!mSpawnCountdowns.AnyDueAfter(stepLength)) {
    // Either the lanes count down or the points step themselves, never both. Doing both would take
    // a step of 0.1 off twice, making 0.2.
    mSpawnCountdowns.CountDown(stepLength);
    return;
  }
  for (auto* n = mSpawnPoints.First(); n != nullptr; n = mSpawnPoints.Next(n))
    if (n->value != nullptr) n->value->Step(stepLength);
}
WaitingPoint* EScene::GetWaitingPoint(int id) const { return Lookup(mWaitingPoints, id); }

Material* EScene::GetMaterial(const BLString& name) const {
  auto* node = mMaterials.Find(name);
  return node != nullptr ? node->value : nullptr;
}

EGenericObject* EScene::GetObjectFromEntity(VisBaseEntity_cl* entity) const {
  if (entity == nullptr) return nullptr;
  // The user data is trusted only when it is an object of the scene.
  const void* user = entity->GetUserData();
  // The user data is only compared as an address and never read through, so a foreign pointer does
  // no harm.
  for (auto* n = mObjects.First(); n != nullptr; n = mObjects.Next(n))
    if (user != nullptr && static_cast<const void*>(n->value) == user) return n->value;
  // The second pass finds objects whose entity carries no user data, or user data that is no
  // object of this scene.
  for (auto* n = mObjects.First(); n != nullptr; n = mObjects.Next(n))
    if (n->value->mEntity == entity) return n->value;
  return nullptr;
}

EPath* EScene::GetPathByName(const BLWString& name) const {
  // A name without text matches nothing, so unnamed paths cannot be found by it. Where several
  // paths share a name, the first in table order is returned.
  if (name.c_str() == nullptr) return nullptr;
  for (auto* n = mPaths.First(); n != nullptr; n = mPaths.Next(n))
    if (n->value->GetWideName() == name) return n->value;
  return nullptr;
}

EPath* EScene::FindPathByName(const char* name) const {
  if (name == nullptr) return nullptr;
  return GetPathByName(BLWString(name));
}

int EScene::CountObjectsWithPrototype(const BLWString& fileName) const {
  int count = 0;
  for (auto* n = mObjects.First(); n != nullptr; n = mObjects.Next(n))
    if (n->value->mPrototype != nullptr && n->value->mPrototype->mFileName == fileName) ++count;
  return count;
}

void EScene::RefreshObjectLighting() {
  for (auto* n = mObjects.First(); n != nullptr; n = mObjects.Next(n))
    if (n->value != nullptr) n->value->UpdateLighting();
}

// Compares pointers, so passing null counts the objects that have no prototype.
int EScene::CountObjectsUsing(const Prototype* prototype) const {
  int count = 0;
  for (auto* n = mObjects.First(); n != nullptr; n = mObjects.Next(n))
    if (n->value->mPrototype == prototype) ++count;
  return count;
}

int EScene::CountUsableSquadVehicles(const BLWString& prototypeName) const {
  int count = 0;
  for (auto* n = mSquadVehicles.First(); n != nullptr; n = mSquadVehicles.Next(n)) {
    const EVehicle* vehicle = n->value;
    // A vehicle counts only above a tenth of its full energy: with a maximum of 500, 50 is out and
    // 51 is in.
    if (vehicle->mDestroyed || vehicle->mEnergy <= 0.1f * vehicle->mMaxEnergy) continue;
    // The named prototype is left out of the count, not searched for. Vehicles without a prototype
    // are counted.
    if (vehicle->mPrototype != nullptr && vehicle->mPrototype->mName == prototypeName) continue;
    ++count;
  }
  return count;
}

namespace {

// Ignores case for the letters A to Z only; accented letters must match exactly. A name without
// text equals an empty one, but a missing prototype matches nothing.
bool SamePrototypeName(const Prototype* prototype, const BLWString& name) {
  if (prototype == nullptr) return false;
  const char16_t* a = prototype->mName.Text();
  const char16_t* b = name.Text();
  if (a == nullptr) a = u"";
  if (b == nullptr) b = u"";
  for (;; ++a, ++b) {
    char16_t x = *a, y = *b;
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x + (u'a' - u'A'));
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y + (u'a' - u'A'));
    if (x != y) return false;
    // Both characters are equal here, so a zero means both names end together. "Car" against
    // "cars" fails one step earlier, with zero against s.
    if (x == 0) return true;
  }
}

}  // namespace

int EScene::CountPersonsOfPrototype(const BLWString& prototypeName) const {
  int count = 0;
  for (auto* n = mPersons.First(); n != nullptr; n = mPersons.Next(n))
    if (SamePrototypeName(n->value->mPrototype, prototypeName)) ++count;
  return count;
}

// Counts only vehicles that are not destroyed and have more than a tenth of their energy, unlike
// the count of persons, which takes them in any state.
int EScene::CountVehiclesOfPrototype(const BLWString& prototypeName) const {
  int count = 0;
  for (auto* n = mVehicles.First(); n != nullptr; n = mVehicles.Next(n)) {
    const EVehicle* vehicle = n->value;
    if (vehicle->mDestroyed || vehicle->mEnergy <= 0.1f * vehicle->mMaxEnergy) continue;
    if (SamePrototypeName(vehicle->mPrototype, prototypeName)) ++count;
  }
  return count;
}

// Folds case exactly as SamePrototypeName does. The two must stay alike, or the counts by key
// would differ from those of CountVehiclesOfPrototype.
std::u16string EScene::PrototypeCountKey(const char16_t* name) {
  std::u16string key(name != nullptr ? name : u"");
  for (char16_t& c : key)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
  return key;
}

// Gathers in one walk what CountVehiclesOfPrototype finds for one name, with the same conditions.
// It adds to the numbers already in the map, so start with an empty one for plain totals.
void EScene::AddVehicleCountsByPrototype(std::unordered_map<std::u16string, int>& counts) const {
  for (auto* n = mVehicles.First(); n != nullptr; n = mVehicles.Next(n)) {
    const EVehicle* vehicle = n->value;
    if (vehicle->mDestroyed || vehicle->mEnergy <= 0.1f * vehicle->mMaxEnergy || vehicle->mPrototype == nullptr) continue;
    ++counts[PrototypeCountKey(vehicle->mPrototype->mName.Text())];
  }
}

EVehicle* EScene::FirstVehicleOfType(int32_t type) const {
  // Destroyed vehicles are not skipped. Vehicles without a role are passed over.
  for (auto* n = mVehicles.First(); n != nullptr; n = mVehicles.Next(n))
    if (n->value->GetRole() != nullptr && n->value->GetRole()->mType == type) return n->value;
  return nullptr;
}

// ---------------------------------------------------------------- materials

Material* EScene::AddMaterial(const BLString& name) {
  // A taken name gives null, not the material that holds it; use GetMaterial for that.
  if (GetMaterial(name) != nullptr) return nullptr;
  Material* material = new Material();
  material->mName = name;
  mMaterials.Insert(name, material);
  const SceneLink& link = GetSceneLink();
  if (link.InEditor() && link.editorResetMaterials != nullptr) link.editorResetMaterials();
  return material;
}

void EScene::RemoveMaterial(const BLString& name) {
  mMaterials.Remove(name);
  const SceneLink& link = GetSceneLink();
  if (link.InEditor() && link.editorResetMaterials != nullptr) link.editorResetMaterials();
}

void EScene::RemoveMaterialByPointer(Material* material) {
  for (auto* n = mMaterials.First(); n != nullptr; n = mMaterials.Next(n)) {
    if (n->value != material) continue;
    mMaterials.RemoveAt(n);
    // The walk must stop here, as the node it would step on from has just been removed.
    break;
  }
  const SceneLink& link = GetSceneLink();
  if (link.InEditor() && link.editorResetMaterials != nullptr) link.editorResetMaterials();
}

// Moves a material to a new name. The result is false when another material holds the name or the
// material is not filed at all.
bool EScene::RefileMaterial(Material* material, const BLString& name) {
  Material* holder = GetMaterial(name);
  if (holder != nullptr && holder != material) return false;
  for (auto* n = mMaterials.First(); n != nullptr; n = mMaterials.Next(n)) {
    if (n->value != material) continue;
    // The material is already filed under this name, so there is nothing to move.
    if (holder == material) return true;
    // The new entry goes in before the old one is taken out, so a failed insert leaves the
    // material under its old name.
    if (mMaterials.Insert(name, material) == nullptr) return false;
    mMaterials.RemoveAt(n);
    material->mName = name;
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- state copies

void EScene::CreateStateCopy(EActor* actor) {
  if (actor == nullptr) return;
  // Both flags stay set while the twin is built, filled and filed, and are cleared on the common
  // way out, even if no twin could be made.
  mCreatingStateCopy[0] = mCreatingStateCopy[1] = true;
  EActor* twin = CreateActor(actor->mType, actor->mID, true);
  if (twin != nullptr) {
    MemoryArchive stream;
    stream.SetVersion(kStateCopyVersion);
    // The twin is filled by writing the actor to memory and reading it back, so what SerializeTo
    // leaves out is not copied. Both sides use the one version set on the stream.
    actor->SerializeTo(stream);
    twin->SerializeFrom(stream);
    // The former copy goes only once the new one is complete, but before the insert, since both
    // are filed under the same id.
    ReleaseStateCopy(actor);
    if (auto* node = mStateCopies.Find(actor->mID)) {
      // A copy filed under the id without its actor: it goes.
      delete node->value;
      mStateCopies.RemoveAt(node);
    }
    mStateCopies.Insert(actor->mID, twin);
    actor->mStateTwin = twin;
    // The copy now equals the actor, so changes noted earlier no longer count as differences from
    // it.
    actor->ClearNetChanges();
  }
  mCreatingStateCopy[0] = mCreatingStateCopy[1] = false;
}

void EScene::ReleaseStateCopy(EActor* actor) {
  if (actor == nullptr || actor->mStateTwin == nullptr) return;
  EActor* twin = actor->mStateTwin;
  // Looked up by the twin's own id, because the actor's may have changed since, as in
  // MoveFireChildAside. The entry is removed only if it holds this twin.
  auto* node = mStateCopies.Find(twin->mID);
  if (node != nullptr && node->value == twin) mStateCopies.RemoveAt(node);
  // Cleared before the delete, so the actor never points to a dead twin and a second call returns
  // at once.
  actor->mStateTwin = nullptr;
  delete twin;
}
