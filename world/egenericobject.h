#pragma once
// EGenericObject: the base of every world thing that carries a model (plain
// objects, houses, open houses, persons and vehicles). It adds to the actor
// an engine entity with its model, child models and child objects, the
// prototype, the transform, the action queue, the physics object, assigned
// commands, lights and the lighting choice, fire children and burning,
// selection, particle effects and attached sounds, the relations to other
// objects and the per-step upkeep. The aspects live in egenericobject_*.cpp.
#include <cstdint>
#include <utility>
#include <vector>

#include "actions/eactionlist.h"
#include "baselib/containers/array.h"
#include "baselib/containers/blringbuffer.h"
#include "baselib/containers/list.h"
#include "baselib/containers/maptree.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "engine/math/visboundingbox.h"
#include "engine/math/vismatrix3x3.h"
#include "world/assignedcommand.h"
#include "world/childmodel.h"
#include "world/childmodelmap.h"
#include "physics/phobjectlistener.h"
#include "world/eactor.h"
#include "world/epath.h"
#include "world/objectlight.h"
#include "world/quaternion.h"

class Archive;
class EFireHose;
class EFireObject;
class EOpenHouse;
class OrientedBox;
class EPerson;
class ERouteFinder;
class ERouterPath;
class ERouterTarget;
class EAction;
class EActionAirExtinguish;
class EActionCrossBridge;
class EActionEnableEffect;
class EActionEnterHouse;
class EActionEvade;
class EActionFindPath;
class EActionFlyTo;
class EActionHeliFollow;
class EActionRedirect;
class EActionLeaveHouse;
class EActionMove;
class EActionMoveToPoint;
class EActionNOP;
class EActionDeleteOwner;
class EActionExecuteCommand;
class EActionRotateTarget;
class EActionShowHide;
class EActionAppear;
class EActionEmitParticles;
class EActionLightOn;
class EActionWait;
class EActionInterruptAnim;
class EActionStandUp;
class EActionTurnTo;
class EActionTreatPerson;
class EActionRepair;
class EActionInstall;
class EActionDeinstall;
class EActionDisappear;
class EActionUnloadPerson;
class EActionSwitchAnim;
class EActionCheckSeat;
class EActionCheckFreeConnector;
class EActionLeaveCar;
class EActionEnterCar;
class EActionZombieBite;
class EActionDogDig;
class EActionInstall;
class EActionDeinstall;
class EActionEnterBasket;
class EActionBasketUp;
class EActionTurnBase;
class EActionBasketDown;
class EActionMoveBucket;
class EActionTreeChopped;
class EActionUseEquipment;
class EActionUse;
class EActionCool;
class EActionGetDog;
class EActionCallDog;
class EActionMoveWithDog;
class EActionMoveWithHose;
class EActionDogSearch;
class EActionCheckVictim;
class EActionSetStunned;
class EActionWaveHelp;
class EActionLiftPerson;
class EActionLiftDown;
class EActionGetEquipment;
class EActionRemoveEquipment;
class EActionEquipmentToObject;
class EActionPlanate;
class EActionAim;
class EActionAimEnd;
class EActionEquipWeapon;
class EActionPrepareAim;
class EActionShoot;
class EActionTag;
class EActionNegotiate;
class EActionAskPerson;
class EActionLoadUp;
class EActionUnload;
class EActionCannonExtinguish;
class EActionUseCannon;
class EActionStopUseCannon;
class EActionWaterOn;
class EActionWaterOff;
class EActionPutInCar;
class EActionPutInBase;
class EActionExtinguish;
class EActionThrowStone;
class EActionThrowMolotov;
class EActionBecomeGangster;
class EActionWolfAttack;
class EActionFistFight;
class EActionLeaveHouseByJumppad;
class EActionUpdateEnteredHouse;
class EActionOpenDoor;
class EActionDoorSplinter;
class EActionJump;
class EActionJumpOnPad;
class EActionEvacuate;
class EActionJumppadBlowup;
class EActionScout;
// Police, gangster and animal actions.
class EActionLinkPerson;
class EActionUnlinkPerson;
class EActionArrestPerson;
class EActionThrow;
class EActionCheckMolotov;
class EActionFlashExplosion;
class EActionWolfpackWait;
class EActionHalt;
class EActionExamineVehicle;
class EActionPull;
class EActionStopPulling;
class EActionPush;
// The stun, picking up and dropping, the crane, contamination, diving and the helicopters' rescues.
class EActionPickUp;
class EActionDrop;
class EActionLiftWithCrane;
class EActionDropWithCrane;
class EActionContaminationByObject;
class EActionContaminationByVehicle;
class EActionDive;
class EActionLetDownEngineer;
class EActionLiftWithRope;
class EActionEvacuatePerson;
class EActionLetDownOnRope;
class EActionUnfastenPerson;
class EBridgeInstallPoint;
class ETrigger;
class ForceField;
class GameCommand;
class LightObject;
class Material;
class MPEvent;
class ParticleEffect;
class PHGeom;
class PHObject;
class PHPhysicsObject;
struct PHCollisionContact;
struct PHContactForces;
class Prototype;
class PrototypeAnimation;
class PrototypeChild;
class PrototypeFireChild;
class PrototypeLight;
class VisAnimation_cl;
class VisBaseEntity_cl;
class VisMeshBufferObject_cl;
class VisMeshBuffer_cl;
class WaitingPoint;
class EVirtualObject;

// The object flags, as the scripts see them.
enum ObjectFlag : int32_t {
  OF_NONE = 0,
  OF_PERSON_ENCLOSED = 1,
  OF_LOCKED = 2,
  OF_USABLE = 4,
  OF_BULLDOZABLE = 8,
  OF_TRANSPORTABLE = 16,
  OF_PULLABLE = 32,
  OF_ACCESSIBLE = 64,
  OF_COOLABLE = 128,
  OF_SHOOTABLE = 256,
  OF_CUTABLE = 512,
  OF_USABLE_WITH_MEGAPHONE = 1024,
  OF_RECOVERABLE = 2048,
  OF_FLOTSAM = 4096,
  OF_HIDDEN = 8192,
  OF_CARRYABLE_BY_BULLDOZER = 32768,
  OF_HAS_FIRE_EXTINGUISHER = 65536,
  OF_HAS_SHEARS = 131072,
  OF_HAS_CHAINSAW = 262144,
  OF_HAS_HOSE = 524288,
  OF_HAS_JUMPPAD = 1048576,
  OF_HAS_ROADBLOCK = 2097152,
  OF_HAS_FLASHGRENADE = 4194304,
  OF_HAS_FIREAXE = 8388608,
  OF_BLOCKED = INT32_MIN,
};

// The placement modes, as the scripts see them.
enum FloorPlacement : int32_t {
  PLACEMENT_NONE = 0,
  PLACEMENT_AXISALIGNED = 1,
  PLACEMENT_BOXALIGNED = 2,
  PLACEMENT_ALIGNED_CORNERS = 3,
  PLACEMENT_ALIGNED_SAMPLED = 4,
  PLACEMENT_PHYSICS = 5,
  PLACEMENT_CUSTOM_PLACEMENT = 6,
  PLACEMENT_ALIGNED_CORNERS_FLOOR = 7,
};

// The kinds of target points, as the scripts see them.
enum TargetKind : int32_t {
  TARGET_ANY = 0,
  TARGET_EQUIPMENTDOOR = 1,
  TARGET_SHEARSDOOR = 2,
  TARGET_PASSENGERDOOR = 3,
  TARGET_REARDOOR = 4,
  TARGET_FIREHOSE_HOOKUP = 5,
  TARGET_ENGINE = 6,
  TARGET_EXTINGUISH = 7,
  TARGET_ENGINE_EXTINGUISH = 8,
  TARGET_AXE = 9,
  TARGET_CHAINSAW = 10,
  TARGET_ENTRANCEDOOR = 11,
  TARGET_MEGAPHONE_DISTANCE = 12,
  TARGET_DLK_BASKET = 13,
  TARGET_LOADUP = 14,
  TARGET_ENTRY_WINDOW_PARKING = 15,
  TARGET_DLK_BASKET_BASE = 16,
  TARGET_TREATMENT = 17,
  TARGET_UNLOAD = 18,
  TARGET_ENTRY_WINDOW = 19,
  TARGET_INSTALL_FGRB = 20,
  TARGET_SHOOT = 21,
  TARGET_FOLLOW = 22,
  TARGET_DLK_EXTINGUISH = 23,
  TARGET_UNLOAD_TFMB = 24,
  TARGET_FLAME_EFFECT = 25,
  TARGET_CROSS_BRIDGE = 26,
  TARGET_OPPOSITE_BRIDGE = 27,
  TARGET_EXTINGUISH_PERSON = 28,
  TARGET_PONTON_BRIDGE = 29,
  TARGET_TOUCHPERSON = 30,
  TARGET_USE = 31,
  TARGET_OBJECTSURFACE = 32,
  TARGET_FREE_CONNECTOR = 33,
  TARGET_RANDOM = 34,
  TARGET_HOUSE_SAFE_DISTANCE = 35,
  TARGET_MAX = 36,
};

// The model variants.
enum ObjectBurnStatus : int32_t { OBS_NORMAL = 1, OBS_HALFBURNED = 2, OBS_FULLBURNED = 4 };

// The kinds of energy an object receives, as the scripts see them.
enum EnergyType : int32_t {
  ENERGYTYPE_UNKNOWN = 0,
  ENERGYTYPE_FIRE = 1,
  ENERGYTYPE_SHOT = 2,
  ENERGYTYPE_WATER = 3,
  ENERGYTYPE_POLICEBLOCK = 4,
  ENERGYTYPE_CARPUSH = 5,
  ENERGYTYPE_PHYSIC = 6,
  ENERGYTYPE_WATER_FROM_OUSIDE = 7,
  ENERGYTYPE_WATER_FROM_INSIDE = 8,
  ENERGYTYPE_SHOTSOUND = 9,
  ENERGYTYPE_FLIGHTSHOT = 10,
};

// The main loop's frame share: 1 / the frames drawn per game step, 1 when no
// frame is drawn in between.
extern float MainLoopFrameShare;

class NetRecordWriter;
class NetRecordReader;
class ObjectSaveReader;

class EGenericObject : public EActor, public PHObjectListener {
 public:
  // The map block's version.
  static constexpr uint32_t kMapVersion = 280;
  // Bounds of the counts a map block may hold.
  static constexpr int32_t kMaxMapChildren = 4096;
  static constexpr int32_t kMaxMapCommands = 1024;
  static constexpr int32_t kMaxMapLights = 4096;
  static constexpr int32_t kMaxMapContents = 16384;
  static constexpr int32_t kMaxMapFireChildStates = 4096;
  static constexpr int32_t kMaxMapObsoleteEntries = 16384;
  // Bounds of the counts a save block may hold.
  static constexpr uint32_t kMaxSaveEntries = 65536;
  // The largest emitter state a save block carries.
  static constexpr int kMaxEmitterState = 250000;
  // The unset position of a new object.
  static const VisVector_cl kUnsetPosition;
  // The lights' two blink periods.
  static constexpr int kLightPeriod1 = 7;
  static constexpr int kLightPeriod2 = 19;

  // An empty object of the actor type, to be read from a map or save stream.
  explicit EGenericObject(int type, bool preview = false);
  // An object of the actor type made from the prototype.
  EGenericObject(int type, Prototype* prototype, bool preview = false);

  // ---- the actor's slots
  ~EGenericObject() override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  void PostLoad() override;
  float GetBoundingRadius() override { return mRadius; }
  float GetBoundingRadiusXY() override { return mRadiusXY; }
  VisVector_cl GetPosition() override { return mCentre; }
  bool WriteToMap(BLFile* file) override;
  bool ReadFromMap(BLFile* file) override;
  void Hide() override;
  void Show() override;
  // The point another actor goes to (this object is the target).
  VisVector_cl GetTargetPoint(EActor* initiator, int kind, VisVector_cl* outDirection) override;
  void SetBurning(bool burning) override;
  void UpdateBurning() override;
  void FollowObjectPath() override;

  // ---- the object's own slots, in their order
  virtual void LoadModelW(const char16_t* file);
  // Null: the prototype's model or particle effect. Always true.
  virtual bool LoadModel(const char* file);
  virtual void UpdateChildTransforms();
  virtual void InitChildren();
  virtual void UpdateMarkerPosition();
  virtual void StartIdleAnimation();
  virtual bool IsMovable();
  // The multiplayer change record (egenericobject_network.cpp): mode 0 answers
  // 2 for a change that must go at once, 1 for one that may wait, else the
  // actor part's answer; mode 1 writes the record and updates the twin.
  int WriteNetUpdate(MemoryArchive* stream, int mode) override;
  void ReadNetUpdate(MemoryArchive* stream) override;
  void ClearNetChanges() override;
  // The distance the head action (a path search or a move) has travelled on
  // its route; 0 for any other head.
  float GetRouteProgress();
  // Links the object of the id as pulled by this one.
  void SetPulledObject(int32_t id);
  // The traffic-light display of a received phase.
  void SetTrafficLightPhaseDisplay(int phase);
  virtual void SetInsideWater(bool inside) { mInsideWater = inside; }
  virtual void GetPositionOffset(VisVector_cl& out) { out.Set(35.0f, 0.0f, 0.0f); }
  virtual void RemoveEntity();
  virtual void GetChildPosition(VisVector_cl& out, int childId);
  virtual bool IsChildActive(int childId);
  virtual void SelectForPlayer(int player);
  virtual void Select();
  virtual void DeselectForPlayer(int player);
  virtual void Deselect();
  virtual void DeselectAll();
  virtual void SetMarkerModel(Prototype* marker);
  virtual void RemoveMarker();
  virtual bool IsBurning();
  virtual bool IsBurningInside();
  virtual bool IsBurningOutside();
  // Variant 0 means mLightingVariant; key 0 means mLightingState, -1 means 0.
  virtual void ApplyLightingVariant(int variant, int32_t key);
  // The object's own state changing the prototype's look switches (a wrecked or burnt-out
  // vehicle); while a derived object is being constructed its state is not there yet.
  virtual void AdjustLookSwitches(bool& /*reflection*/, bool& /*alpha*/, bool& /*burnt*/) const {}
  virtual void SetEffect(const char* name, const char* parameters);
  virtual void CustomPlacement(VisVector_cl&, VisMatrix3x3_cl&) {}
  // Host and single player; true: the game takes the object out of the scene.
  virtual bool Update();
  // Multiplayer client; always false.
  virtual bool UpdateReplica();
  virtual bool EnablePhysicsSimulation(bool keepVelocity, bool clearActions);
  virtual bool DisablePhysicsSimulation(bool force);
  virtual void EnablePhysics(bool noEvent);
  virtual void DisablePhysics(bool noEvent);
  virtual int GetChildByEntity(VisBaseEntity_cl* entity);
  virtual void EnableBrakeLights(bool on) { EnableLightGroup(1, on); }
  virtual void SetAnimation(const BLString& name, bool restart, bool applyNow, bool waitUntilFinished);
  virtual bool StopAnimation();
  virtual bool ContinueAnimation();
  virtual void UpdateChildEntities(const VisVector_cl& point);
  virtual void InterpolateEntityTransform(float elapsed);
  virtual bool PredicateHook() { return false; }
  virtual bool Deactivate();
  virtual bool HasFireChilds() { return mFireChildren.GetCount() > 0; }
  // Links the fire children the last SerializeFrom named to the scene's fire objects of their
  // ids again: a recording's snapshot read beside the object it replaces links them once both
  // are swapped.
  void RelinkFireChildren() { RestoreFireChildren(mLoadedFireChildren); }
  virtual void ReceiveEnergy(int type, float amount, EActor* source);
  virtual void Remove();
  virtual void UpdateLightMaps(bool force);
  virtual void OnMoveStart() { mMoving = true; }
  virtual void OnMoveStop();
  virtual bool Explode();
  virtual int SetObjectPathNamed(const char16_t* name, bool forward, float speed, bool prepared);
  virtual int SetObjectPathByName(const char* name, bool forward, float speed, bool prepared);
  virtual int SetObjectPath(EPath* path, bool forward, float speed, bool prepared);
  virtual void UpdateObjectPath(bool force);
  virtual void ApplyExplosion(ForceField* source);
  virtual void ApplyForce(int body, const VisVector_cl& force, const VisVector_cl& point);
  virtual void ApplyForceToObject(const VisVector_cl& force);
  virtual void ChangePrototype(const BLWString& fileName);
  virtual void DrawOverlay() {}
  virtual float GetSpeed() { return mSpeed; }
  virtual void SetSpeed(float speed) { mSpeed = speed; }

  // ---- the physics listener's operations
  void OnPhysicsFrozen() override;
  // A client's copy of the host's frozen object: the body stops, the object is frozen and
  // placed at the pose. ClearFrozenState lets it go again.
  void FreezeAt(const VisVector_cl& position, const VisMatrix3x3_cl& rotation);
  void ClearFrozenState();
  void OnPhysicsUnfrozen() override;

  // ---- life and the step
  // Decides mStatic: inert decoration leaves the scene's per-frame list.
  void ClassifyStatic();
  // The game's per-step call: the replica update in the modes that mirror
  // the host, else the full update. True: the game removes the object.
  bool UpdateStep();

  // ---- flags
  void SetFlag(int32_t bits);
  void ClearFlag(int32_t bits);
  void ToggleFlag(int32_t bits);
  void SetFlags(int32_t flags);
  void ClearFlags();
  int32_t GetFlags() const { return mFlags; }
  bool IsFlagSet(int32_t bits) const { return (mFlags & bits) != 0; }
  void OnFlagsChanged(int32_t newFlags, int32_t oldFlags);
  // Clears OF_BLOCKED; 1 when it was set, else 0.
  int Unblock();
  // Sets the special kinds (road block, jump pad, hydrant, area light).
  void InitSpecialKind();
  // ---- traffic lights (egenericobject_traffic.cpp)
  // An object named "traffic_<junction>_<index>_<seconds>" joins its
  // junction (the map reader calls it while a game exists).
  void InitTrafficLight();
  void SetTrafficGreen();
  void SetTrafficRed();
  void SetTrafficBlinking();
  // One game step of the light; the blinking step alone.
  void UpdateTrafficLight();
  void UpdateTrafficBlinking();
  // Every light of the object's junction blinks (on) or runs again (off).
  void SetJunctionBlinking(bool on);
  // The junction leaves the light (the object goes).
  void LeaveTrafficJunction();

  // ---- assigned commands
  void AssignCommand(const BLString& name, bool enabled);
  void RemoveCommand(const BLString& name);
  void RemoveAllCommands();
  void EnableCommand(const BLString& name, bool enabled);
  void DisableAllCommands();
  bool HasCommand(const BLString& name) const;
  bool HasCommand(const char* name) const;  // the same, without making a string
  bool HasCommandObject(const GameCommand* command) const;
  bool IsCommandEnabled(const BLString& name) const;
  bool IsCommandObjectEnabled(const GameCommand* command) const;
  // Counts every change of any object's assigned commands or their switches, for those that keep
  // what they derived from them; whoever edits mCommandGroups directly calls CountCommandChange.
  static uint32_t GetCommandChanges();
  static void CountCommandChange();
  void SetCommandable(bool on);
  bool IsCommandable() const;
  bool GetCommandableFlag() const { return mCommandable; }
  // The assigned entry of that name, or null.
  AssignedCommand* FindAssignedCommand(const char* name);  // ignoring case; null is ""
  const AssignedCommand* FindAssignedCommand(const char* name) const;
  int CountAssignedCommands() const;

  // ---- model, entity and children
  void ChangeModel(const char* file);
  void ChangeModelW(const BLWString& file);
  void SetModelVariant(int variant, bool force);
  // A child person's skeleton at 0.7 of its size.
  void ScaleChildPerson();
  void CreateChildObjects(const growarray<PrototypeChild*>& entries, ChildModelMap& records,
                          bool create);
  void UpdateChildModel(PrototypeChild* entry, ChildModel& record);
  void SyncChildModels(const growarray<PrototypeChild*>& entries, ChildModelMap& records,
                       bool enabled);
  void PlaceChildModel(PrototypeChild* entry, ChildModel& record);
  void PlaceChildModels(ChildModelMap& records);
  void RefreshChildModels(const growarray<PrototypeChild*>& entries, ChildModelMap& records,
                          bool enabled);
  void UpdateChildEntitiesFromPhysics(const growarray<PrototypeChild*>& entries,
                                      ChildModelMap& records);
  void SetChildEnabled(PrototypeChild* entry, bool enabled);
  // The record's entity or effect placed at its offset from the object's
  // transform, when the record is switched on and shown.
  void PlaceChildRecord(ChildModel& record);
  // The record of the prototype's first child entry is switched on (the
  // helicopters' dust emitter); false without one.
  bool IsEffectChildOn();
  void SetChildEnabledById(int childId, bool enabled);
  bool IsChildEnabled(const PrototypeChild* entry) const;
  ChildModel* FindChildModel(int childId);
  void DeleteChildModels();
  void DeleteChildObjects();
  EOpenHouse* FindContainingOpenHouse();
  EPerson* GetBlockedPerson();
  bool IsBridge() const;
  float GetSpeedFactor(const VisVector_cl& position);

  // ---- animations
  bool IsAnimationFinished();
  bool HasAnimation(const BLString& name) const;
  float GetAnimationTime();
  // The playing clip's name, "none" without one.
  BLString GetAnimationName() const;
  void SetAnimationTime(float time, bool restart);
  void SetAnimationPhase(float phase);
  int GetAnimationKeyCount();
  float GetAnimationLength();
  void SetChildAnimation(ChildModel& record, const BLString& name);

  // ---- lights, lighting and shadows
  void UpdateLighting();
  void SetHighlighted(bool on);
  void SetChildEffect(VisBaseEntity_cl* entity, float darkening);
  void SetChildrenDarkening(float darkening);
  // The darkening level 0..16 of a darkening value for the current variant.
  int DarkeningLevel(float darkening) const;
  void LoadLightMaps();
  void EnableLightGroup(int group, bool on);
  void EnableBlueLights(bool on) { EnableLightGroup(2, on); }
  void EnableHeadLights(bool on) { EnableLightGroup(3, on); }
  void EnableSpecialLights(bool on) { EnableLightGroup(4, on); }
  bool IsBrakeLightEnabled() const;
  bool IsBlueLightEnabled() const;
  bool IsSpecialLightEnabled() const;
  void EnableTrafficLight(int pattern);
  void EnableBlinker(int value);
  int GetBlinkerStatus() const;
  void SetLightEnabled(int lightId, bool on);
  void SwitchOffAllLights();
  void SetLightsOrder(int order);
  // Every light object draws late (render order 0x20000) or in its place.
  void SetLightsDrawLate(bool late);
  void UpdateFakeShadow();
  void SetFakeShadow(float intensity);
  void UpdateLightsFromPose();
  // Both fake-shadow objects shown or hidden.
  void ShowFakeShadow(bool visible);
  // Fake shadows exist: z4_fakeshadow set and z4_detaillevel above 0.
  static bool FakeShadowsEnabled();
  void PlaceFakeShadowAt(const VisVector_cl& position);
  void ReleaseFakeShadow();
  // The light objects go; their states stay.
  void DeleteLightObjects();
  // Every light object on or off without changing mLightStates; back to
  // the stored states.
  void SwitchLightObjects(bool on);
  void RestoreLightStates();
  void MoveLightObjects(const VisVector_cl& position, const VisMatrix3x3_cl& rotation);
  // The fake shadow after a map or save read: intensity from the height above
  // the floor, hidden while the object sinks deeper than it is tall.
  void PlaceFakeShadow(bool hideWhenHidden);

  // ---- particle effects and sounds
  bool IsParticle() const;
  // The entity's particle effect for a particle prototype, else null.
  ParticleEffect* GetParticleEffect() const;
  static ParticleEffect* GetChildParticleEffect(const ChildModel& record);
  void StartParticleEffect();
  void StopParticleEffect();
  void PauseParticleEffect();
  void ResumeParticleEffect();
  void SetParticleEffectStrength(float factor);
  void SetParticleEffectSpeed(float factor);
  void SetParticleEffectSize(float factor);
  void SetParticleEffectDirection(const VisVector_cl& direction);
  bool HasParticleEffectEnded();
  void PauseChildParticleEffect(const PrototypeChild* entry);
  void AttachSound(int handle);
  void UnattachSound(int handle);

  // ---- selection, markers and overlays
  bool IsSelected() const;
  void GetOrientedBBoxPoint(VisVector_cl& out, int corner) const;
  void DrawOrientedBBox(uint8_t red, uint8_t green, uint8_t blue) const;

  // ---- burning, energy and explosion
  void SetFireObjectBurning(const BLString& name);
  bool IsFireObjectBurning(const BLString& name);
  void AddExplosionForceField(const Material* material);
  void RebuildFireChildren();
  // Drops a fire object that is going away from the fire children.
  void ForgetFireChild(const EFireObject* fire);
  // The fire object set up from the prototype's fire child, owned by this.
  void SetUpFireChild(EFireObject& fire, const PrototypeFireChild& entry);
  // The soot grid, texture and transform of the fire child (also after a
  // save game, whose fire states do not carry the grid).
  void SetUpFireChildSoot(EFireObject& fire, const PrototypeFireChild& entry);
  // Every fire child at the position plus the rotation applied to its offset.
  void PlaceFireChildrenAtTransform();
  // The explosion sound for the summed material force and a draw q of the
  // game generator.
  static BLString ExplosionSound(float force, int q);

  // ---- upkeep (each step) and small operations
  void UpdateUnitRing();
  void SetRingState(int state);
  // The two effect numbers of a ring state: 0 (34, 35), 1 (60, 61), 2 (36, 37).
  static void RingEffects(int state, int& first, int& second);
  void PlaceRing(const VisVector_cl& position);
  void ShowRing(bool visible);
  void SetFireSignal(bool on);
  void SetCollisionResponseByForces(float factor);
  void UpdateBurnStatus();
  void CarryAlong();
  void UpdateContaminationArea();
  void UpdateAttachedSounds();
  void DrawDebugBoundingBox();
  void OnPhysicsContact(int otherType, const VisVector_cl& point, const VisVector_cl& contact);
  // The contact-force callback an object gives its rigid body: each contact of its bodies
  // (the ground's too) with its force reaches OnPhysicsContact.
  static void PhysicsContactForce(void* user, PHGeom* geom, const PHCollisionContact& contact,
                                  const PHContactForces& forces);
  bool IsPositionFreeOfUnits(const VisVector_cl& position, const VisMatrix3x3_cl& rotation);
  void WritePose(Archive& archive);
  bool ReadPose(Archive& archive);
  void WritePersonRecord(Archive& archive, float value, const VisVector_cl& vector, int32_t a, int32_t b);
  bool ReadPersonRecord(Archive& archive, float& value, VisVector_cl& vector, int32_t& a, int32_t& b);
  void SetCollision(bool on);
  void DeleteLights();
  bool IsIdleForRing() const;
  void SetStatic(bool isStatic) { mStatic = isStatic; }
  void SetPlayerMP(int player) { mPlayer = player; }
  bool IsInSight() const;
  bool IsReplicaIdle() const { return mReplicatedAction == 0; }
  bool IsReplicaBusy() const { return mReplicatedAction != 0; }
  bool IsReplicaCurrentAction(const char* className) const;
  bool IsInTrigger(ETrigger* trigger) const;
  float GetTerrainSpeed(EGenericObject* other) const;
  float GetTerrainValue(int index) const;
  BLString GetTerrainName(int variantIndex) const;
  bool HasTrafficLight() const { return mTrafficLight != nullptr; }
  bool RemoveWaitingPoint();
  void SetPausePath(bool paused);
  void StepPathSpeed();
  void SetContaminationArea(int kind, float radius);
  void RemoveContaminationArea() { mContaminationArea = false; }
  void StartActionRecording(Archive* stream);
  ERouterPath* GetRoutePath() const { return mRoutePath; }
  void SetRouteSentPosition(float position) { mRouteSentPosition = position; }
  void SetPhysicsFlag(bool on) { mPhysicsFlag = on; }
  void ClearReplicaPlaced() { mReplicaPlaced = false; }
  void SetFindPathActive(bool on) { mFindPathActive = on; }
  void SetMoveActionActive(bool on) { mMoveActionActive = on; }
  void EnableContactCallback(bool on) { mContactCallback = on; }
  void ChangePrototypeNamed(const char* fileName);
  EActionList* GetActionList() { return &mActions; }
  // The object path the object follows; null when it follows none.
  EPath* GetCurrentPath() const { return mObjectPath; }
  // The point another actor goes to, into out (the out-vector form).
  VisVector_cl& GetTargetPoint(VisVector_cl& out, EActor* initiator, int kind, VisVector_cl* outDirection);

  // ---- transform, movement and interpolation (egenericobject_transform.cpp)
  void RefileInGrid();
  void SetPositionXYZ(float x, float y, float z);
  void SetPosition(const VisVector_cl& position) { SetPositionXYZ(position.x, position.y, position.z); }
  void Translate(const VisVector_cl& offset);
  void SetRotation(const VisMatrix3x3_cl& rotation);
  void SetPositionAndRotation(const VisVector_cl& position, const VisMatrix3x3_cl& rotation);
  // SetPosition then SetRotation with one transform update and one re-file:
  // the same final state, no filing at the new position with the old rotation.
  void SetPose(const VisVector_cl& position, const VisMatrix3x3_cl& rotation);
  void SetTransform(const VisVector_cl& position, const VisMatrix3x3_cl& rotation);
  void PlaceAt(const VisVector_cl& position, const VisMatrix3x3_cl& rotation);
  // The movement step of actions: the entity glides there by the
  // interpolation; place runs the placement on the ground.
  void MoveTo(const VisVector_cl& position, const VisMatrix3x3_cl& rotation, bool place);
  void OnMoved();
  void UpdateTransform();
  void UpdateBoundingValues();
  void UpdateInsideWater();
  void GetDirection(VisVector_cl& out) const { out = mRotation.GetColumn(1); }
  void SetMovingFlag(bool moving);
  void SetPhysicsMovedFlag(bool moved);
  void ApplyReplicaTransform(const VisVector_cl& position, const VisMatrix3x3_cl& rotation);
  void RemoveContainedObject(int32_t id);
  // The interpolation runs in frame-smoothing mode.
  bool IsSmoothing() const;
  // The orientation at the fraction t of the step.
  Quaternion StepOrientation(float t);
  // Sets the body entity's pose at the given shares of the step's move and
  // turn, the parts that change; false when neither does.
  bool SetEntityPose(bool moves, bool turns, float along, float turned);
  struct SlerpCache {
    Quaternion from{0, 0, 0, 0};
    Quaternion to{0, 0, 0, 0};
    float angle = 0.0f;
    float sine = 0.0f;
  };
  SlerpCache mSlerpCache;
  // The quaternion of a rotation, kept for the rotation last asked about: a
  // step's start orientation is the one the step before ended with.
  const Quaternion& OrientationOf(const VisMatrix3x3_cl& rotation);
  struct QuaternionMemo {
    bool known = false;
    VisMatrix3x3_cl rotation{0, 0, 0, 0, 0, 0, 0, 0, 0};
    Quaternion value{0, 0, 0, 0};
  };
  QuaternionMemo mQuaternionMemo;
  // The burning fire child nearest to the initiator whose inside flag is
  // whether the initiator is inside this object.
  bool FindFlamePoint(EActor* initiator, VisVector_cl& point);

  // ---- placement on the ground (egenericobject_placement.cpp)
  int UpdatePlacement();
  void ComputePlacementAt(VisVector_cl& position, VisMatrix3x3_cl& rotation);
  int SetPlacement(int mode);
  void SetHeight(float height);
  EOpenHouse* GetOpenHouseAt(const VisVector_cl& point);
  bool HasCollisionAt(const VisVector_cl& position, const VisMatrix3x3_cl& rotation);
  bool HasCollisionAtPosition(const VisVector_cl& position) { return HasCollisionAt(position, mRotation); }
  bool IsInsideMap() const;
  // The placement of a mode applied to the transform; live: the object's
  // own placement (hand turning, vertex refresh and debug lines count).
  bool PlaceByMode(int mode, VisVector_cl& position, VisMatrix3x3_cl& rotation, bool live);
  void PlacePhysics();

  // ---- the next aspects' operations
  // ---- physics coupling (egenericobject_physics.cpp)
  void SyncPhysicsTransform(bool useEntity);
  // The route finder files the object's boxes at its pose, unless the last
  // sync filed a person's or vehicle's boxes at this pose in this step and
  // nothing was filed since.
  void SyncRouterFiling(ERouteFinder& router);
  void SyncTransformFromPhysics();
  void RemovePhysicsObject();
  bool IsPhysicsObject() const;
  // The rigid body, null for a collision object or none.
  PHPhysicsObject* GetRigidBody() const;
  void UpdatePhysics();
  void UpdateEditorPhysics();
  void SetPhysicsVelocity(const VisVector_cl& velocity);
  void StartPhysicsEvent(int steps);
  void SetFreezeDeadline(int steps);
  bool IsPhysicsFreezed() const { return mPhysicsFrozen; }
  bool ReplacePhysicsObject(EGenericObject* other);

  // ---- the action queue (egenericobject_actions.cpp)
  bool IsIdle() const { return mActions.GetCount() == 0; }
  bool HasAnyAction() const { return mActions.GetCount() != 0; }
  int GetActionCount() const { return mActions.GetCount(); }
  EAction* GetNextAction() const { return mActions.GetNext(); }
  bool IsCurrentAction(const char* className) const;
  bool IsNextAction(const char* className) const;
  bool HasAction(const char* className) const;
  bool IsWaiting() const { return IsCurrentAction("EActionWait"); }
  bool IsReplicatedAction(unsigned char classId) const { return mReplicatedAction == classId; }
  bool IsReplicatedWaiting() const;
  bool CanStopAction() const;
  void ClearActions();
  // The push family: the action is made, queued by the mode and initialised
  // (taken out again when that fails), and recorded while recording. A rigid
  // body takes only the actions that allow it; NEWLIST and REPLACEFIRST wait
  // for a head action that may be interrupted.
  template <class TAction, class... Args>
  TAction* PushAction(int mode, Args&&... args) {
    TAction* action = nullptr;
    if (!PushCreated(mode, action)) return nullptr;
    bool ready = false;
    if constexpr (sizeof...(Args) == 0 && !requires { action->Init(this); })
      ready = action->SetOwner(this);
    else
      ready = action->Init(this, std::forward<Args>(args)...);
    if (!ready) return DropPushed(action);
    RecordAction(mode, action);
    WakeForActions();
    return action;
  }
  // A plain object filed as static decoration gets no update: given an
  // action, it joins the scene's updated objects.
  void WakeForActions();
  // The first half of a push: the refusals, then a new action queued by the
  // mode (false, nothing made, when refused). The caller initialises it and
  // records it, or drops it again with DropPushed.
  template <class TAction>
  bool PushCreated(int mode, TAction*& action) {
    action = nullptr;
    if (!TAction::kAllowedOnRigidBody && IsPhysicsObject()) return false;
    if ((mode == ACTION_NEWLIST || mode == ACTION_REPLACEFIRST) && !HeadInterruptible()) return false;
    action = new TAction();
    if (!mActions.Insert(mode, action)) {
      delete action;
      action = nullptr;
      return false;
    }
    return true;
  }
  // Takes a pushed action whose initialisation failed out again; null.
  template <class TAction>
  TAction* DropPushed(TAction* action) {
    mActions.Remove(action);
    return nullptr;
  }
  bool HeadInterruptible() const;
  // The "action" record of a pushed action while recording.
  void RecordAction(int mode, EAction* action);
  // Recording (egenericobject_record.cpp): the record flag and the stream the pushed actions
  // write their records to; one step's pose record (position, rotation, then "phy" and the
  // rigid bodies' poses, or "---"); its read checks the kind and the numbers and applies the
  // pose only when all of it was read.
  void SetRecording(bool on, Archive* stream);
  bool IsRecording() const { return mRecording; }
  bool WriteRecordStep(Archive& archive);
  bool ReadRecordStep(Archive& archive);
  // The same record in the bytes of an untagged archive held in memory: when it is whole and
  // sound among the count bytes its pose is set and the bytes it takes are given; any other
  // gives 0 and sets nothing (the archive's reader then reads and reports it).
  int PlayRecordStep(const uint8_t* bytes, int count);
  EActionWait* PushActionWait(int mode, float seconds);
  EActionNOP* PushActionNOP(int mode, const char* tag = nullptr);
  EActionDeleteOwner* PushActionDeleteOwner(int mode);
  EActionExecuteCommand* PushActionExecuteCommand(int mode, const char* command, EActor* target = nullptr,
                                                  int childId = 0, bool checkTarget = true);
  EActionExecuteCommand* PushActionExecuteCommand(int mode, const char* command, const VisVector_cl& position);
  EActionRotateTarget* PushActionRotateTarget(int mode, EGenericObject* target, float pitch, float yaw, float roll,
                                              float seconds);
  EActionShowHide* PushActionShowHide(int mode, bool hide);
  EActionAppear* PushActionAppear(int mode, float speed);
  EActionEmitParticles* PushActionEmitParticles(int mode, const char* effect, float seconds);
  EActionLightOn* PushActionLightOn(int mode, bool on);
  EActionFindPath* PushActionFindPath(int mode, float x, float y, float z);
  EActionFindPath* PushActionFindPathWithDistance(int mode, float x, float y, float z, float distance);
  EActionFindPath* PushActionFindPathToObject(int mode, EGenericObject* target, int kind, int extra);
  EActionFindPath* PushActionFindPathOnPath(int mode, const std::vector<VisVector_cl>& route);
  // Towards a copy of the router target.
  EActionFindPath* PushActionFindPathToTarget(int mode, const ERouterTarget* target);
  // A civil vehicle stops to let the vehicle pass.
  EActionEvade* PushActionEvade(int mode, EGenericObject* vehicle);
  EActionMove* PushEActionMove(int mode, float x, float y, float z);
  EActionMove* PushEActionMoveOnPath(int mode, EPath* path, int value);
  EActionFlyTo* PushActionFlyTo(int mode, EPath* path, int nodeId, float height);
  EActionFlyTo* PushActionFlyTo(int mode, float x, float y, float z, bool landing, float landingDirection);
  // Along the path object from its point number first to last.
  EActionFlyTo* PushActionFlyAlongPath(int mode, EPath* path, int first, int last);
  // A helicopter follows the object 1000 units short of it.
  EActionHeliFollow* PushActionHeliFollow(int mode, EGenericObject* object);
  // The owner turns back the traffic of the path it faces.
  EActionRedirect* PushActionRedirect(int mode);
  EActionEnableEffect* PushActionEnableEffect(int mode, bool enable);
  EActionAirExtinguish* PushActionAirExtinguish(int mode, float x, float y, float z);
  EActionEnterHouse* PushActionEnterHouse(int mode, EOpenHouse* house);
  EActionLeaveHouse* PushActionLeaveHouse(int mode, EOpenHouse* house);
  EActionCrossBridge* PushActionCrossBridge(int mode, EBridgeInstallPoint* bridge);
  // The push family of the persons' actions (each beside its action class).
  EActionInterruptAnim* PushActionInterruptAnim(int mode, const BLString& animation);
  EActionInterruptAnim* PushActionInterruptAnim(int mode, const BLString& animation, bool toIdle);
  EActionInterruptAnim* PushActionInterruptAnim(int mode, const BLString& animation, float seconds, bool toIdle);
  EActionStandUp* PushActionStandUp(int mode, float seconds);
  EActionTurnTo* PushActionTurnTo(int mode, EGenericObject* target);
  EActionTurnTo* PushActionTurnTo(int mode, EGenericObject* target, float turnTime);
  EActionTurnTo* PushActionTurnTo(int mode, float x, float y, float z);
  // Glides onto the target's position and rotation (0 or less: by the distance covered).
  EActionMoveToPoint* PushActionMoveToPoint(int mode, EGenericObject* target, float speed, float duration);
  EActionTreatPerson* PushActionTreatPerson(int mode, EGenericObject* patient, bool justStabilize, bool healNext);
  EActionRepair* PushActionRepair(int mode, EGenericObject* vehicle);
  EActionDisappear* PushActionDisappear(int mode, float disappearTime, float waitTime, bool fadeOut);
  EActionUnloadPerson* PushActionUnloadPerson(int mode);
  EActionSwitchAnim* PushActionSwitchAnim(int mode, const BLString& animation);
  EActionCheckSeat* PushActionCheckSeat(int mode, WaitingPoint* point);
  EActionLeaveCar* PushActionLeaveCar(int mode, EGenericObject* vehicle);
  EActionEnterCar* PushActionEnterCar(int mode, EGenericObject* vehicle);
  EActionZombieBite* PushActionZombieBite(int mode, EGenericObject* victim);
  EActionDogDig* PushActionDogDig(int mode, float seconds);
  EActionGetDog* PushActionGetDog(int mode, EGenericObject* vehicle);
  EActionCallDog* PushActionCallDog(int mode, EGenericObject* target);
  EActionMoveWithDog* PushActionMoveWithDog(int mode, float x, float y, float z);
  // A move round the laid hose's bends, then to the point.
  EActionMoveWithHose* PushActionMoveWithHose(int mode, float x, float y, float z);
  EActionDogSearch* PushActionDogSearch(int mode);
  EActionCheckVictim* PushActionCheckVictim(int mode, EGenericObject* person, float waitTime);
  EActionSetStunned* PushActionSetStunned(int mode);
  EActionWaveHelp* PushActionWaveHelp(int mode, float seconds);
  EActionLiftPerson* PushActionLiftPerson(int mode, EGenericObject* person);
  EActionLiftDown* PushActionLiftDown(int mode, float targetHeight, float speed, bool downward);
  EActionGetEquipment* PushActionGetEquipment(int mode, EGenericObject* target, int equipment);
  EActionRemoveEquipment* PushActionRemoveEquipment(int mode);
  EActionEquipmentToObject* PushActionEquipmentToObject(int mode, EGenericObject* object);
  EActionPlanate* PushActionPlanate(int mode, EGenericObject* target);
  EActionEquipWeapon* PushActionEquipWeapon(int mode, unsigned char draw);
  EActionShoot* PushActionShoot(int mode, EGenericObject* target, float power = -1.0f);
  EActionAim* PushActionAim(int mode, EGenericObject* target, float maxDistance);
  EActionPrepareAim* PushActionPrepareAim(int mode);
  EActionAimEnd* PushActionAimEnd(int mode);
  EActionTag* PushActionTag(int mode, const char* tag);
  EActionLoadUp* PushActionLoadUp(int mode, EGenericObject* target);
  EActionUnload* PushActionUnload(int mode, int unloadPointId = -1);
  EActionNegotiate* PushActionNegotiate(int mode, EGenericObject* target);
  EActionAskPerson* PushActionAskPerson(int mode, EGenericObject* person);
  EActionExtinguish* PushActionExtinguish(int mode, EGenericObject* target, float amount);
  EActionCannonExtinguish* PushActionCannonExtinguish(int mode, EGenericObject* target, float energy, bool cool);
  EActionUseCannon* PushActionUseCannon(int mode);
  EActionStopUseCannon* PushActionStopUseCannon(int mode);
  EActionWaterOn* PushActionWaterOn(int mode);
  EActionWaterOff* PushActionWaterOff(int mode);
  EActionPutInCar* PushActionPutInCar(int mode, EGenericObject* vehicle);
  EActionPutInBase* PushActionPutInBase(int mode);
  EActionThrowStone* PushActionThrowStone(int mode, float x, float y, float z, float lifeDuration);
  EActionThrowMolotov* PushActionThrowMolotov(int mode, const VisVector_cl& point, float power, float radius,
                                              int causeId);
  // At an object, whose position the throw follows.
  EActionThrowMolotov* PushActionThrowMolotov(int mode, EGenericObject* target, float power, float radius, int causeId);
  // The person becomes a gangster of the behaviour, fleeing by the flag, along its escape path.
  EActionBecomeGangster* PushActionBecomeGangster(int mode, int behaviour, bool flee);
  EActionWolfAttack* PushActionWolfAttack(int mode, EGenericObject* prey, int value = 0);
  EActionFistFight* PushActionFistFight(int mode, EGenericObject* opponent, int value = 0, float strength = 1.0f);
  EActionLeaveHouseByJumppad* PushActionLeaveHouseByJumppad(int mode, EGenericObject* house, EGenericObject* target);
  // Houses and doors.
  EActionUpdateEnteredHouse* PushActionUpdateEnteredHouse(int mode, const VisVector_cl& position, EOpenHouse* house);
  EActionOpenDoor* PushActionOpenDoor(int mode, EOpenHouse* house, int doorId);
  EActionDoorSplinter* PushActionDoorSplinter(int mode, int doorId);
  // Jumps.
  EActionJump* PushActionJump(int mode, float x, float y, float z, bool useFreePosition = false);
  EActionJumpOnPad* PushActionJumpOnPad(int mode, EGenericObject* pad);
  EActionEvacuate* PushActionEvacuate(int mode, EOpenHouse* house);
  EActionJumppadBlowup* PushActionJumppadBlowup(int mode, EOpenHouse* house);
  EActionScout* PushActionScoutHouse(int mode, EOpenHouse* house);
  EActionScout* PushActionScoutArea(int mode);
  // Police, gangster and animal actions.
  EActionLinkPerson* PushActionLinkPerson(int mode, EGenericObject* person);
  EActionUnlinkPerson* PushActionUnlinkPerson(int mode);
  EActionArrestPerson* PushActionArrest(int mode, EGenericObject* person, bool fight);
  EActionThrow* PushActionThrow(int mode, const VisVector_cl& point);
  EActionWolfpackWait* PushActionWolfpackWait(int mode, EActor* area, int packSize);
  EActionHalt* PushActionHalt(int mode, float radius, int type);
  EActionExamineVehicle* PushActionExamineVehicle(int mode, EGenericObject* vehicle);
  EActionPull* PushActionPull(int mode, EGenericObject* target);
  EActionStopPulling* PushActionStopPulling(int mode);
  EActionPush* PushActionPush(int mode, EGenericObject* target, float power);
  // The stun, picking up and dropping, the crane, contamination, diving and the helicopters' rescues.
  EActionPickUp* PushActionPickUp(int mode, EGenericObject* target);
  EActionDrop* PushActionDrop(int mode);
  EActionLiftWithCrane* PushActionLiftWithCrane(int mode, EGenericObject* target);
  // The superstructures: set up at a target (a house, the vehicle itself) or
  // at a bridge install point (a pontoon-bridge vehicle only), and taken down.
  EActionInstall* PushActionInstall(int mode, EGenericObject* target);
  EActionInstall* PushActionInstall(int mode, EBridgeInstallPoint* point);
  EActionDeinstall* PushActionDeinstall(int mode);
  // The ladder's basket and the loader's bucket.
  EActionEnterBasket* PushActionEnterBasket(int mode, EGenericObject* vehicle);
  EActionBasketUp* PushActionBasketUp(int mode);
  EActionTurnBase* PushActionTurnBase(int mode, EGenericObject* target);
  EActionBasketDown* PushActionBasketDown(int mode, const VisVector_cl& target);
  EActionMoveBucket* PushActionMoveBucket(int mode, EGenericObject* target, bool up);
  // A cut tree falls along the direction.
  EActionTreeChopped* PushActionTreeChopped(int mode, const VisVector_cl& direction);
  // Work with the carried equipment on a target (param: the door for the axe,
  // the hose's end for a hydrant) or at a position, for some seconds.
  EActionUseEquipment* PushActionUseEquipment(int mode, EGenericObject* target, int param, float seconds);
  EActionUseEquipment* PushActionUseEquipment(int mode, const VisVector_cl& position, float seconds);
  // Work on an object in front of the person.
  EActionUse* PushActionUse(int mode, EActor* target);
  // Water kept on a coolable object; a firefighter's way to a free hose
  // connector of the vehicle.
  EActionCool* PushActionCool(int mode, EGenericObject* target);
  EActionCheckFreeConnector* PushActionCheckFreeConnector(int mode, EGenericObject* vehicle);
  EActionDropWithCrane* PushActionDropWithCrane(int mode, float x, float y, float z);
  EActionContaminationByObject* PushActionContaminationByObject(int mode, EGenericObject* parent, int kind,
                                                                float range);
  EActionContaminationByVehicle* PushActionContaminationByVehicle(int mode, EGenericObject* vehicle, int kind,
                                                                  float range);
  EActionDive* PushActionDive(int mode, float duration);
  EActionLetDownEngineer* PushActionLetDownEngineer(int mode);
  EActionLiftWithRope* PushActionLiftWithRope(int mode, EGenericObject* target);
  EActionEvacuatePerson* PushActionEvacuatePerson(int mode, EGenericObject* target);
  EActionLetDownOnRope* PushActionLetDownOnRope(int mode, float x, float y, float z);
  EActionUnfastenPerson* PushActionUnfastenPerson(int mode);

  // ---- movement planning (egenericobject_actions.cpp)
  // A leg of a planned movement: 1 to a point, 2 to an object, 3 enter an
  // open house, 4 leave it, 5 cross a bridge.
  struct MoveLeg {
    int32_t kind = 1;
    VisVector_cl point;
    EGenericObject* object = nullptr;
    EBridgeInstallPoint* bridge = nullptr;
    int32_t targetKind = 0;
    int32_t extra = 0;
  };
  void PushActionMove(int mode, const VisVector_cl& point, bool direct);
  void PushActionMoveOntoFloor(int mode, EGenericObject* floor, const VisVector_cl& point, bool direct);
  void PushActionMoveToObject(int mode, EGenericObject* target, int kind, int extra);
  void PushActionMoveOnGround(int mode, const VisVector_cl& point, bool direct);
  bool PlanMoveLegs(EGenericObject* floor, const VisVector_cl& target, int mode, std::vector<MoveLeg>* legs);
  bool PlanGroundLegs(const VisVector_cl& start, const VisVector_cl& target, std::vector<MoveLeg>* legs);
  void PushPlannedMoves(const std::vector<MoveLeg>& legs, int mode, bool direct);
  // Where the new legs start: the position, or when appending the target of
  // the last queued movement (findPathOnly: only EActionFindPath counts).
  VisVector_cl PlanStartPoint(int mode, bool findPathOnly) const;

  // ---- object paths (egenericobject_paths.cpp)
  bool UpdatePathEnd();
  void SetCurrentPathSpeed(float speed, float step);
  Polygon* GetPathLane(bool& reversed, bool& atEnd);
  bool IsAlignedWithLane(Polygon* lane, int& value);
  void LeaveTrack(const VisVector_cl& direction, const VisVector_cl& position);
  // A footprint (person) or tyre track (vehicle) at the position along the
  // heading, handed to the scene; a track covers the distance moved.
  void LayPrint(const VisVector_cl& position, const VisVector_cl& heading, float moved);
  void ResetTrackPosition(const VisVector_cl& position);
  // Persons may take route searches on paths; the others drive straight.
  bool IsDirectPathMove() const;

  // ---- carrying, containers and waiting points (egenericobject_carrying.cpp)
  bool SetCarriedBy(EGenericObject* carrier, bool hide);
  void PickUpObject(EGenericObject* object);
  void ReleaseCarriedObject(EGenericObject* object);
  // An attached object (held in a wheel loader's shovel) is no obstacle to
  // the route finder; an object without a rigid body is filed again when
  // shown.
  void SetAttached(bool attached);
  bool IsAttached() const { return mAttached; }
  // Whether the object takes its rigid-body simulation back when it is put
  // down: it has a rigid body.
  bool HasPhysicsOnDrop() const { return GetRigidBody() != nullptr; }
  // Set there, would the object touch no vehicle or person without a
  // rigid body that stands in the way?
  bool CanPlaceAt(const VisVector_cl& position, const VisMatrix3x3_cl& rotation);
  bool SetContainer(EGenericObject* container);
  EGenericObject* GetContainerObject() const;
  void SetLinkedPersonID(int32_t id);
  WaitingPoint* AddWaitingPoint();
  bool CanDive() const { return HasCommand("Dive"); }

  // ---- the next aspects' operations
  int GetTerrain() const;
  void SetVelocity(const VisVector_cl& velocity);

  // ---- data, in declaration order
  VisBaseEntity_cl* mEntity = nullptr;
  PHObject* mPhysicsObject = nullptr;
  Prototype* mPrototype = nullptr;  // not owned
  PrototypeAnimation* mAnimation = nullptr;
  BLString mStartAnimation;
  bool mAnimationSent = true;
  bool mAnimationRestart = false;
  VisVector_cl mPosition = kUnsetPosition;
  VisMatrix3x3_cl mRotation;
  EActionList mActions;
  uint8_t mReplicatedAction = 0;
  int32_t mFlags = 0;
  bool mSelectable = false;
  int32_t mTerrain = 0;
  int32_t mBurnStatus = OBS_NORMAL;
  // The entity shows the half-burned model: a full burn without a model of its own keeps it.
  bool mHalfBurnedModelShown = false;
  bool mFindPathActive = false;
  bool mInsideWater = false;
  bool mMoving = false;
  bool mReversing = false;
  bool mRouteMoving = false;
  bool mCanDive = false;
  float mRouteDistance = 0.0f;
  uint32_t mSelectionBits = 0;
  int32_t mCarrierID = -1;
  list<int32_t> mCarriedObjects;
  int32_t mCarriedPersonID = -1;
  int32_t mPulledObjectID = -1;
  bool mAttached = false;
  int32_t mLinkedPersonID = -1;
  int32_t mParentHouseID = -1;
  int32_t mContainerID = 0;
  BLString mEffectOptions;
  int32_t mLightingVariant = 1;
  BLString mEffectOptions2;
  int32_t mLightingState = 0;
  growarray<ObjectLight> mLights;       // their light objects owned
  maptree<int32_t, bool> mLightStates;  // light id -> on
  EPath* mObjectPath = nullptr;         // not owned
  EPathNode* mPathNode = nullptr;
  float mSpeed = 10.0f;
  bool mPathForward = true;
  ChildModelMap mChildren;
  VisVector_cl mTrackPosition = kUnsetPosition;
  maptree<int32_t, list<AssignedCommand>> mCommandGroups;
  bool mCommandsChanged = false;
  bool mCommandStateChanged = false;
  VisMeshBuffer_cl* mRingMesh = nullptr;
  VisMeshBufferObject_cl* mRing = nullptr;
  VisMeshBufferObject_cl* mRingOverlay = nullptr;
  VisBaseEntity_cl* mMarkerEntity = nullptr;
  VisMeshBuffer_cl* mFakeShadowMesh = nullptr;
  VisMeshBufferObject_cl* mFakeShadow = nullptr;
  VisMeshBufferObject_cl* mFakeShadow2 = nullptr;
  VisBoundingBox_cl mShadowBox;
  bool mHighlighted = false;
  VisVector_cl mCentre;
  float mRadius = 0.0f;
  float mRadiusXY = 0.0f;
  float mCurrentSpeed = 0.0f;
  float mHeight = 0.0f;
  int32_t mPlacement = PLACEMENT_NONE;
  BLWString mPrototypeFile;
  VisVector_cl mPhysicsPosePosition;
  VisMatrix3x3_cl mPhysicsPoseRotation{0, 0, 0, 0, 0, 0, 0, 0, 0};
  VisVector_cl mStepDirection;
  float mStepDistance = 0.0f;
  VisVector_cl mStepStart;
  Quaternion mPrevOrientation;
  Quaternion mNextOrientation;
  float mStepFactor = 0.0f;
  bool mInterpolate = false;
  bool mInterpolateFirst = true;
  bool mStepStill = false;
  VisVector_cl mPhysicsOffset;
  int32_t mPhysicsCounterA = 0;
  int32_t mPhysicsCounterB = 0;
  bool mPhysicsStarted = false;
  float mPhysicsLift = 0.0f;
  bool mContactCallback = false;
  bool mHadContact = false;
  bool mPhysicsPlaced = false;
  bool mPhysicsFlag = false;
  bool mRotatingByHand = false;
  bool mPhysicsMoved = false;
  bool mMoveActionActive = false;
  bool mCommandable = false;
  bool mHydrantInUse = false;
  // Made by the vehicle it belongs to (a hose truck's connector): a map leaves
  // it out, since the vehicle makes it again when the map is read in a game.
  bool mMadeByVehicle = false;
  VisVector_cl mHiddenPosition;
  EFireHose* mFireHose = nullptr;
  bool mCollision = true;
  bool mChildrenCreated = false;
  bool mPhysicsEnabled = false;
  bool mStartFrozen = true;
  bool mSavedFlagC = false;
  growarray<EFireObject*> mFireChildren;  // scene actors, not owned
  std::vector<std::pair<int32_t, int32_t>> mLoadedFireChildren;  // (actor id, fire child id) as read
  int32_t mLightingVariantId = -1;
  bool mPlacementDirty = false;
  bool mShot = false;
  bool mRouterRegistered = false;
  // The route finder's filing by the last sync: its pose, moving flag and
  // step, and the finder's filing count and epoch after it.
  struct RouterFiling {
    const ERouteFinder* router = nullptr;
    uint32_t epoch = 0;
    uint32_t serial = 0;
    int step = 0;
    VisVector_cl position;
    VisMatrix3x3_cl rotation;
    bool moving = false;
    bool valid = false;
  };
  RouterFiling mRouterFiling;
  growarray<float> mEmitterLayers;  // five values per layer
  struct FireChildState {
    uint8_t mEnabled = 1;
    uint8_t mBurning = 0;
  };
  maptree<int32_t, FireChildState> mFireChildStates;
  float mAnimationStart = -1.0f;
  VisVector_cl mVelocity;
  float mVelocityLength = 0.0f;
  float mVelocityValue = 0.0f;
  growarray<int32_t> mContents;
  float mLastFuelSum = 1e30f;
  float mPathSpeed = 5.0f;
  float mPathSpeedStep = 0.0f;
  float mPathTargetSpeed = 0.0f;
  int32_t mPendingPathNode = -1;
  bool mPathPaused = false;
  int32_t mPathRepeatCount = 0;
  VisVector_cl mPathLastNode{-1e30f, -1e30f, -1e30f};
  float mSpeedLimit = 100.0f;
  BLString mAnimationName;
  VisVector_cl mPullOffset;
  VisMatrix3x3_cl mPullRotation{0, 0, 0, 0, 0, 0, 0, 0, 0};
  int32_t mPhysicsModeA = 0;
  int32_t mPhysicsModeB = 0;
  bool mPhysicsActive = false;
  list<EGenericObject*> mContactObjects;
  float mMoveValue = 0.0f;
  VisMatrix3x3_cl mMoveRotation;
  EVirtualObject* mTrafficLight = nullptr;  // a scene actor, not owned
  float mTrafficTimer = 0.0f;
  float mTrafficDuration = 0.0f;
  int32_t mTrafficGroup = -1;
  int32_t mTrafficValue = 0;
  int32_t mTrafficPhase = 0;
  bool mTrafficFlag = false;
  int32_t mLightingValue = 0;  // the occlusion counter 0 .. 4; hidden above 3
  // From the position to the point last found hidden; zero when none.
  VisVector_cl mOcclusionOffset{0.0f, 0.0f, 0.0f};
  VisVector_cl mBridgePosition = kUnsetPosition;
  bool mPontonBridge = false;
  EBridgeInstallPoint* mBridgeInstallPoint = nullptr;
  bool mWaitingPointCreation = false;
  WaitingPoint* mWaitingPoint = nullptr;
  bool mFireSignalOn = false;
  int32_t mRingState = 0;
  bool mRecording = false;
  int32_t mRecordValue = 0;
  Archive* mRecordStream = nullptr;
  BLWString mBlockedPersonName;
  bool mHasBlockedPerson = false;
  bool mWaitForAnimation = false;
  bool mContaminationArea = false;
  int32_t mContaminationKind = 0;
  float mContaminationRadius = 0.0f;
  int32_t mContaminationEvent = -1;
  bool mRoadblock = false;
  bool mJumppad = false;
  bool mHydrant = false;
  bool mAreaLight = false;
  // Light switches for the clients: two bytes each (group, value).
  growarray<uint8_t> mLightChanges;
  int32_t mPlayer = 0;
  bool mCanStopAction = true;
  bool mPhysicsFrozen = true;
  bool mReplicaPlaced = true;
  int32_t mReplicaStep = 0;
  bool mPreview = false;
  bool mStatic = false;
  // Whether the object burned at the game's last object pass.
  bool mBurningLastStep = false;
  ERouterPath* mRoutePath = nullptr;  // owned
  float mRoutePosition = -1.0f;
  float mRouteSentPosition = -1.0f;
  BLRingBuffer<int32_t> mSounds;
  bool mHasLightMaps = false;
  // The look given to the entity: effect number and key (0, 0 before the
  // first choice and while an effect is set by name). A double-sided surface
  // gets the key with bit 30.
  int32_t mLookNumber = 0;
  uint32_t mLookKey = 0;
  // The effect numbers the two ring objects were given (0 before a state).
  int32_t mRingLook[2] = {0, 0};
  // The effect numbers of the two fake-shadow objects and of the marker.
  int32_t mFakeShadowLook[2] = {0, 0};
  int32_t mMarkerLook = 0;
  // Set while a save block loads the model: the fire objects it took from
  // the scene by id are the saved ones and stay, with their fuel.
  bool mKeepFireChildren = false;

  // The bounding-box debug display: every updated object draws its box.
  static bool sShowBoundingBoxes;

 protected:
  // The derived objects' parts (open houses): shown or hidden effects, a
  // child record placed with a transform, the entities hidden as by Hide,
  // the effect of a number and key on an entity.
  static void SetEffectVisible(ParticleEffect* effect, bool visible);
  void PlaceChildEntity(ChildModel& record, const VisVector_cl& position, const VisMatrix3x3_cl& rotation);
  // The child entities, lights, ring and fake shadows on the entity as drawn
  // (UpdateChildEntities off the physics).
  void PlaceChildEntitiesOnEntity();
  void HideEntities();
  static void ApplyEffectToEntity(VisBaseEntity_cl* entity, int number, uint32_t key, uint32_t doubleSidedKey);
  static void ApplyNamedEffect(VisBaseEntity_cl* entity, const BLString& name, const BLString& parameters);
  // Gives every surface of the entity the effect of the number and key (the
  // key with bit 30 on a double-sided surface), the sorting key and the
  // shadow rule; the pair is stored in number and key.
  void AssignLook(VisBaseEntity_cl* entity, int number, uint32_t key, int32_t& storedNumber, uint32_t& storedKey);

 private:
  // ---- the change record's steps (egenericobject_network.cpp)
  struct NetPlan;
  void PlanNetUpdate(EGenericObject* twin, int mode, NetPlan& plan);
  int NetUrgency(EGenericObject* twin, const NetPlan& plan, int actor) const;
  void WriteNetMotion(NetRecordWriter& out, EGenericObject* twin, const NetPlan& plan);
  void WriteNetState(NetRecordWriter& out, EGenericObject* twin, const NetPlan& plan);
  void WriteNetCommands(NetRecordWriter& out, EGenericObject* twin);
  void WriteNetStatus(NetRecordWriter& out, EGenericObject* twin, const NetPlan& plan);
  // ---- the save block's steps (egenericobject_blocks.cpp), in stream order
  bool WriteSaveTransform(Archive& a);
  bool WriteSaveSwitches(Archive& a);
  bool WriteSaveCommands(Archive& a);
  bool WriteSaveRelations(Archive& a, bool copy);
  bool WriteSaveLook(Archive& a, bool copy);
  bool WriteSaveLinks(Archive& a, bool copy);
  bool WriteSaveTraffic(Archive& a, bool copy);
  bool WriteSaveRest(Archive& a);
  bool ReadSaveTransform(ObjectSaveReader& in);
  bool ReadSaveSwitches(ObjectSaveReader& in, Archive& a, bool copy);
  bool ReadSaveCommands(ObjectSaveReader& in);
  bool ReadSaveRelations(ObjectSaveReader& in, Archive& a, bool copy);
  bool ReadSaveLook(ObjectSaveReader& in, Archive& a, bool copy);
  bool ReadSaveLinks(ObjectSaveReader& in, bool copy);
  bool ReadSaveTraffic(ObjectSaveReader& in, Archive& a, bool copy);
  bool ReadSaveRest(ObjectSaveReader& in, Archive& a, bool copy);
  // Each false when a damaged item ends the record.
  bool ReadNetMotion(NetRecordReader& in, EGenericObject* twin);
  bool ReadNetState(NetRecordReader& in);
  bool ReadNetCommands(NetRecordReader& in);
  bool ReadNetStatus(NetRecordReader& in, EGenericObject* twin);

  // The calls into the particle system, the sound player, the light objects
  // and the renderer.
  static uintptr_t EffectHandle(int number, uint32_t key);
  static void ApplyMeshEffect(VisMeshBufferObject_cl* object, int number);
  static float ShadowDarkness();
  static LightObject* NewLightObject(const PrototypeLight& light);
  static void DeleteLightObject(LightObject*& light);
  void ApplyLight(ObjectLight& light);
  static void UpdateLightObject(ObjectLight& light);
  static void SetLightObjectOrder(ObjectLight& light, int order);
  static void PlaceLightObject(ObjectLight& light, const VisVector_cl& position, const VisMatrix3x3_cl& rotation);
  static bool WriteLightObject(ObjectLight& light, Archive& archive);
  bool ReadLightObject(ObjectLight& light, Archive& archive);
  static void PlaceEffect(ParticleEffect* effect, const VisVector_cl& position, const VisMatrix3x3_cl& rotation);
  static void PlaySound3D(const BLString& file, const VisVector_cl& position);
  static void StartEffect(ParticleEffect* effect);
  static void PauseEffect(ParticleEffect* effect, bool pause);
  static bool EffectEnded(ParticleEffect* effect);
  // Layer record fields from the captured values: 0 strength, 1 speed,
  // 2 size (each times the factor), 3 direction.
  void ScaleLayers(int what, float factor, const VisVector_cl* direction);
  // Five values per layer of the effect into mEmitterLayers.
  void CaptureEmitterLayers();
  static bool IsSoundPlaying(int handle);
  static void MoveSound(int handle, const VisVector_cl& position);
  static bool EntityWasVisible(const VisBaseEntity_cl* entity);
  void QueueParticleEvent(MPEvent* event);
  void QueueSoundEvent(bool attach, int handle);

  void InitFromPrototype(Prototype* prototype);
  void CreateEntityFor(const char* file);
  void SetUpEntity(VisBaseEntity_cl* entity, bool variantSwitch);
  void FinishVariantSwitch(int variant, bool force);
  void RefreshChildrenForVariant();
  void ApplyFuelRule(int variant, bool force);
  int TraceAccuracyForModel() const;
  bool ReadMapBody(BLFile* file, uint32_t version);
  void PlaceFireChildren();
  bool StartAnimationEntry(PrototypeAnimation* entry, bool restart, bool applyNow);
  VisAnimation_cl* CurrentComponent() const;
  void ReleaseRing();
  void CreateUnitRing();
  bool NeedsUnitRing() const;
  bool IsSceneLoadingSave() const;
  void CreateChildObject(PrototypeChild& entry);
  void UpdateChildCollision(ChildModel& record, bool enabled);
  void AddDirtSpot();
  void InjureHouseOccupants();
  void HandEntityToPhysics();
  void DetachEntityFromPhysics();
  bool WriteLights(Archive& archive);
  bool ReadLights(Archive& archive, int count);
  void RestoreFireChildren(const std::vector<std::pair<int32_t, int32_t>>& fires);
  void RestoreObjectPath(int32_t pathId, int32_t nodeId);
  int32_t PathNodeId() const;
  int32_t FireHoseId() const;
  EFireHose* FindFireHose(int32_t id) const;
  int32_t TrafficVirtualObjectId() const;
  void RestoreTrafficArea(int32_t id);
  void WritePhysicsState(Archive& archive);
  bool ReadPhysicsState(Archive& archive, bool rigidBody);
  bool WriteRoutePath(Archive& archive);
  bool ReadRoutePath(Archive& archive);
};

// Plays back one recorded "action" record (after its "action" string): the
// action of the class reads its block and goes into the queue of the object
// of the id by the recorded mode, without its initialisation. Null, logged,
// for an unknown class, a missing object or a damaged record.
EAction* ReplayActionRecord(Archive& archive);

// The floor height under the point: the scene grid's, 0 without a scene.
float GetFloorHeight(const VisVector_cl& point);
// The open house whose floor or parts a physics trace meets from 50 above to
// 100 below the point, past the bodies of everything else (and of the
// object left out); null for none.
EOpenHouse* FindOpenHouseAt(const VisVector_cl& point, EGenericObject* skip);
// The box an open house's inside fills: its model's box, as high as its walls
// reach, 15 units in from each side, turned with the house.
OrientedBox OpenHouseBox(EOpenHouse& house);

// The 8-bit text of a wide file name, at most 1023 bytes.
BLString ModelFileName(const BLWString& name);
