#pragma once
// The script API's handles: small values that name one world object by its
// id and pointer and never own it. Every member tests the handle first
// (IsValid, slot 4) and gives a fixed harmless result for an object that is
// gone. The game builds handles of its objects with the pointer
// constructors; scripts copy and convert them.
#include "Scripting/scriptenums.h"
#include "Scripting/scriptpersonenums.h"
#include "Scripting/scriptvehicleenums.h"
#include "Scripting/scripttypename.h"
#include "Scripting/vector.h"

class EActor;
class EFireObject;
class EGenericObject;
class EOpenHouse;
class EPath;
class EPerson;
class ESpawnPoint;
class EVehicle;

namespace ScriptApi {

class FireObject;
class PersonList;

class Actor {
 public:
  Actor();
  Actor(const Actor& Obj_);
  // The game's handle of an actor: its pointer and id (0 for null).
  explicit Actor(EActor* actor);
  virtual ~Actor();                                                                   // slot 0
  virtual Vector GetPosition() const;                                                 // slot 1
  virtual void SetPosition(const Vector& v_);                                         // slot 2
  virtual void DrawBoundingBox(unsigned char red_ = 255, unsigned char green_ = 255,  // slot 3
                               unsigned char blue_ = 255);
  // The actor is there: the scene still holds it under its id.
  virtual bool IsValid() const;  // slot 4

  const char* GetName();
  Vector GetTargetPoint(Actor* Initiator, TargetPoint Pnt);
  Vector GetTargetPoint(Actor& Initiator, TargetPoint Pnt);
  float GetBoundingRadius();
  float GetBoundingRadiusXY();
  float GetBoundingRadiusDistXYToObject(Actor* Target_);
  bool SetVirtualObjectTerrain(const char* terrain_);
  bool SetTerrain(TerrainClass terrain_);
  bool RemoveFromRouter();
  ActorType GetType() const;
  void Show();
  void Hide();
  bool IsHidden();
  int GetID() const;
  bool HasName(const char* Name_);
  bool HasNamePrefix(const char* Name_);
  const Actor& operator=(const Actor& Obj_);
  void SetUserData(int Data);
  int GetUserData() const;
  bool IsInsideVirtualObject(Vector& pos);

  // The game's side.
  void SetActor(EActor* actor);
  EActor* GetActor() const { return mActor; }

 protected:
  int mID;
  EActor* mActor;
};

// An object that carries a model: object, house, vehicle, person, open house.
class GameObject : public Actor {
 public:
  GameObject();
  GameObject(const GameObject& Obj_);
  GameObject& operator=(const GameObject&) = default;
  // The actor's object; an actor of a kind without a model gives an invalid handle.
  GameObject(const Actor* Act_);
  explicit GameObject(EGenericObject* object);
  ~GameObject() override;
  Vector GetPosition() const override;  // the model's position
  void SetPosition(const Vector& v_) override;
  bool IsValid() const override;

  void SetObject(EGenericObject* object) { mObject = object; }
  EGenericObject* GetObject() const { return mObject; }

 protected:
  EGenericObject* mObject;
};

class OpenHouse : public GameObject {
 public:
  OpenHouse();
  OpenHouse(const OpenHouse& Obj_);
  OpenHouse& operator=(const OpenHouse&) = default;
  OpenHouse(const Actor* Act_);
  OpenHouse(const GameObject* Obj_);
  explicit OpenHouse(EOpenHouse* house);
  ~OpenHouse() override;
  bool IsValid() const override;

  // The kind part alone: the actor when it is an open house, else none.
  void SetOpenHouse(EActor* actor);
  EOpenHouse* GetOpenHouse() const { return mOpenHouse; }

 private:
  EOpenHouse* mOpenHouse;
};

class Person : public GameObject {
 public:
  Person();
  Person(const Person& Obj_);
  Person& operator=(const Person&) = default;
  Person(const Actor* Act_);
  Person(const GameObject* Obj_);
  explicit Person(EPerson* person);
  ~Person() override;
  bool IsValid() const override;

  void SetPerson(EActor* actor);
  EPerson* GetPerson() const { return mPerson; }

  // Health, injuries and state (scriptperson.cpp).
  void Hurt(InjuryReason Reason_, float amount);
  bool Heal(float Amount_);
  void Injure(InjuryReason Reason_, bool becomeUnconscious_ = true);
  void Kill(InjuryReason Reason_ = INJUREREASON_UNKNOWN);
  // True for comatose and dead persons too.
  bool IsInjured() const;
  bool IsComatose() const;
  bool IsDead() const;
  bool IsWoundedSquad() const;
  bool IsContaminated() const;
  bool IsArrested() const;
  bool IsCarryingPerson() const;
  bool IsCarryingContaminatedPerson() const;
  bool IsLinkedWithPerson() const;
  bool IsLinkedWithContaminatedPerson() const;
  bool IsCarried() const;
  bool IsDrowning() const;
  bool IsGazing() const;
  bool IsFleeing() const;
  bool IsHealing() const;
  bool IsClassified() const;
  bool IsInHouseWithGroundEntrance() const;
  bool IsBeingHealed() const;
  bool IsInSight(int TargetID_) const;
  void SetIdleAnimation();
  void SetInjuredAnimation();
  void SetClassified(bool Classified_);
  float GetLife() const;
  float GetHealth() const;
  void SetHealth(float Health_);
  void SetMaxHealth(float maxHealth_);
  float GetMaxHealth() const;
  void SetLife(float Life_);
  void SetMaxLife(float maxLife_);
  float GetMaxLife();
  // Not above 0 stores 0; an invalid handle reads -1.
  void SetInjuredLifeDrain(float drain_);
  float GetInjuredLifeDrain();
  void SetMedicalLifeGain(float gain_);
  float GetMedicalLifeGain();
  bool CanDive() const;
  PersonState GetState() const;
  InjuryReason GetInjuryReason() const;
  // Only the eight reasons: another gives 0.0 and false.
  float GetResistance(InjuryReason type_) const;
  bool SetResistance(InjuryReason type_, float amount_);
  int GetArrestedID();
  Person GetArrested() const;
  Person GetCarried() const;
  void Arrested(bool arrested_, GameObject* capturer_ = nullptr);
  void Carried(bool carried_, bool hide_, GameObject* carrier_ = nullptr);
  // Roles and kinds.
  PersonRole GetRole() const;
  void SetRole(PersonRole Role_);
  bool SetBehaviour(PersonBehaviour Behaviour_);
  PersonBehaviour GetBehaviour() const;
  bool IsDoctor() const;
  bool IsParamedicTeam() const;
  bool IsPsychologist() const;
  bool IsHostage() const;
  bool IsRescueDog() const;
  bool IsRescueDogLeader() const;
  bool IsShooter() const;
  bool IsEngineer() const;
  bool IsFireFighterABC() const;
  bool IsPolarBear() const;
  void SetFoundByDog(bool Found_);
  // The gangster role's settings; nothing for another role.
  void SetShootAtPsychologist(bool shoot_);
  void SetShootPower(float power_);
  void SetShootFrequency(float freq_);
  void SetShootRange(float range_);
  void SetSpreadAngle(float angle_);
  void SetSightAngle(float angle_);
  void SetPrimaryTarget(GameObject* target_);
  void SetBloodPuddle(bool bleeding_);
  int GetAimTargetID() const;
  int GetEnteredHouseID() const;
  // -1 leaves the house; an id of no open house changes nothing and is false.
  bool SetEnteredHouseID(int houseID_);
  int GetEnteredCarID() const;
  // The turntable ladder the person is in: its target, basket and cannon.
  int GetEnteredCarTargetID() const;
  bool IsInDLKBasket();
  bool CanLeaveDLK();
  bool CanStopUseDLKCannon();
  bool CanUseDLKCannon();
  bool CanEnterHouseFromDLK(const OpenHouse* target_);
  // The horizontal distance from the basket to the target's extinguish point
  // within 350 .. 850, or 100 .. 1400 for a point more than 150 above the
  // ladder; true whenever the ladder has a target.
  bool CheckDLKExtinguishDistance(const Actor* target_);
  bool GetNeverResort() const;
  void SetNeverResort(bool neverdo_);
  void SetFleeing(bool flee_, bool clearActions_ = true);
  bool IsResorting() const;
  // The counter never goes below 0.
  void PushIgnoreEnergy();
  void PopIgnoreEnergy();
  void ClearReceivedEnergies();
  // Puts the object at the person (or its equipment model), with the same
  // rotation; false without equipment or a valid object.
  bool SetObjectToEquipmentLocation(GameObject& object_, bool personLocation_ = true);
  void PlaceObjectInRightHand(const char* modelPath_);
  void RemoveObjectInRightHand();
  void StopMovement();
  void SetDefaultMessageGroup();
  void SetMessageGroup(const char* MsgGroup_);
  const char* GetMessageGroup() const;
  bool HasMsgGroup() const;
  bool CanBeAsked() const;
  // The point 950 short of a target at least 1300 away.
  bool GetThrowPosition(Vector& Pos_) const;
  bool GetThrowPosition(float& x_, float& y_, float& z_);
  void SetEscapePath(const char* pathname_);
  void SetStandardPath(const char* pathname_);
  bool CanEnterDekonP();
  Vector GetEnteredHouseEntrancePosition(bool front_) const;
  void GetEnteredHouseEntrancePosition(bool front_, float& x_, float& y_, float& z_) const;
  bool IsSquadInRange(float radius) const;
  bool IsPoliceSquadInRange(float radius) const;
  bool IsSquadCarInRange(float radius) const;
  bool IsCarWithPrefixInRange(float radius, const char* prefix, int& id);
  void OnAskPerson(Person* questioner_);
  void SetStoneThrowLifeDuration(float seconds_);
  void Revive();
  void SetCivilsFleeRange(float range_);
  void SetCivilsFleeing(bool flee_);
  PersonType GetPersonType() const;
  // The squad role's flag, for a person that lays a fire hose.
  void EnableAutoTarget(bool enable_);
  bool IsAutoTargetEnabled() const;
  void SetAutoHealDistance(float distance_);
  bool GetDisableGangsterSymbol();
  void SetDisableGangsterSymbol(bool disable_);
  void SetUpgradeLevel(int level_);
  int GetUpgradeLevel() const;
  bool IsVictim() const;
  PersonGender GetGender() const;

 private:
  EPerson* mPerson;
};

class Vehicle : public GameObject {
 public:
  Vehicle();
  Vehicle(const Vehicle& Obj_);
  Vehicle& operator=(const Vehicle&) = default;
  Vehicle(const Actor* Act_);
  Vehicle(const GameObject* Obj_);
  explicit Vehicle(EVehicle* vehicle);
  ~Vehicle() override;
  bool IsValid() const override;

  void SetVehicle(EActor* actor);
  EVehicle* GetVehicle() const { return mVehicle; }

  // Energy, damage and smoke (scriptvehicle.cpp).
  void SetEnergy(float energy_);
  float GetEnergy() const;
  float GetMaxEnergy() const;
  void SetMaxEnergy(float energy_);
  bool IsDestroyed() const;
  bool IsSmoking() const;
  void Destroy();
  void SetSmoking(bool smoking_);
  // At least 0.01.
  void SetSmokeLevelDuration(float smokeLevelDuration_);
  // 0.0 whatever was stored.
  float GetSmokeLevelDuration();
  void Damage(float amount_);
  // Occupants.
  int GetNumPassengers() const;
  PersonList GetPassengers() const;
  bool AddPassenger(Person& Passenger_);
  bool RemovePassenger(Person& Passenger_);
  int GetFreePassengers() const;
  void SetMaxPassengers(int max_, bool discard_ = false);
  int GetNumTransported() const;
  PersonList GetTransports() const;
  bool AddTransport(Person& Transported_);
  bool RemoveTransport(Person& Transported_);
  int GetFreeTransports() const;
  void SetMaxTransports(int max_, bool discard_ = false);
  bool HasEngineerOnBoard() const;
  bool CanUnloadTransEvac() const;
  bool AddSquad(Person* person_);
  bool HasEnclosedPerson() const;
  bool SetEnclosedPerson(const char* name);
  bool RemoveEnclosedPerson();
  bool AddTrainWaggon(GameObject* waggon_);
  bool RemoveTrainWaggon(GameObject* waggon_);
  int GetNumTrainWaggons();
  // Type and department.
  VehicleType GetVehicleType() const;
  void SetVehicleRole(VehicleType type_);
  bool IsFirefighter() const;
  bool IsAmbulance() const;
  bool IsThw() const;
  bool IsPolice() const;
  // True for an invalid handle.
  bool IsCivilCar() const;
  bool IsParking() const;
  void SetParking(bool parking_);
  // Doors and siren.
  void PlayAnimOpenDoor(DoorActionType doorType_, float time_, GameObject* Caller_ = nullptr);
  void PlayAnimCloseDoor(DoorActionType doorType_, float time_, GameObject* Caller_ = nullptr);
  void PlayAnimOpenDoor(const char* name_, float time_, GameObject* Caller_ = nullptr);
  void PlayAnimCloseDoor(const char* name_, float time_, GameObject* Caller_ = nullptr);
  void SetSirenFile(const char* sirenFile_);
  int GetHeliSound();
  // The role's state; false (-1) for a vehicle of another role.
  bool IsInstalled();
  bool IsUplifted();
  bool IsUplifting();
  bool IsBasketEmpty();
  bool IsCannonInUse();
  bool IsBucketMoving();
  bool IsBucketUp();
  int GetInstallTargetID() const;
  bool HasBoatUploaded();
  bool HasVehicleUploaded();
  bool IsDecontaminating() const;
  bool IsReady() const;
  bool IsOnGround() const;
  bool IsLightOn() const;
  bool HasTransportOnStretcher() const;
  // Kept until the next call.
  const char* GetStandardPath();
  void EnableAutoTarget(bool enable_);
  bool WasStoppedByRoadblock() const;
  bool IsDriveByShooting() const;
  bool AddRifleToGetawayCar();
  bool SetAutoShoot(bool enable_);
  bool GetAutoShoot() const;
  bool IsConnectorFree() const;
  int GetNumUsedConnectors() const;
  // The vehicle's own fire object; an empty handle without one.
  FireObject GetFireObject();

 private:
  EVehicle* mVehicle;
};

class FireObject : public Actor {
 public:
  FireObject();
  FireObject(const FireObject& Obj_);
  FireObject& operator=(const FireObject&) = default;
  FireObject(const Actor* Act_);
  explicit FireObject(EFireObject* fire);
  ~FireObject() override;
  Vector GetPosition() const override;
  void SetPosition(const Vector& v_) override;
  bool IsValid() const override;

  void SetFireObject(EActor* actor);
  EFireObject* GetFireObject() const { return mFireObject; }

 private:
  EFireObject* mFireObject;
};

class Path : public Actor {
 public:
  Path();
  Path(const Path& Obj_);
  Path(const Actor* Act_);
  explicit Path(EPath* path);
  ~Path() override;
  bool IsValid() const override;
  const Path& operator=(const Path& Obj_);

  void SetPath(EActor* actor);
  EPath* GetPath() const { return mPath; }

 private:
  EPath* mPath;
};

class SpawnPoint : public Actor {
 public:
  SpawnPoint();
  SpawnPoint(const SpawnPoint& Obj_);
  SpawnPoint& operator=(const SpawnPoint&) = default;
  SpawnPoint(const Actor* Act_);
  explicit SpawnPoint(ESpawnPoint* point);
  ~SpawnPoint() override;
  Vector GetPosition() const override;
  bool IsValid() const override;
  virtual void GetPosition(float& x_, float& y_, float& z_);  // slot 5

  void SetSpawnPoint(EActor* actor);
  ESpawnPoint* GetSpawnPoint() const { return mSpawnPoint; }

 private:
  ESpawnPoint* mSpawnPoint;
};

}  // namespace ScriptApi

KV4_SCRIPT_TYPE_NAME(ScriptApi::Vector, "ScriptApi::Vector");
KV4_SCRIPT_TYPE_NAME(ScriptApi::Actor, "ScriptApi::Actor");
KV4_SCRIPT_TYPE_NAME(ScriptApi::GameObject, "ScriptApi::GameObject");
KV4_SCRIPT_TYPE_NAME(ScriptApi::OpenHouse, "ScriptApi::OpenHouse");
KV4_SCRIPT_TYPE_NAME(ScriptApi::Person, "ScriptApi::Person");
KV4_SCRIPT_TYPE_NAME(ScriptApi::Vehicle, "ScriptApi::Vehicle");
KV4_SCRIPT_TYPE_NAME(ScriptApi::FireObject, "ScriptApi::FireObject");
KV4_SCRIPT_TYPE_NAME(ScriptApi::Path, "ScriptApi::Path");
KV4_SCRIPT_TYPE_NAME(ScriptApi::SpawnPoint, "ScriptApi::SpawnPoint");
