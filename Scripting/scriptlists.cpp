// The lists of the script API and how they are filled from the scene.
#include "Scripting/scriptlists.h"

#include "baselib/strings/blwstring.h"
#include "baselib/strings/textutil.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/eopenhouse.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/espawnpoint.h"

namespace ScriptApi {

// Builds the script API's lists as snapshots of the scene: a constructor picks a map of gScene,
// counts the objects that pass its test, and fills an array with one new handle per object.
// Objects that enter the scene later do not appear in a list already built. Each list owns its
// handles, so Clear deletes them along with the array, while copying and assignment go through
// CopyFrom, which makes new ones. Queries that look at the objects check IsValid first, because a
// handle can outlast what it refers to.
template <class T>
void HandleList<T>::Clear() {
  for (int i = 0; i < mCount; ++i) delete mItems[i];
  delete[] mItems;
  mItems = nullptr;
  mCount = 0;
  mCapacity = 0;
}

// Frees the array but not the handles in it, so a list that still holds handles must go through
// Clear first or they leak. The new slots start as null, which Clear and CopyFrom accept. For zero
// or less the list ends up empty with no array.
template <class T>
void HandleList<T>::SetSize(int n) {
  delete[] mItems;
  mItems = nullptr;
  mCount = 0;
  mCapacity = 0;
  if (n <= 0) return;
  mItems = new T*[static_cast<size_t>(n)]();
  mCount = n;
  mCapacity = n;
}

// Makes a new handle for each one in the other list, so both lists can delete their own. Null
// slots stay null, which keeps the indices the same. The other list must not be this one, since
// SetSize would drop the array before it is read.
template <class T>
void HandleList<T>::CopyFrom(const HandleList& other) {
  SetSize(other.mCount);
  for (int i = 0; i < mCount; ++i) mItems[i] = other.mItems[i] != nullptr ? new T(*other.mItems[i]) : nullptr;
}

namespace {

// Whether the actor's name equals the name, ignoring case; every actor for
// a null or empty name.
bool NameMatches(const EActor* actor, const BLWString& name) {
  return name.IsEmpty() || BLWStrICmp(actor->mName.Text(), name.Text()) == 0;
}

// Fills the list with a new handle of each object of the map that passes.
template <class H, class T, class Pass>
void Fill(HandleList<H>& list, const maptree<int32_t, T*>& map, Pass pass) {
  // Counts first so that the array is allocated once at its exact size: with five objects of which
  // two pass, SetSize(2) runs and slots 0 and 1 are filled in map order. The test runs twice per
  // object, so it must answer the same both times and change nothing.
  int count = 0;
  for (auto* n = map.First(); n != nullptr; n = map.Next(n))
    if (n->value != nullptr && pass(n->value)) ++count;
  list.SetSize(count);
  int i = 0;
  // The bound on i keeps the second pass inside the array even if more objects pass than were
  // counted.
  for (auto* n = map.First(); n != nullptr && i < count; n = map.Next(n))
    if (n->value != nullptr && pass(n->value)) list.Set(i++, new H(n->value));
}

template <class H, class T>
void FillByName(HandleList<H>& list, const maptree<int32_t, T*>* map, const char* name) {
  // No map means no scene, and the list stays empty.
  if (map == nullptr) return;
  // Converted once here instead of per object. A null name becomes an empty one, which NameMatches
  // takes as matching everything.
  const BLWString wide(name != nullptr ? name : "");
  Fill(list, *map, [&wide](T* object) { return NameMatches(object, wide); });
}

// Takes a member pointer so that constructors can name a map of the scene without testing gScene
// themselves; null when there is no scene.
template <class M>
const M* Map(M EScene::*member) {
  return gScene != nullptr ? &(gScene->*member) : nullptr;
}

// Relies on the order of the enum: a type placed between VT_POLICE_SW and VT_POLICE_WAW counts as
// police. VT_POLICE_GTW is tested on its own.
bool IsPoliceVehicleType(int type) { return (type >= VT_POLICE_SW && type <= VT_POLICE_WAW) || type == VT_POLICE_GTW; }

}  // namespace

// ---- ActorList

ActorList::ActorList() = default;
ActorList::ActorList(const char* Name_) { FillByName(*this, Map(&EScene::mActors), Name_); }
// The base is default constructed instead of copied, so the list starts without handles and
// CopyFrom gives it its own. Sharing the pointers would delete them twice.
ActorList::ActorList(const ActorList& Copy_) : HandleList<Actor>() { CopyFrom(Copy_); }
ActorList::ActorList(ActorType type_) {
  if (gScene != nullptr) Fill(*this, gScene->mActors, [type_](EActor* actor) { return actor->mType == type_; });
}
ActorList::~ActorList() { Clear(); }
int ActorList::GetNumActors() const { return mCount; }
Actor* ActorList::GetActor(int Index_) const { return At(Index_); }
const ActorList& ActorList::operator=(const ActorList& Copy_) {
  // Without this test, assigning a list to itself would clear the source before copying it. Clear
  // has to come before CopyFrom, which frees only the old array.
  if (this != &Copy_) {
    Clear();
    CopyFrom(Copy_);
  }
  return *this;
}

// ---- GameObjectList

GameObjectList::GameObjectList() = default;
GameObjectList::GameObjectList(const char* Name_) { FillByName(*this, Map(&EScene::mObjects), Name_); }
GameObjectList::GameObjectList(const GameObjectList& Copy_) : HandleList<GameObject>() { CopyFrom(Copy_); }
GameObjectList::~GameObjectList() { Clear(); }
int GameObjectList::GetNumObjects() const { return mCount; }
GameObject* GameObjectList::GetObject(int Index_) const { return At(Index_); }

int GameObjectList::GetNumBurningObjects() const {
  int count = 0;
  // IsValid has to be asked before GetObject's result is used; null slots and handles without an
  // object are not counted.
  for (int i = 0; i < mCount; ++i)
    if (mItems[i] != nullptr && mItems[i]->IsValid() && mItems[i]->GetObject()->IsBurning()) ++count;
  return count;
}

// status_ is a bit mask, and one shared bit is enough: 6 counts an object whose mBurnStatus is 4
// or 2, but not one with 1. A mask of 0 counts nothing.
int GameObjectList::GetNumObjectsWithStatus(int status_) {
  int count = 0;
  for (int i = 0; i < mCount; ++i)
    if (mItems[i] != nullptr && mItems[i]->IsValid() && (mItems[i]->GetObject()->mBurnStatus & status_) != 0) ++count;
  return count;
}

bool GameObjectList::ContainsSquad() const {
  for (int i = 0; i < mCount; ++i) {
    if (mItems[i] == nullptr || !mItems[i]->IsValid()) continue;
    EGenericObject* object = mItems[i]->GetObject();
    // mType decides the cast, so it must be tested before the object is treated as a person or a
    // vehicle.
    if (object->mType == ACTOR_PERSON && static_cast<EPerson*>(object)->GetRole() == ROLE_SQUAD) return true;
    if (object->mType == ACTOR_VEHICLE && !static_cast<EVehicle*>(object)->IsCivil()) return true;
  }
  return false;
}

// Looks only at persons with ROLE_CIVILIAN; vehicles never count. It is not the opposite of
// ContainsSquad: a mixed list can make both true, and an empty one makes both false.
bool GameObjectList::ContainsNonSquad() const {
  for (int i = 0; i < mCount; ++i) {
    if (mItems[i] == nullptr || !mItems[i]->IsValid()) continue;
    EGenericObject* object = mItems[i]->GetObject();
    if (object->mType == ACTOR_PERSON && static_cast<EPerson*>(object)->GetRole() == ROLE_CIVILIAN) return true;
  }
  return false;
}

bool GameObjectList::ContainsPoliceSquad() const {
  // A squad person is recognised as police by its commands, and having one of these is enough.
  // Vehicles are judged by their type instead.
  static const char* const kPoliceCommands[] = {"Arrest", "Aim", "ScoutHouse", "Negotiate", "Shoot"};
  for (int i = 0; i < mCount; ++i) {
    if (mItems[i] == nullptr || !mItems[i]->IsValid()) continue;
    EGenericObject* object = mItems[i]->GetObject();
    if (object->mType == ACTOR_PERSON && static_cast<EPerson*>(object)->GetRole() == ROLE_SQUAD) {
      for (const char* command : kPoliceCommands)
        if (object->HasCommand(BLString(command))) return true;
    } else if (object->mType == ACTOR_VEHICLE) {
      auto* vehicle = static_cast<EVehicle*>(object);
      if (!vehicle->IsCivil() && IsPoliceVehicleType(vehicle->GetVehicleType())) return true;
    }
  }
  return false;
}

const GameObjectList& GameObjectList::operator=(const GameObjectList& Copy_) {
  if (this != &Copy_) {
    Clear();
    CopyFrom(Copy_);
  }
  return *this;
}

// Grows the array by exactly one slot. The existing handles move over by pointer, so only the old
// array is freed and pointers to those handles stay good. Each call copies the whole array, so
// adding many objects one by one gets slow.
void GameObjectList::Append(EGenericObject* object) {
  GameObject** items = new GameObject*[static_cast<size_t>(mCount) + 1];
  for (int i = 0; i < mCount; ++i) items[i] = mItems[i];
  items[mCount] = new GameObject(object);
  delete[] mItems;
  mItems = items;
  ++mCount;
  mCapacity = mCount;
}

// ---- the lists of one kind

PersonList::PersonList() = default;
PersonList::PersonList(const char* Name_) { FillByName(*this, Map(&EScene::mPersons), Name_); }
PersonList::PersonList(PersonRole role_) {
  if (gScene != nullptr) Fill(*this, gScene->mPersons, [role_](EPerson* person) { return person->GetRole() == role_; });
}
PersonList::PersonList(const PersonList& Copy_) : HandleList<Person>() { CopyFrom(Copy_); }
PersonList::~PersonList() { Clear(); }
int PersonList::GetNumPersons() const { return mCount; }
Person* PersonList::GetPerson(int Index_) const { return At(Index_); }
const PersonList& PersonList::operator=(const PersonList& Copy_) {
  if (this != &Copy_) {
    Clear();
    CopyFrom(Copy_);
  }
  return *this;
}

VehicleList::VehicleList() = default;
VehicleList::VehicleList(const char* Name_) { FillByName(*this, Map(&EScene::mVehicles), Name_); }
// Both ends are included: equal values select a single type, and min_ above max_ gives an empty
// list. The result depends on the order of the VehicleType values.
VehicleList::VehicleList(VehicleType min_, VehicleType max_) {
  if (gScene != nullptr)
    Fill(*this, gScene->mVehicles,
         [min_, max_](EVehicle* vehicle) { return vehicle->GetVehicleType() >= min_ && vehicle->GetVehicleType() <= max_; });
}
VehicleList::VehicleList(const VehicleList& Copy_) : HandleList<Vehicle>() { CopyFrom(Copy_); }
VehicleList::~VehicleList() { Clear(); }
int VehicleList::GetNumVehicles() const { return mCount; }
Vehicle* VehicleList::GetVehicle(int Index_) const { return At(Index_); }
const VehicleList& VehicleList::operator=(const VehicleList& Copy_) {
  if (this != &Copy_) {
    Clear();
    CopyFrom(Copy_);
  }
  return *this;
}

FireObjectList::FireObjectList() = default;
FireObjectList::FireObjectList(const char* Name_) { FillByName(*this, Map(&EScene::mFireObjects), Name_); }
FireObjectList::FireObjectList(const FireObjectList& Copy_) : HandleList<FireObject>() { CopyFrom(Copy_); }
FireObjectList::~FireObjectList() { Clear(); }
int FireObjectList::GetNumFireObjects() const { return mCount; }
FireObject* FireObjectList::GetFireObject(int Index_) const { return At(Index_); }
const FireObjectList& FireObjectList::operator=(const FireObjectList& Copy_) {
  if (this != &Copy_) {
    Clear();
    CopyFrom(Copy_);
  }
  return *this;
}

OpenHouseList::OpenHouseList() = default;
OpenHouseList::OpenHouseList(const char* Name_) { FillByName(*this, Map(&EScene::mOpenHouses), Name_); }
OpenHouseList::OpenHouseList(const OpenHouseList& Copy_) : HandleList<OpenHouse>() { CopyFrom(Copy_); }
OpenHouseList::~OpenHouseList() { Clear(); }
int OpenHouseList::GetNumOpenHouses() const { return mCount; }
OpenHouse* OpenHouseList::GetOpenHouse(int Index_) const { return At(Index_); }
const OpenHouseList& OpenHouseList::operator=(const OpenHouseList& Copy_) {
  if (this != &Copy_) {
    Clear();
    CopyFrom(Copy_);
  }
  return *this;
}

PathList::PathList() = default;
PathList::PathList(const char* Name_) { FillByName(*this, Map(&EScene::mPaths), Name_); }
PathList::PathList(const PathList& Copy_) : HandleList<Path>() { CopyFrom(Copy_); }
PathList::~PathList() { Clear(); }
int PathList::GetNumPaths() const { return mCount; }
Path* PathList::GetPath(int Index_) const { return At(Index_); }
const PathList& PathList::operator=(const PathList& Copy_) {
  if (this != &Copy_) {
    Clear();
    CopyFrom(Copy_);
  }
  return *this;
}

SpawnPointList::SpawnPointList() = default;
// Names need not be unique: every spawn point whose name matches gets a handle, and a null or
// empty name takes them all.
SpawnPointList::SpawnPointList(const char* Name_) { FillByName(*this, Map(&EScene::mSpawnPoints), Name_); }
SpawnPointList::SpawnPointList(const SpawnPointList& Copy_) : HandleList<SpawnPoint>() { CopyFrom(Copy_); }
SpawnPointList::~SpawnPointList() { Clear(); }
int SpawnPointList::GetNumSpawnPoints() const { return mCount; }
SpawnPoint* SpawnPointList::GetSpawnPoint(int Index_) const { return At(Index_); }
const SpawnPointList& SpawnPointList::operator=(const SpawnPointList& Copy_) {
  if (this != &Copy_) {
    Clear();
    CopyFrom(Copy_);
  }
  return *this;
}

// The bodies of Clear, SetSize and CopyFrom are in this source file, so other sources can link to
// them only for the types instantiated here. A new kind of list needs its own line.
template class HandleList<Actor>;
template class HandleList<GameObject>;
template class HandleList<Person>;
template class HandleList<Vehicle>;
template class HandleList<FireObject>;
template class HandleList<OpenHouse>;
template class HandleList<Path>;
template class HandleList<SpawnPoint>;

}  // namespace ScriptApi
