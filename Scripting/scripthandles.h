/*
 * Declares a family of handles in which each derived class adds one typed pointer to the id and
 * actor pointer of the root. OpenHouse, Person and Vehicle build on GameObject, which adds the
 * model object; FireObject, Path and SpawnPoint build on Actor directly. A general handle is
 * turned into a specific one by passing its address to a constructor, which fills the typed
 * pointer only when the kind fits. IsValid is virtual and grows stricter at each level, so members
 * inherited from a base obey the test of the handle's real class. The pointers stay private or
 * protected and are set by constructors, assignment and the Set functions.
 */
#pragma once
// The script API's handles: small values that name one world object by its
// id and pointer and never own it. Every member tests the handle first
// (IsValid, slot 4) and gives a fixed harmless result for an object that is
// gone. The game builds handles of its objects with the pointer
// constructors; scripts copy and convert them.
#include "Scripting/scriptenums.h"
#include "Scripting/scriptobjectenums.h"
#include "Scripting/scriptpersonenums.h"
#include "Scripting/scriptvehicleenums.h"
#include "Scripting/scripttypename.h"
#include "Scripting/vector.h"

// Only pointers to these classes appear below, so declarations are enough and the header needs
// none of the world headers. Code that casts between them, as the constructors do, must include
// the full classes.
class EActor;
class EFireObject;
class EGenericObject;
class EOpenHouse;
class EPath;
class EPerson;
class ESpawnPoint;
class EVehicle;

namespace ScriptApi {

// GameObject names these classes before they are defined, also as return values. That is allowed
// in a declaration, but code that calls such a member needs the complete class; the three list
// classes are not defined in this header.
class FireObject;
class FireObjectList;
class GameObjectList;
class Path;
class Person;
class PersonList;

// The object type of an actor type (TYPE_UNKNOWN for the kinds without a model).
GameObjectType ActorTypeToObjectType(int type);

// The root of the handles. Copying one copies an id and a pointer and leaves the world object
// alone, so two handles can name the same actor and a change made through one shows in the other.
// Because the test is virtual, a Person handle made from a vehicle returns "" from GetName and
// ACTOR_FLOOR from GetType, although the vehicle is still there.
class Actor {
 public:
  // Gives an invalid handle: id 0 and a null actor.
  Actor();
  Actor(const Actor& Obj_);
  // The game's handle of an actor: its pointer and id (0 for null).
  explicit Actor(EActor* actor);
  virtual ~Actor();                                                                   // slot 0
  // GameObject, FireObject and SpawnPoint replace this one. Path does not, so a Path handle gives
  // the position of its actor. An invalid handle gives a default-made Vector.
  virtual Vector GetPosition() const;                                                 // slot 1
  // Does nothing in Actor itself. Path and SpawnPoint do not override it, so a call on one of
  // their handles moves nothing; GameObject and FireObject have their own.
  virtual void SetPosition(const Vector& v_);                                         // slot 2
  // Default arguments follow the static type of the handle and not the override, so an override
  // should repeat these three values.
  virtual void DrawBoundingBox(unsigned char red_ = 255, unsigned char green_ = 255,  // slot 3
                               unsigned char blue_ = 255);
  // The actor is there: the scene still holds it under its id.
  virtual bool IsValid() const;  // slot 4

  // An invalid handle gives an empty text and not null.
  const char* GetName();
  // The initiator may be null or invalid; the point is then asked for without one. Only this
  // handle has to be valid.
  Vector GetTargetPoint(Actor* Initiator, TargetPoint Pnt);
  // Forwards to the pointer form, so both give the same result.
  Vector GetTargetPoint(Actor& Initiator, TargetPoint Pnt);
  float GetBoundingRadius();
  float GetBoundingRadiusXY();
  // Both handles must be valid, otherwise the result is 0.0.
  float GetBoundingRadiusDistXYToObject(Actor* Target_);
  // False for an actor that is not a virtual object. The terrain is given by name here, while
  // SetTerrain takes an enum value and works on the routed kinds, so the two never accept the same
  // actor.
  bool SetVirtualObjectTerrain(const char* terrain_);
  // Accepts objects, persons, vehicles, houses and open houses; for another kind nothing changes
  // and the result is false.
  bool SetTerrain(TerrainClass terrain_);
  bool RemoveFromRouter();
  // Reads the kind from the actor at each call and does not keep it in the handle.
  ActorType GetType() const;
  // Show, Hide and IsHidden are not virtual, and GameObject declares its own. The static type
  // therefore chooses: a Person reached through an Actor pointer runs these versions.
  void Show();
  void Hide();
  bool IsHidden();
  // 0 for an invalid handle, the same value that a handle of no actor stores.
  int GetID() const;
  // A null name is false, as is an invalid handle.
  bool HasName(const char* Name_);
  bool HasNamePrefix(const char* Name_);
  // Returns a const reference, so a result can be read or copied but not assigned to again, as in
  // (a = b) = c.
  const Actor& operator=(const Actor& Obj_);
  // The number is stored on the actor and not in the handle, so another handle of the same actor
  // reads it back. For an invalid handle it is dropped.
  void SetUserData(int Data);
  // 0 can mean an invalid handle as well as a stored 0.
  int GetUserData() const;
  // The reference is not const, so a temporary Vector cannot be passed, though the point is only
  // read.
  bool IsInsideVirtualObject(Vector& pos);

  // The game's side.
  void SetActor(EActor* actor);
  // Returns the stored pointer without a test. It can outlive its actor, so ask IsValid before
  // following it.
  EActor* GetActor() const { return mActor; }

 protected:
  // Kept in step with mActor by SetActor and by copying: the scene is asked for this id and its
  // answer compared with mActor. A value changed alone makes the handle invalid.
  int mID;
  // Not owned. It may point to an actor that has been deleted, which is why a test has to come
  // before each use.
  EActor* mActor;
};

// An object that carries a model: object, house, vehicle, person, open house.
class GameObject : public Actor {
 public:
  // Leaves the actor part and mObject empty, so the handle is invalid.
  GameObject();
  GameObject(const GameObject& Obj_);
  // Written out because a copy constructor is declared. It runs Actor's assignment for the id and
  // the actor, then copies mObject. Assigning a Person or Vehicle to a GameObject copies these
  // parts only and drops the kind pointer.
  GameObject& operator=(const GameObject&) = default;
  // The actor's object; an actor of a kind without a model gives an invalid handle.
  GameObject(const Actor* Act_);
  // Explicit, so that a game pointer does not turn into a handle unnoticed in a call. The
  // constructor from a handle pointer is not explicit, which lets a script pass such a pointer
  // where a GameObject is expected.
  explicit GameObject(EGenericObject* object);
  ~GameObject() override;
  // The overloads of SetPosition declared in this class cover both the Vector and the object form,
  // so neither hides the other.
  Vector GetPosition() const override;  // the model's position
  void SetPosition(const Vector& v_) override;
  // Needs the actor in the scene and a model object; an actor of a kind without a model passes
  // Actor's test but fails here.
  bool IsValid() const override;
  // Placement, position and rotation: slots 5 to 19, in this order.
  virtual void UpdatePlacement();
  // The order of these virtual functions is their place in the table. One more virtual function in
  // Actor would move UpdatePlacement from slot 5 to 6 and all those after it by one, and code
  // built against the old order would call the wrong function.
  virtual void SetPlacementNone();
  virtual void SetPlacement(FloorPlacement placement_);
  virtual void ComputePlacement(float& x_, float& y_, float& z_);
  // Takes the address of a handle, unlike slot 2, which takes a point. An override of only one of
  // the two in a derived class would hide the other there.
  virtual void SetPosition(const GameObject* obj_);
  // Nine values, the second index running fastest: r00, r01, r02, then r10 and so on. GetRotation
  // lists them in the same order, so values read there can be passed on here unchanged.
  virtual void SetRotation(float r00, float r01, float r02, float r10, float r11, float r12, float r20, float r21,
                           float r22);
  virtual void SetRotation(const GameObject* obj_);
  virtual void SetRotationPutInXY(float r00, float r01, float r02, float r10, float r11, float r12, float r20,
                                  float r21, float r22);
  virtual void GetRotation(float& r00, float& r01, float& r02, float& r10, float& r11, float& r12, float& r20,
                           float& r21, float& r22);
  virtual void GetLookatDir(float& x_, float& y_, float& z_);
  virtual Vector GetLookatDir();
  // The reference is not const, so the Vector that GetLookatDir returns cannot be passed on
  // directly: store it in a variable first, or use the form with three floats.
  virtual void SetLookatDir(Vector& dir_);
  virtual void SetLookatDir(float x_, float y_, float z_);
  virtual void GetModelPosition(float& x_, float& y_, float& z_);
  virtual float GetPositionOffset();

  // Geometry (gameobjectplacement.cpp).
  void GetOrientedBBoxPoint(unsigned int corner_, float& x_, float& y_, float& z_);
  void DrawOrientedBBox(unsigned char red_ = 255, unsigned char green_ = 255, unsigned char blue_ = 255);
  bool IsInsideMap();
  // The object can be given by pointer or by reference; the form with three floats measures to a
  // point. DistanceXY has no such point form.
  float Distance(GameObject* obj2);
  float Distance(GameObject& obj2);
  float DistanceXY(GameObject* obj2);
  float DistanceXY(GameObject& obj2);
  float Distance(float x_, float y_, float z_);
  Vector RelativeToWorldPosition(const Vector& Rel_) const;
  void DumpObjectPositionAndRotation(const char* varName);
  bool CheckCollision(const Vector& Pos_) const;
  float GetSpeedFactor(const Vector& Pos_) const;
  float GetTerrainSpeed(GameObject* object_);
  bool IsInSight();
  bool IsCommandInRange(float maxDist_) const;
  bool OccludesSightLine(GameObject& Obj_);

  // Identity, flags, selection, commands (gameobjectidentity.cpp).
  GameObjectType GetObjectType() const;
  const char* GetPrototypeName();
  const char* GetPrototypeFileName();
  const char* GetModelFileName();
  void ChangePrototype(const char* Proto_);
  void ChangeModel(const char* Model_);
  // These three hide the members of the same name in Actor. They run only when the static type is
  // GameObject or a class derived from it.
  void Show();
  void Hide();
  bool IsHidden() const;
  bool IsShooted() const;
  bool IsInsideWater() const;
  void SetInsideWater(bool inWater_);
  int GetFlags() const;
  void SetFlags(int flags_);
  void ClearFlags();
  bool IsFlagSet(int flag_) const;
  void SetFlag(int flag_);
  void ClearFlag(int flag_);
  void ToggleFlag(int flag_);
  bool IsSelected() const;
  void Select();
  void Deselect();
  void SetSelectable(bool selectable_);
  void SetHighlighted(bool enable_);
  bool AssignCommand(const char* Command_);
  void RemoveCommand(const char* Command_);
  void EnableCommand(const char* Command_, bool Enabled_);
  void DisableAllCommands();
  bool IsCommandEnabled(const char* Command_);
  bool HasCommand(const char* Command_);
  void SetCommandable(bool Commandable_);
  bool IsCommandable() const;
  void SetPlayerMP(int playerID_);
  int GetPlayerMP() const;

  // The action queue, speed and object paths (gameobjectactions.cpp). On a
  // client the queries read the head action's class id that the host sends.
  bool IsIdle() const;
  bool HasAnyAction() const;
  bool IsCurrentAction(const char* Action) const;
  bool IsWaiting() const;
  bool IsAiming() const;
  bool CanStopAction() const;
  int GetNumActions() const;
  void ClearActions();
  bool IsMoving() const;
  float GetSpeed();
  void SetSpeed(float Spd_);
  void RemoveRouterObject();
  bool GetDestination(float& x, float& y, float& z) const;
  // The path is given by name here and by handle below, with the same order and defaults: speed
  // 0.0, then forward. A bare nullptr fits both forms and does not compile; it needs a type.
  void SetObjectPath(const char* pathname, float speed = 0.0f, bool forward = true);
  void SetObjectPath(Path* path_, float speed = 0.0f, bool forward = true);
  void RemoveObjectPath();
  bool HasObjectPath(const char* pathname);
  Path GetObjectPath() const;
  bool IsForwardOnPath() const;
  bool IsPathPaused() const;
  void SetPausePath(bool enable_);
  float GetCurrentPathSpeed() const;
  // Takes the speed first and the acceleration second; both are floats, so swapped arguments still
  // compile.
  void SetCurrentPathSpeed(float speed, float acceleration = 0.0f);
  // Without a second argument the accuracy is 100.
  bool HasArrived(const char* pathname, const float accuracy = 100.f);

  // Fire, explosions and contamination (gameobjectfire.cpp).
  bool IsBurning();
  bool IsBurningInside();
  bool IsBurningOutside();
  // The result is a const value, as the registration gives it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-qualifiers"
  const ObjectBurnStatus GetBurningStatus() const;
#pragma GCC diagnostic pop
  bool IsCompletelyBurning();
  void Burn();
  void StopBurning();
  bool HasFireChilds() const;
  int GetNumFireChilds();
  int GetNumActiveFireChilds() const;
  FireObject GetFireChild(const char* name_);
  // A literal 0 chooses this form, since it is an int before it is a null pointer: GetFireChild(0)
  // asks by index and not by name.
  FireObject GetFireChild(int index_);
  void SetFireObjectBurning(const char* name_);
  bool IsFireObjectBurning(const char* name_);
  void Explode();
  // Separate from the form without arguments. A default value for force would make a plain
  // Explode() ambiguous.
  void Explode(float force);
  void AddExplosionForceField(const char* material_);
  void SetContaminationArea(ContaminationType contaminationType_, float range_);
  void RemoveContaminationArea();
  void CheckContamination(int contamType_, float radius_);

  // Equipment, carried objects, hoses, bridges and waiting points (gameobjectequipment.cpp).
  EquipmentType GetEquipment() const;
  bool IsEquipped() const;
  void SetEquipment(EquipmentType Equip_);
  void RemoveEquipment();
  bool IsCarryingAnything() const;
  bool IsCarryingObjects() const;
  bool IsPulling() const;
  bool IsCarried() const;
  GameObjectList GetCarriedObjects();
  int GetContainerObjectID() const;
  int GetParentHouseID() const;
  bool HasBlockedPerson();
  void SetLinkedPersonID(int id_);
  bool IsHydrant() const;
  bool IsHydrantInUse() const;
  int GetFirehoseID() const;
  GameObject GetHydrant();
  void GetFirehoseWaypoints(int which_, Vector& v1_, Vector& v2_);
  int GetNumFirehoseWaypoints(float x_, float y_);
  bool IsJumppad() const;
  bool IsRoadblock() const;
  bool IsBarricade();
  bool IsWaterCannonActive();
  bool IsBridge() const;
  bool IsPontonBridge();
  bool IsBridgeInstalled();
  bool IsBridgeInUse();
  int GetBridgeInstallPoint();
  bool IsWaitingPointCreationEnabled() const;
  void EnableWaitingPointCreation(bool enable_);
  bool HasWaitingPoint() const;
  bool AddWaitingPoint();
  // Both radii must be given. Defaults for the two would clash with the form above that takes no
  // arguments.
  bool AddWaitingPoint(float gazerRadius_, float catchmentRadius_);
  bool RemoveWaitingPoint();

  // Scene queries, triggers and virtual objects (gameobjectscene.cpp).
  GameObjectList GetObjectsInRange(float radius_, int filter_ = ACTOR_OBJECT | ACTOR_PERSON | ACTOR_VEHICLE |
                                                                ACTOR_HOUSE | ACTOR_OPEN_HOUSE);
  // The name stands between radius and filter. The filter joins kinds with a bitwise or, so one
  // call can ask for several; the default names objects, persons, vehicles, houses and open
  // houses, and leaves out paths, spawn points, fire objects and virtual objects.
  GameObjectList GetObjectsWithNameInRange(float radius_, const char* name_,
                                           int filter_ = ACTOR_OBJECT | ACTOR_PERSON | ACTOR_VEHICLE | ACTOR_HOUSE |
                                                         ACTOR_OPEN_HOUSE);
  // A second argument of type int is the filter in this form.
  GameObject GetClosestObjectInRange(float radius_, int filter_ = ACTOR_OBJECT | ACTOR_PERSON | ACTOR_VEHICLE |
                                                                  ACTOR_HOUSE | ACTOR_OPEN_HOUSE);
  // A second argument of type float is the least distance in this form: (500.0f, 100.0f) sets a
  // distance, while (500.0f, 100) chooses the form above and takes 100 as filter bits.
  GameObject GetClosestObjectInRange(float radius_, float minDist_,
                                     int filter_ = ACTOR_OBJECT | ACTOR_PERSON | ACTOR_VEHICLE | ACTOR_HOUSE |
                                                   ACTOR_OPEN_HOUSE);
  bool IsCollidingWithTrigger(const char* triggerName);
  // Names the trigger by its handle, where the form above uses its name. As with the other such
  // pairs, a bare nullptr is ambiguous.
  bool IsCollidingWithTrigger(GameObject* trigger_);
  bool IsCollidingWithVirtualObject(const char* voName_);
  bool IsTriggering(const char* Trigger_);
  bool ActivateTrigger();
  bool DeactivateTrigger();

  // Animation, particle effect, lights, sounds, surface effect and children (gameobjectlooks.cpp).
  bool HasAnimation(const char* Anim_);
  void SetAnimation(const char* Anim_);
  bool IsCurrentAnimation(const char* Anim_);
  bool IsAnimationFinished() const;
  void StopAnimation();
  // halt_ is true unless the caller says otherwise.
  void SetAnimationTime(float time_, bool halt_ = true);
  void StartParticleEffect();
  void StopParticleEffect();
  void PauseParticleEffect();
  void ResumeParticleEffect();
  void SetParticleEffectStrength(const float strength_);
  void SetParticleEffectDirection(const float x, const float y, const float z);
  void SetParticleEffectSpeed(const float constant);
  void SetParticleEffectSize(const float size);
  bool HasParticleEffectEnded();
  void PauseParticleEffectChild(const char* name_);
  void EnableBlueLights(bool enable_);
  bool IsBlueLightEnabled() const;
  void EnableHeadLights(bool enable_);
  void EnableBreakLights(bool enable_);
  void EnableBrakeLights(bool enable_);
  bool IsBrakeLightEnabled() const;
  void EnableSpecialLights(bool enable_);
  bool IsSpecialLightEnabled() const;
  void EnableTrafficLight(TrafficLightType type_);
  void EnableBlinker(BlinkerLightType type_);
  BlinkerLightType GetBlinkerStatus() const;
  void SetLightEnabled(int id_, bool enable_);
  void AttachSound(int soundRef_);
  void UnattachSound(int soundRef_);
  void SetEffect(const char* effect_, const char* params_);
  // The accuracy is part of the function name and not an argument. The same four modes follow for
  // a child, chosen by name, so a new mode would need a function in both groups.
  void SetTraceAccuracy_NoCollision();
  void SetTraceAccuracy_AABox();
  void SetTraceAccuracy_OBox();
  void SetTraceAccuracy_Polygons();
  void SetChildTraceAccuracy_NoCollision(const char* name_);
  void SetChildTraceAccuracy_AABox(const char* name_);
  void SetChildTraceAccuracy_OBox(const char* name_);
  void SetChildTraceAccuracy_Polygons(const char* name_);
  bool HasChild(const char* name_) const;
  // A literal 0 is taken as a child id and not as a null name. The same holds for IsChildEnabled.
  Vector GetChildPosition(int childID_) const;
  Vector GetChildPosition(const char* name_) const;
  void SetChildEnabled(const char* name_, bool enabled_);
  bool IsChildEnabled(const char* name_);
  bool IsChildEnabled(int ChildID_);
  const char* GetChildName(int ChildID_);

  // Physics (gameobjectphysics.cpp).
  void DisablePhysics();
  void EnablePhysics();
  // Three flags in a row, told apart by position alone. EnablePhysicsSimulation(true) sets
  // keepSpeed_ and leaves freeze_ false and clearActions_ true; to change only the last one, all
  // three must be written: (false, false, false).
  bool EnablePhysicsSimulation(bool keepSpeed_ = false, bool freeze_ = false, bool clearActions_ = true);
  void SetPhysicsVelocity(float speedX_, float speedY_, float speedZ_);
  // The velocity comes back through the reference and the bool is the return value, so the caller
  // needs a Vector variable. The angular form has the same shape.
  bool GetPhysicsLinearVelocity(int bodyNum, Vector& linVel_);
  bool GetPhysicsAngularVelocity(int bodyNum, Vector& angVel_);
  float GetPhysicsMass();
  void SetPhysicsFriction(float friction_);
  bool DisablePhysicsSimulation(bool forceUseOfPhysicsGeometry_ = false);
  bool IsPhysicsFreezed() const;
  bool IsPhysicsSimulationEnabled();
  void SetFloatage(float densityFactor_);
  bool IsPhysicsObjectFloating();
  bool ReplacePhysicsObject(const GameObject* obj_);
  // Uses a force of 5.0 when none is given.
  bool SetCollisionResponseByForces(float force_ = 5.0f);
  void DisableCollisionResponse();
  void SetPhysicsStatic(bool enable_);
  bool ActivateOBBCollision();
  bool GetOBBCollision();
  bool StartPhysicsEvent(int steps_);
  void SetCollisionMode(PhysicCollisionMode mode_);
  // Const means here that the handle keeps its id and pointers. It does not promise that the world
  // object stays as it is, since the handle only points to it.
  bool FreezePhysics() const;
  bool UnfreezePhysics() const;
  bool HasHadContact() const;
  bool GetPhysicsPosition(Vector& Pos_) const;
  bool SetPhysicsPosition(const Vector& Pos_);
  bool HasPhysicsCollision();
  void EnableOnContactCallback(bool enable_);
  // Position and force have the same type, so exchanging them compiles; the position comes first.
  void ApplyForce(int bodyNum_, const Vector& Pos_, const Vector& Force_);

  // The action pushers (gameobjectpushers.cpp): nothing is queued for an invalid handle,
  // a target that is missing or of the wrong kind, or a push the object refuses.
  void PushActionNOP(ActionInsertMode Mode_);
  // Three ways to name the goal: a point, an actor handle with a target point, or an id with a
  // target point. direct_ is false unless given.
  void PushActionMove(ActionInsertMode Mode_, const Vector& Pos_, bool direct_ = false);
  void PushActionMove(ActionInsertMode Mode_, Actor* Target_, TargetPoint Pnt_, bool direct_ = false);
  // A literal 0 as the target chooses this id form, while nullptr chooses the handle form.
  // PushActionShoot, PushActionInstall and PushActionEnterHouse also have an id form and follow
  // the same rule.
  void PushActionMove(ActionInsertMode Mode_, int TargetID_, TargetPoint Pnt_, bool direct_ = false);
  void PushActionMoveFollow(ActionInsertMode Mode_, Actor* Target_, float NearDist_, float HaltDist_);
  void PushActionSwitchAnim(ActionInsertMode Mode_, const char* Anim_);
  void PushActionShowHide(ActionInsertMode Mode_, bool Hide_);
  void PushActionEnterCar(ActionInsertMode Mode_, Actor* Target_);
  void PushActionLeaveCar(ActionInsertMode Mode_, Actor* Target_);
  void PushActionPickUp(ActionInsertMode Mode_, Actor* Target_);
  // The power is 200 when it is left out.
  void PushActionPush(ActionInsertMode Mode_, Actor* Target_, float Power_ = 200.f);
  void PushActionDrop(ActionInsertMode Mode_);
  void PushActionGetEquipment(ActionInsertMode Mode_, Actor* Target_, EquipmentType equipment_);
  void PushActionRemoveEquipment(ActionInsertMode Mode_);
  void PushActionExtinguish(ActionInsertMode Mode_, Actor* Target_, float Energy_);
  void PushActionTag(ActionInsertMode Mode_, const char* Tag_);
  void PushActionLoadUp(ActionInsertMode Mode_, Actor* Target_);
  // -1 is the default and stands for no particular unload point being named by the caller.
  void PushActionUnload(ActionInsertMode Mode_, int unloadPointID_ = -1);
  void PushActionMoveBucket(ActionInsertMode Mode_, Actor* Target_, bool up_);
  void PushActionPlanate(ActionInsertMode Mode_, Actor* Target_);
  void PushActionReturnToBase(ActionInsertMode Mode_);
  void PushActionHeal(ActionInsertMode Mode_, Actor* Target_, bool JustStabilize_ = false);
  void PushActionArrest(ActionInsertMode Mode_, Actor* Target_, bool Fight_ = false);
  void PushActionRelease(ActionInsertMode Mode_);
  void PushActionAskPerson(ActionInsertMode Mode_, Actor* Target_);
  // This form wants a child id before the time. The form for a point has none, so its third
  // argument is already the time.
  void PushActionUseEquipment(ActionInsertMode mode_, Actor* Target_, int childID_, float time_);
  void PushActionUseEquipment(ActionInsertMode mode_, const Vector& Target_, float time_);
  void PushActionWait(ActionInsertMode mode_, float time_);
  // Actor and point forms share the default duration of 0.
  void PushActionTurnTo(ActionInsertMode mode_, Actor* Target_, float Duration_ = 0.f);
  void PushActionTurnTo(ActionInsertMode mode_, const Vector& Pos_, float Duration_ = 0.f);
  void PushActionLift(ActionInsertMode Mode_, Actor* Target_);
  void PushActionUnloadPerson(ActionInsertMode Mode_);
  void PushActionAim(ActionInsertMode Mode_, Actor* Target_, float range_);
  void PushActionPrepareAim(ActionInsertMode Mode_);
  void PushActionAimEnd(ActionInsertMode Mode_);
  void PushActionThrow(ActionInsertMode Mode_, const Vector& Pos_);
  void PushActionEquipWeapon(ActionInsertMode Mode_, bool equip_);
  void PushActionShoot(ActionInsertMode Mode_, Actor* Target_);
  void PushActionShoot(ActionInsertMode Mode_, int TargetID_);
  void PushActionRedirect(ActionInsertMode Mode_);
  // Two flags of the same type: doNotChangePathDirection_ must be written out in order to set
  // skipCheckOnFirst_.
  void PushActionRedirectCar(ActionInsertMode Mode_, bool doNotChangePathDirection_ = false,
                             bool skipCheckOnFirst_ = false);
  void PushActionNegotiate(ActionInsertMode Mode_, Actor* Target_);
  // For a path name the speed comes before the direction.
  void PushActionUsePath(ActionInsertMode Mode_, const char* Path_, float Speed_ = 0.f, bool forward_ = true);
  // For a path handle the direction comes first and has no default. Since float and bool convert
  // to each other, the order of the name form compiles here too: with (mode, path, 20.f, true),
  // Forward_ becomes true and Speed_ becomes 1.0.
  void PushActionUsePath(ActionInsertMode Mode_, Path* Path_, bool Forward_, float Speed_ = 0.f,
                         bool forceUseRF_ = false);
  void PushActionFlyTo(ActionInsertMode Mode_, const Vector& Pos_, bool landing_, float landingDirection_);
  // Flies along a path instead of to a point. Both node numbers are -1 when left out, and a start
  // node can be given without an end node but not the reverse.
  void PushActionFlyTo(ActionInsertMode Mode_, Path* path_, int startNode_ = -1, int endNode_ = -1);
  void PushActionRepair(ActionInsertMode Mode_, Actor* Target_);
  void PushActionAirExtinguish(ActionInsertMode Mode_, const Vector& Pos_);
  void PushActionInstall(ActionInsertMode Mode_, Actor* Target_);
  void PushActionInstall(ActionInsertMode Mode_, int ID_);
  void PushActionDeinstall(ActionInsertMode Mode_);
  void PushActionDeleteOwner(ActionInsertMode Mode_);
  void PushActionEmitParticles(ActionInsertMode Mode_, const char* name_, float time_);
  void PushActionMoveWithHose(ActionInsertMode Mode_, const Vector& Pos_);
  void PushActionMoveWithDog(ActionInsertMode Mode_, const Vector& Pos_);
  void PushActionPull(ActionInsertMode Mode_, Actor* Target_);
  void PushActionStopPulling(ActionInsertMode Mode_);
  void PushActionPutInCar(ActionInsertMode Mode_, Actor* Target_);
  void PushActionOpenDoor(ActionInsertMode Mode_, Actor* Target_, int childID_);
  void PushActionEnterBasket(ActionInsertMode Mode_, Actor* Target_);
  void PushActionBasketDown(ActionInsertMode Mode_, const Vector& Pos_);
  void PushActionEnterHouse(ActionInsertMode Mode_, Actor* Target_);
  void PushActionEnterHouse(ActionInsertMode Mode_, int TargetID_);
  void PushActionLeaveHouse(ActionInsertMode Mode_, Actor* Target_);
  void PushActionBasketUp(ActionInsertMode Mode_);
  void PushActionUseCannon(ActionInsertMode Mode_);
  void PushActionStopUseCannon(ActionInsertMode Mode_);
  // Takes the energy like PushActionExtinguish and adds the flag Cool_, which is false by default.
  void PushActionCannonExtinguish(ActionInsertMode Mode_, Actor* Target_, float Energy_, bool Cool_ = false);
  void PushActionTurnBase(ActionInsertMode Mode_, Actor* Target_);
  void PushActionEvacuate(ActionInsertMode Mode_, Actor* Target_);
  void PushActionHalt(ActionInsertMode Mode_, float radius, HaltType type);
  void PushActionEnableEffect(ActionInsertMode Mode_, bool enable_);
  void PushActionDive(ActionInsertMode Mode_, float duration);
  void PushActionInterruptAnim(ActionInsertMode Mode_, const char* Anim_);
  // A third argument chooses this form. Time_ has no default because PushActionInterruptAnim(mode,
  // name) would otherwise fit both.
  void PushActionInterruptAnim(ActionInsertMode Mode_, const char* Anim_, float Time_, bool ReturnToIdle_ = false);
  void PushActionLiftWithRope(ActionInsertMode Mode_, Actor* Target_);
  void PushActionLetDownOnRope(ActionInsertMode Mode_, const Vector& Pos_);
  void PushActionCool(ActionInsertMode Mode_, Actor* Target_);
  void PushActionLiftWithCrane(ActionInsertMode Mode_, Actor* Target_);
  void PushActionDropWithCrane(ActionInsertMode Mode_, const Vector& Pos_);
  void PushActionUse(ActionInsertMode Mode_, Actor* Target_);
  // Four floats in a row, in the order pitch, yaw, roll and time; the compiler cannot notice an
  // exchange.
  void PushActionRotateTarget(ActionInsertMode Mode_, Actor* Target_, float pitch_, float yaw_, float roll_,
                              float timeInSec_);
  void PushActionHeliFollow(ActionInsertMode Mode_, Actor* Target_);
  void PushActionDogSearch(ActionInsertMode Mode_);
  void PushActionThrowStone(ActionInsertMode Mode_, const Vector& Pos_, float lifeDuration_);
  void PushActionCallDog(ActionInsertMode Mode_, Actor* Target_);
  void PushActionDogDig(ActionInsertMode Mode_, float time_);
  void PushActionFistFight(ActionInsertMode Mode_, Actor* Target_, bool StreetFight_ = false);
  void PushActionJumpOnPad(ActionInsertMode Mode_, Actor* Target_);
  void PushActionEmptyBoat(ActionInsertMode Mode_);
  void PushActionCrossBridge(ActionInsertMode Mode_, int BridgeID_);
  void PushActionExamineVehicle(ActionInsertMode Mode_, Actor* Target_);
  void PushActionJump(ActionInsertMode Mode_, const Vector& Pos_, bool useFindFreePos_ = false);
  void PushActionWaterOn(ActionInsertMode Mode_);
  void PushActionWaterOff(ActionInsertMode Mode_);
  void PushActionWolfpackWait(ActionInsertMode Mode_, Actor* VObject_, int TargetNumber_);
  // Two times of the same type: the time of disappearing comes first and is required, the waiting
  // time second and is 0 by default.
  void PushActionDisappear(ActionInsertMode Mode_, float DisappearTime_, float WaitTime_ = 0.f, bool fadeOut_ = false);
  void PushActionPutInBase(ActionInsertMode Mode_);
  void PushActionLightOn(ActionInsertMode Mode_, bool on_);
  // With only a mode and a command the target is null, the child id 0 and the target check on. To
  // switch the check off, the target and the child id must be written out as well.
  void PushActionExecuteCommand(ActionInsertMode Mode_, const char* Command_, Actor* Target_ = nullptr,
                                int ChildID_ = 0, bool CheckTarget_ = true);
  // Chosen when the third argument is a Vector variable. The reference is not const, so a Vector
  // made within the call does not fit; store it first.
  void PushActionExecuteCommand(ActionInsertMode Mode_, const char* Command_, Vector& Pos_);
  void PushActionScoutHouse(ActionInsertMode Mode_, Actor* Target_);
  void PushActionScoutArea(ActionInsertMode Mode_);
  void PushActionEvacuatePerson(ActionInsertMode Mode_, Actor* Target_);
  void PushActionLetDownEngineer(ActionInsertMode Mode_);
  void PushActionUnfastenPerson(ActionInsertMode Mode_);
  void PushActionUnloadTransEvac(ActionInsertMode Mode_);
  void PushActionSendPeople(ActionInsertMode Mode_, float Radius_, const Vector& TargetPos_);
  void PushActionEquipmentToObject(ActionInsertMode Mode_, GameObject* equipment_);
  void PushActionContaminationByObject(ActionInsertMode Mode_, GameObject* parent_,
                                       ContaminationType contaminationType_, float range_);
  void PushActionLiftDown(ActionInsertMode Mode_, float targetHeight_, float speed_, bool downward_ = true);
  void PushActionAppear(ActionInsertMode Mode_, float speed_);
  // The power must be given; the radius is 250 when it is left out.
  void PushActionThrowMolotov(ActionInsertMode Mode_, const Vector& TargetPos_, float Power_, float Radius_ = 250.f);
  // Wants a Person handle. A script that holds a GameObject first makes a Person from its address,
  // and that Person is invalid when the object is of another kind.
  void PushActionLinkPerson(ActionInsertMode Mode_, Person* Person_);
  void PushActionCheckFreeConnector(ActionInsertMode Mode_, Actor* Target_);
  // The speed is required and comes before the time, which is 0 by default.
  void PushActionMoveToPoint(ActionInsertMode Mode_, GameObject* Target_, float Speed_, float Time_ = 0.0f);
  void PushActionCheckVictim(ActionInsertMode Mode_, Person* Person_, float WaitTime_);

  // Sets the object part alone. On a default-made handle IsValid stays false afterwards, because
  // the id and the actor are still empty; SetActor has to be called with the same object.
  void SetObject(EGenericObject* object) { mObject = object; }
  // The stored pointer, not tested; null when the actor's kind has no model.
  EGenericObject* GetObject() const { return mObject; }

 protected:
  // Not owned. It should name the same world object as mActor: IsValid tests mActor against the
  // scene and this one only for null, so it does not notice when the two differ.
  EGenericObject* mObject;
};

// Adds the pointer of the open house to the object handle. The inherited members go on using
// mActor and mObject, but through the virtual test they also answer as for an invalid handle when
// the kind does not fit.
class OpenHouse : public GameObject {
 public:
  OpenHouse();
  OpenHouse(const OpenHouse& Obj_);
  // Copies the base parts and the house pointer together. Without this line the assignment would
  // only be generated implicitly, which is deprecated beside a declared copy constructor.
  OpenHouse& operator=(const OpenHouse&) = default;
  // Chosen for the address of an Actor, FireObject, Path or SpawnPoint handle.
  OpenHouse(const Actor* Act_);
  // Chosen for the address of a GameObject, Person or Vehicle handle, because GameObject is the
  // nearer base. It takes over the object pointer that the source already holds instead of
  // deriving it from the actor again.
  OpenHouse(const GameObject* Obj_);
  // Sets all three pointers from the one argument, so they agree from the start.
  explicit OpenHouse(EOpenHouse* house);
  ~OpenHouse() override;
  // Also tests the kind of the house itself, besides the tests of the base.
  bool IsValid() const override;

  // Doors, opening, persons and fires inside, the jump pad (scriptopenhouse.cpp).
  bool IsLocked() const;
  bool IsDoor(int childID_) const;
  bool IsEntranceDoor(int childID_) const;
  bool IsDoorLocked(int childID_) const;
  void OpenDoor(int childID_);
  void CloseDoor(int childID_);
  void SetDoorCollision(int childID_, bool enable_);
  int GetEntranceDoorID() const;
  bool HasGroundEntrance() const;
  int GetChildID(int group_) const;
  Vector GetDoorPosition(int childID_, bool front_) const;
  // The same question as the form above, with the point returned through three floats. The
  // overload is chosen by the number of arguments.
  void GetDoorPosition(int childID_, bool front_, float& x_, float& y_, float& z_) const;
  // Only this form takes an offset, 0 by default; the form with three floats has no place for one.
  Vector GetEntrancePosition(bool front_, float offset = 0.f) const;
  void GetEntrancePosition(bool front_, float& x_, float& y_, float& z_) const;
  bool IsOpen() const;
  bool IsCeilingOpen() const;
  // Const for the handle, although the call is about changing the house. openEntrance_ and
  // immediatelyClose_ are both true unless given, and the second cannot be set without the first.
  void ShowCeiling(bool show_, bool openEntrance_ = true, bool immediatelyClose_ = true) const;
  void Close();
  void UpdateOpenCloseState();
  void SetCeilingCollision(bool enable_);
  int NumSquadPersonsInside() const;
  int NumNonSquadPersonsInside() const;
  PersonList GetSquadPersonsInside();
  PersonList GetNonSquadPersonsInside();
  // Fills or reads a list that the caller provides and returns a bool, unlike the person queries
  // above, which return their list by value.
  bool GetInhouseFires(FireObjectList& list_);
  bool HasJumppadTarget() const;
  Vector GetJumppadTarget() const;
  void GetJumppadTarget(float& x_, float& y_, float& z_) const;
  bool HasJumppad() const;
  bool IsJumppadInstalling() const;
  bool IsJumppadInstalled() const;
  bool IsJumppadDeinstalling() const;
  int GetJumppadID() const;

  // The kind part alone: the actor when it is an open house, else none.
  void SetOpenHouse(EActor* actor);
  // Returns the pointer without testing it; null when the actor was of another kind.
  EOpenHouse* GetOpenHouse() const { return mOpenHouse; }

 private:
  // Set from outside only through SetOpenHouse, a constructor or an assignment. Null marks a
  // handle of the wrong kind.
  EOpenHouse* mOpenHouse;
};

// The object handle with the person's pointer added. Converting an object of another kind is no
// error: the base parts are filled, mPerson stays null and each IsValid call says false.
class Person : public GameObject {
 public:
  Person();
  Person(const Person& Obj_);
  Person& operator=(const Person&) = default;
  Person(const Actor* Act_);
  // An invalid source gives no person, even if its object pointer is set.
  Person(const GameObject* Obj_);
  explicit Person(EPerson* person);
  ~Person() override;
  // Asks the base first, since mPerson may only be followed while the actor is known to exist.
  bool IsValid() const override;

  // Changes the person pointer alone, to null for another kind. The id, actor and object keep
  // their values, so SetActor and SetObject belong with it when a handle is pointed at a new
  // person.
  void SetPerson(EActor* actor);
  EPerson* GetPerson() const { return mPerson; }

  // Health, injuries and state (scriptperson.cpp).
  // Without a valid originator the energy comes from no actor.
  void ReceiveEnergy(EnergyType Type_, float Amount_, Actor* Originator = nullptr);
  void Hurt(InjuryReason Reason_, float amount);
  bool Heal(float Amount_);
  // The reason is required here, while Kill can be called without one and then uses
  // INJUREREASON_UNKNOWN. becomeUnconscious_ is true by default.
  void Injure(InjuryReason Reason_, bool becomeUnconscious_ = true);
  void Kill(InjuryReason Reason_ = INJUREREASON_UNKNOWN);
  // A kind outside 0 .. 2 changes nothing (logged by the person).
  void Contaminate(ContaminationType Type_);
  void Decontaminate(ContaminationType Type_);
  void ExposeContamination(ContaminationType Type_);
  // True for comatose and dead persons too.
  bool IsInjured() const;
  bool IsComatose() const;
  bool IsDead() const;
  bool IsWoundedSquad() const;
  bool IsContaminated() const;
  // False for a kind outside 0 .. 2.
  bool IsContaminated(ContaminationType Type_) const;
  bool IsArrested() const;
  bool IsCarryingPerson() const;
  bool IsCarryingContaminatedPerson() const;
  bool IsLinkedWithPerson() const;
  bool IsLinkedWithContaminatedPerson() const;
  // Hides the member of the same name in GameObject. It is not virtual, so a call through a
  // GameObject pointer runs the other one.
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
  // Gives a handle and not an id. It is a copy, so check IsValid on it instead of comparing it
  // with 0.
  Person GetArrested() const;
  Person GetCarried() const;
  // The capturer may be left out and is then null.
  void Arrested(bool arrested_, GameObject* capturer_ = nullptr);
  // Both flags must be given; only the carrier has a default, which is null.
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
  // Takes the address of an OpenHouse, so a GameObject has to be converted first.
  bool CanEnterHouseFromDLK(const OpenHouse* target_);
  // The horizontal distance from the basket to the target's extinguish point
  // within 350 .. 850, or 100 .. 1400 for a point more than 150 above the
  // ladder; true whenever the ladder has a target.
  bool CheckDLKExtinguishDistance(const Actor* target_);
  bool GetNeverResort() const;
  void SetNeverResort(bool neverdo_);
  // clearActions_ is true by default: a caller who wants the action queue left alone has to pass
  // false.
  void SetFleeing(bool flee_, bool clearActions_ = true);
  bool IsResorting() const;
  // The counter never goes below 0.
  void PushIgnoreEnergy();
  // The counterpart of PushIgnoreEnergy; a script should call the two in pairs.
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
  // The same result as the Vector form, through three floats. Look at the bool before using the
  // point.
  bool GetThrowPosition(float& x_, float& y_, float& z_);
  void SetEscapePath(const char* pathname_);
  void SetStandardPath(const char* pathname_);
  bool CanEnterDekonP();
  Vector GetEnteredHouseEntrancePosition(bool front_) const;
  void GetEnteredHouseEntrancePosition(bool front_, float& x_, float& y_, float& z_) const;
  bool IsSquadInRange(float radius) const;
  bool IsPoliceSquadInRange(float radius) const;
  bool IsSquadCarInRange(float radius) const;
  // Besides the bool there is an id, passed by reference, so the caller must provide an int
  // variable for it.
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
  // The rescue dog's search radius; -1 for any other person.
  void SetDogPerceptionRange(float range_);
  float GetDogPerceptionRange();

 private:
  // Not owned. Null for a handle whose actor is no person; the members of the base still have
  // mActor then.
  EPerson* mPerson;
};

// The object handle for vehicles. Many members below belong to one role of vehicle, so a valid
// handle alone does not make their answers meaningful.
class Vehicle : public GameObject {
 public:
  Vehicle();
  Vehicle(const Vehicle& Obj_);
  Vehicle& operator=(const Vehicle&) = default;
  Vehicle(const Actor* Act_);
  Vehicle(const GameObject* Obj_);
  // Takes the game's pointer as it is, without looking at its kind; null gives an invalid handle.
  explicit Vehicle(EVehicle* vehicle);
  ~Vehicle() override;
  bool IsValid() const override;

  // Like SetPerson, replaces only the last pointer and leaves the id, actor and object of the base
  // as they are.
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
  // Takes a Person by reference that is not const, so the script needs a named Person and cannot
  // pass a converted temporary. The transport members work the same way, while AddSquad takes an
  // address.
  bool AddPassenger(Person& Passenger_);
  bool RemovePassenger(Person& Passenger_);
  int GetFreePassengers() const;
  // discard_ is false unless given, here as in SetMaxTransports.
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
  // Chooses the door by name where the form above takes a door type. In both, the time is required
  // and the caller's handle is optional.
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
  // Where the vehicle's role can land, drop, take or stand (scriptvehicleplaces.cpp).
  bool IsFGRBEmpty();
  // The point form is const and the form with three floats is not, so only this one can be called
  // through a const handle. The same split runs through FindReachablePosition, CanBeDropped and
  // FindLandingStage.
  bool CheckUnloadPossible(GameObject* obj_, const Vector& V_) const;
  bool CheckUnloadPossible(GameObject* obj_, float _x, float _y, float _z);
  // -1 where no landing is possible.
  float GetValidLandingAngle(GameObject* target_, const Vector& Pos_) const;
  // The same angle; 0 for an invalid handle or a vehicle that does not land.
  float IsValidLandingPosition(GameObject* target_, float x_, float y_, float z_) const;
  bool IsValidRopeDropPosition(GameObject* target_, const Vector& Pos_) const;
  bool IsValidEngineerDropPosition(GameObject* target_, const Vector& Pos_) const;
  bool IsValidRopeDropPosition(GameObject* target_, float x_, float y_, float z_) const;
  bool FindReachablePosition(GameObject* obj_, Vector& Pos_) const;
  // The position is passed as three references, so the caller needs three float variables.
  bool FindReachablePosition(GameObject* obj_, float& tx_, float& ty_, float& tz_);
  bool CanBeDropped(const Vector& Pos_) const;
  bool CanBeDropped(float x_, float y_, float z_);
  // Asks about an object and not about a point; CanBeTaken has this form only.
  bool CanBeDropped(GameObject* obj_);
  bool CanBeTaken(GameObject* obj_);
  // tfmb_ comes first, and the position is a reference that is not const, so a variable is needed.
  // FindLandingStageFMB leaves the flag out and returns a bool instead of an int.
  int FindLandingStage(bool tfmb_, Vector& Pos_, float distFactor) const;
  int FindLandingStage(bool tfmb_, float& x_, float& y_, float& z_, float distFactor);
  bool FindLandingStageFMB(Vector& Pos_, float distFactor) const;
  bool FindLandingStageFMB(float& x_, float& y_, float& z_, float distFactor);
  int IsInLandingStage(bool tfmb_, Vector& Pos_, float distFactor) const;
  int IsInLandingStage(bool tfmb_, float& x_, float& y_, float& z_, float distFactor);
  bool IsSearchlightOn() const;
  GameObject GetFollowTarget() const;
  // The two forms here hide GameObject's member of this name that takes no arguments. To reach
  // that one on a Vehicle the call must be written with GameObject:: in front.
  int GetBridgeInstallPoint(Vector& Pos_) const;
  int GetBridgeInstallPoint(float& x_, float& y_, float& z_);
  bool CheckExtinguishDistance(const GameObject& Object_);
  void SetIgnoreUserData(int data_);
  void ShootOutOfGetawayCar(GameObject* target_, float damage_);
  // Takes the caller's handle and gives the point through the reference; the bool is the return
  // value.
  bool GetUsedConnectorPosition(GameObject* Caller_, Vector& Pos_);
  bool IsUsingConnector(GameObject* Caller_);
  void SetWaterStreamStartWidth(float width_);
  float GetWaterStreamStartWidth() const;
  void SetWaterStreamEndWidth(float width_);
  float GetWaterStreamEndWidth() const;

 private:
  // Not owned. IsValid follows it to check the kind, but only after the base has confirmed the
  // actor.
  EVehicle* mVehicle;
};

// Built on Actor and not on GameObject, so it has no model, placement or action members. A fire
// object cannot be passed where a GameObject pointer is wanted.
class FireObject : public Actor {
 public:
  FireObject();
  FireObject(const FireObject& Obj_);
  FireObject& operator=(const FireObject&) = default;
  // Accepts the address of any handle of the family, since all derive from Actor. The kind is read
  // only when the source handle is valid.
  FireObject(const Actor* Act_);
  explicit FireObject(EFireObject* fire);
  ~FireObject() override;
  Vector GetPosition() const override;
  // Moves the fire and keeps its rotation; nothing happens for an invalid handle.
  void SetPosition(const Vector& v_) override;
  bool IsValid() const override;

  // The fire's members (scriptfireobject.cpp).
  void Burn();
  void SetTemperature(float degree_);
  float GetMaxMaterialTemperature() const;
  void SetMaterial(const char* material_);
  float GetEnergy() const;
  void SetEnergy(float energy_);
  void Large();
  void Small();
  void StopLarge();
  void StopSmall();
  void Stop();
  bool IsBurning();
  bool IsBurned();
  void SetActive(bool active_);
  void Restart();

  // Sets the fire pointer and leaves the actor part alone. On a default-made handle IsValid
  // therefore stays false.
  void SetFireObject(EActor* actor);
  EFireObject* GetFireObject() const { return mFireObject; }

 private:
  // Not owned; null when the handle was made from an actor of another kind.
  EFireObject* mFireObject;
};

// Names a path of the world. Functions that take a path by handle want the address of one of
// these; others take the path's name as text.
class Path : public Actor {
 public:
  Path();
  Path(const Path& Obj_);
  // Not explicit, so the address of another handle converts where a Path value is expected. If its
  // actor is no path, the result is an invalid Path.
  Path(const Actor* Act_);
  explicit Path(EPath* path);
  ~Path() override;
  bool IsValid() const override;
  // Returns a const reference like Actor's, so unlike the defaulted assignments of the other
  // handles the result cannot be changed further.
  const Path& operator=(const Path& Obj_);

  // The path's members (scriptpath.cpp).
  PathType GetPathType() const;
  void SetPathType(PathType type_);
  float GetPathSpeed();
  bool GetOnFinishDeleteObject() const;
  void SetOnFinishDeleteObject(bool delete_);
  Vector GetStartPosition() const;
  int GetNumPoints();
  // Points are addressed by index. GetPointID translates such an index to an id, so the two
  // numbers should not be mixed up.
  Vector GetPoint(int index_);
  int GetPointID(int index_);
  float GetDistance(const Vector& pos_) const;
  Vector GetNearestPoint(const Vector& pos_);
  int GetNearestPointIndex(const Vector& pos_);

  // Gives null for an actor that is no path and does not touch the id or the actor.
  void SetPath(EActor* actor);
  EPath* GetPath() const { return mPath; }

 private:
  EPath* mPath;
};

// The place where the game lets objects appear, as a handle. SetPosition is not overridden, so the
// inherited one leaves the spawn point where it is.
class SpawnPoint : public Actor {
 public:
  SpawnPoint();
  SpawnPoint(const SpawnPoint& Obj_);
  SpawnPoint& operator=(const SpawnPoint&) = default;
  SpawnPoint(const Actor* Act_);
  // Fills the actor part and the spawn point pointer from one argument, so the two agree.
  explicit SpawnPoint(ESpawnPoint* point);
  ~SpawnPoint() override;
  Vector GetPosition() const override;
  bool IsValid() const override;
  // Slot 5 of this class only; in GameObject slot 5 holds UpdatePlacement, as the two branches
  // share just slots 0 to 4. An invalid handle leaves the three floats unchanged.
  virtual void GetPosition(float& x_, float& y_, float& z_);  // slot 5
  // The spawn point's members (scriptspawnpoint.cpp).
  void SetEnabled(bool enabled_);
  // Returns a handle by value, so test it with IsValid before use.
  GameObject SpawnSingleObject(const char* name_);

  void SetSpawnPoint(EActor* actor);
  ESpawnPoint* GetSpawnPoint() const { return mSpawnPoint; }

 private:
  // Not owned, and tested only for null by IsValid; the scene check goes through the actor part.
  ESpawnPoint* mSpawnPoint;
};

}  // namespace ScriptApi

// These lines stand after the namespace has closed, so each type is written with its scope, and
// the text repeats exactly that spelling. A type that is renamed must be changed in both places.
KV4_SCRIPT_TYPE_NAME(ScriptApi::Vector, "ScriptApi::Vector");
KV4_SCRIPT_TYPE_NAME(ScriptApi::Actor, "ScriptApi::Actor");
KV4_SCRIPT_TYPE_NAME(ScriptApi::GameObject, "ScriptApi::GameObject");
KV4_SCRIPT_TYPE_NAME(ScriptApi::OpenHouse, "ScriptApi::OpenHouse");
KV4_SCRIPT_TYPE_NAME(ScriptApi::Person, "ScriptApi::Person");
KV4_SCRIPT_TYPE_NAME(ScriptApi::Vehicle, "ScriptApi::Vehicle");
KV4_SCRIPT_TYPE_NAME(ScriptApi::FireObject, "ScriptApi::FireObject");
KV4_SCRIPT_TYPE_NAME(ScriptApi::Path, "ScriptApi::Path");
KV4_SCRIPT_TYPE_NAME(ScriptApi::SpawnPoint, "ScriptApi::SpawnPoint");
