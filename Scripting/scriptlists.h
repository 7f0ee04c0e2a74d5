#pragma once
// The script API's lists of handles: each owns one handle of its element
// class per entry, in the order it was filled (a list filled from the scene
// follows the ascending ids of the scene map it walks). An entry whose object
// is deleted later stays in the list and is invalid.
#include "Scripting/scripthandles.h"

namespace ScriptApi {

// The owned array of handles that every list class is.
template <class T>
class HandleList {
 public:
  int Count() const { return mCount; }
  // The entry, owned by the list; null outside 0 .. count - 1.
  T* At(int index) const { return index >= 0 && index < mCount ? mItems[index] : nullptr; }
  // Deletes every handle and releases the array.
  void Clear();
  // A fresh array of n empty places (the handles are not touched).
  void SetSize(int n);
  // Puts a new handle at index i (the place must be empty).
  void Set(int i, T* handle) {
    if (i >= 0 && i < mCount) mItems[i] = handle;
  }
  // Copies of the other list's handles.
  void CopyFrom(const HandleList& other);

 protected:
  T** mItems = nullptr;
  int mCount = 0;
  int mCapacity = 0;
};

class ActorList : public HandleList<Actor> {
 public:
  ActorList();
  // Every actor of the scene (a null or empty name) or those of that name.
  ActorList(const char* Name_);
  ActorList(const ActorList& Copy_);
  // Every actor whose type equals the type (not a mask).
  ActorList(ActorType type_);
  ~ActorList();
  int GetNumActors() const;
  Actor* GetActor(int Index_) const;
  const ActorList& operator=(const ActorList& Copy_);
};

class GameObjectList : public HandleList<GameObject> {
 public:
  GameObjectList();
  GameObjectList(const char* Name_);
  GameObjectList(const GameObjectList& Copy_);
  ~GameObjectList();
  int GetNumObjects() const;
  GameObject* GetObject(int Index_) const;
  int GetNumBurningObjects() const;
  // Valid entries whose burning status (OBS_*) has a bit of the mask.
  int GetNumObjectsWithStatus(int status_);
  bool ContainsSquad() const;
  bool ContainsNonSquad() const;
  bool ContainsPoliceSquad() const;
  const GameObjectList& operator=(const GameObjectList& Copy_);

  // The game's side: a new entry at the end.
  void Append(EGenericObject* object);
};

class PersonList : public HandleList<Person> {
 public:
  PersonList();
  PersonList(const char* Name_);
  // Every person whose role equals the role.
  PersonList(PersonRole role_);
  PersonList(const PersonList& Copy_);
  ~PersonList();
  int GetNumPersons() const;
  Person* GetPerson(int Index_) const;
  const PersonList& operator=(const PersonList& Copy_);
};

class VehicleList : public HandleList<Vehicle> {
 public:
  VehicleList();
  VehicleList(const char* Name_);
  // Every vehicle whose type lies in min .. max.
  VehicleList(VehicleType min_, VehicleType max_);
  VehicleList(const VehicleList& Copy_);
  ~VehicleList();
  int GetNumVehicles() const;
  Vehicle* GetVehicle(int Index_) const;
  const VehicleList& operator=(const VehicleList& Copy_);
};

class FireObjectList : public HandleList<FireObject> {
 public:
  FireObjectList();
  FireObjectList(const char* Name_);
  FireObjectList(const FireObjectList& Copy_);
  ~FireObjectList();
  int GetNumFireObjects() const;
  FireObject* GetFireObject(int Index_) const;
  const FireObjectList& operator=(const FireObjectList& Copy_);
};

class OpenHouseList : public HandleList<OpenHouse> {
 public:
  OpenHouseList();
  OpenHouseList(const char* Name_);
  OpenHouseList(const OpenHouseList& Copy_);
  ~OpenHouseList();
  int GetNumOpenHouses() const;
  OpenHouse* GetOpenHouse(int Index_) const;
  const OpenHouseList& operator=(const OpenHouseList& Copy_);
};

class PathList : public HandleList<Path> {
 public:
  PathList();
  PathList(const char* Name_);
  PathList(const PathList& Copy_);
  ~PathList();
  int GetNumPaths() const;
  Path* GetPath(int Index_) const;
  const PathList& operator=(const PathList& Copy_);
};

class SpawnPointList : public HandleList<SpawnPoint> {
 public:
  SpawnPointList();
  SpawnPointList(const char* Name_);
  SpawnPointList(const SpawnPointList& Copy_);
  ~SpawnPointList();
  int GetNumSpawnPoints() const;
  SpawnPoint* GetSpawnPoint(int Index_) const;
  const SpawnPointList& operator=(const SpawnPointList& Copy_);
};

}  // namespace ScriptApi
