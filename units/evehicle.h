#pragma once
// EVehicle: every car, truck, boat, helicopter and train of the world. It
// adds to the generic object passenger and stretcher slots, doors and wheels
// as engine entities of their own, energy with smoke and wreck, sirens, the
// unit-number badge and the energy bar, train waggons, its own fire object
// and exactly one type controller (VehicleRole). The aspects live in
// evehicle_*.cpp.
#include <cstdint>
#include <vector>

#include "baselib/containers/list.h"
#include "baselib/containers/maptree.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "engine/math/vismatrix3x3.h"
#include "world/childmodel.h"
#include "world/childmodelmap.h"
#include "world/edoormotion.h"
#include "world/egenericobject.h"

class EFireObject;
class EActionBusWait;
class EActionRedirectCar;
class EActionReturnToBase;
class EActionUnloadTransEvac;
class EActionEmptyBoat;
class EActionUsePath;
class EPerson;
class EPrototypeDoor;
class EStoppingPoint;
class ParticleEffect;
class PrototypeVehicle;
class ScreenIconQuad;
class ScreenRect;
class VehicleRole;

class EVehicle : public EGenericObject {
 public:
  // The map block's version; from 293 the block lists the persons seated in
  // the vehicle. The versions between 264 and 293 were never written.
  static constexpr uint32_t kMapVersion = 293;
  static constexpr uint32_t kMapVersionBeforePassengers = 264;
  // The save stream versions from which the vehicle and its controllers read
  // their newer fields.
  static constexpr int kSirenFileStreamVersion = 279;
  // Bounds of what a save block, map block or network record may hold.
  static constexpr int32_t kMaxSeats = 64;
  static constexpr int32_t kMaxWaggons = 256;
  static constexpr int32_t kMaxChildEntities = 256;
  static constexpr int32_t kMaxSmokeLayers = 64;
  // Energy at creation.
  static constexpr float kStartEnergy = 5000.0f;
  // The drawing order of the badge and the energy bar.
  static constexpr int kOverlayOrder = 2097152;

  // An empty vehicle, to be read from a map or a save stream.
  explicit EVehicle(bool twin = false);
  // A vehicle of the prototype (category 3); another prototype gives a
  // vehicle without its fields.
  explicit EVehicle(Prototype* prototype, bool twin = false);
  ~EVehicle() override;

  // ---- the generic slots the vehicle overrides
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  bool WriteToMap(BLFile* file) override;
  bool ReadFromMap(BLFile* file) override;
  void Hide() override;
  void Show() override;
  VisVector_cl GetTargetPoint(EActor* initiator, int kind, VisVector_cl* outDirection) override;
  int WriteNetUpdate(MemoryArchive* stream, int mode) override;
  void ReadNetUpdate(MemoryArchive* stream) override;
  void FollowObjectPath() override;
  void UpdateChildTransforms() override;
  void InitChildren() override;
  void RemoveEntity() override;
  void GetChildPosition(VisVector_cl& out, int childId) override;
  bool IsBurning() override { return mBurning; }
  void CustomPlacement(VisVector_cl& position, VisMatrix3x3_cl& rotation) override;
  bool Update() override;
  bool UpdateReplica() override;
  int GetChildByEntity(VisBaseEntity_cl* entity) override;
  void EnableBrakeLights(bool on) override;
  void UpdateChildEntities(const VisVector_cl& point) override;
  void InterpolateEntityTransform(float elapsed) override;
  void ReceiveEnergy(int type, float amount, EActor* source) override;
  bool HasFireChilds() override { return true; }
  void Remove() override;
  void OnMoveStart() override;
  void OnMoveStop() override;
  bool Explode() override;
  int SetObjectPathNamed(const char16_t* name, bool forward, float speed, bool prepared) override;
  int SetObjectPathByName(const char* name, bool forward, float speed, bool prepared) override;
  int SetObjectPath(EPath* path, bool forward, float speed, bool prepared) override;
  void ChangePrototype(const BLWString& fileName) override;
  float GetSpeed() override;
  void ApplyLightingVariant(int variant, int32_t key) override;
  void AdjustLookSwitches(bool& reflection, bool& alpha, bool& burnt) const override;
  void SetEffect(const char* name, const char* parameters) override;
  bool Deactivate() override;
  void UpdateLightMaps(bool force) override;
  bool EnablePhysicsSimulation(bool keepVelocity, bool clearActions) override;
  bool DisablePhysicsSimulation(bool force) override;
  void DrawOverlay() override;
  // Run by both constructors.
  virtual void InitVehicle();

  // ---- type and controller
  // Installs the controller of the type (the factory); the same type again
  // does nothing.
  void SetVehicleRole(int32_t type);
  VehicleRole* GetRole() const { return mRole; }
  // The current controller's type number.
  int32_t GetVehicleType() const;
  bool IsCivil() const;
  bool IsHelicopter() const;
  // The controller answers that it flies (16, 22, 29, 102).
  bool IsFlying() const;
  void SetParking(bool parking);
  bool IsParking() const { return mParking; }
  // The standard path as the object path, after a map was read.
  void ApplyStandardPath();
  // The hose connectors of the hose-connector vehicle (type 200): some
  // existing connector has no hose; the connectors with one; their hoses
  // taken off (out of service, exploded).
  bool IsConnectorFree() const;
  int GetNumUsedConnectors() const;
  void RemoveConnectorHoses();
  void EnableAutoTarget(bool on);

  // ---- the vehicle's pushes (each beside its action class)
  EActionUsePath* PushActionUsePath(int mode, EPath* path, bool forward, float speed);
  EActionBusWait* PushActionBusWait(int mode, EStoppingPoint* stop);
  EActionRedirectCar* PushActionRedirectCar(int mode, bool doNotChangeDirection, bool skipCheckOnFirst = false);
  EActionReturnToBase* PushActionReturnToBase(int mode);
  EActionUnloadTransEvac* PushActionUnloadTransEvac(int mode);
  EActionEmptyBoat* PushActionEmptyBoat(int mode);

  // ---- occupants (evehicle_occupants.cpp)
  bool AddPassenger(EPerson* person);
  bool RemovePassenger(EPerson* person);
  int GetPassengerIndex(const EPerson* person) const;
  int GetNumPassengers() const;
  int GetFreePassengers() const;
  void SetMaxPassengers(int count, bool dropOccupants);
  bool AddTransport(EPerson* person);
  bool RemoveTransport(EPerson* person);
  int GetNumTransported() const;
  int GetFreeTransports() const;
  void SetMaxTransports(int count, bool dropOccupants);
  bool HasSquadDoctorPassenger() const;
  bool HasDoctorOnBoard() const { return HasSquadDoctorPassenger(); }
  bool HasSquadDogTransported() const;
  // A transported person with the animation "bark" (a rescue dog), of any role.
  bool CarriesDog() const;
  bool HasEnclosedPerson() const;
  // The scene's first person named as the enclosed one (case folded).
  EPerson* GetEnclosedPerson() const;
  // In a game, the persons the map seats in the vehicle take their seats;
  // one missing, already seated elsewhere or without a free seat is left
  // out with a warning.
  void SeatMapPassengers();
  // Every occupant gets the action to leave (out of service).
  void OrderOccupantsOut();
  // Every occupant and the enclosed person die with the vehicle, with the
  // mission's counters.
  void KillOccupants();

  // ---- body, doors and wheels (evehicle_body.cpp)
  // By the door's action type, or by its name; the door nearest to the
  // initiator, else the first. False (logged) when none is found.
  bool PlayAnimOpenDoor(int actionType, float duration, EGenericObject* initiator);
  bool PlayAnimCloseDoor(int actionType, float duration, EGenericObject* initiator);
  bool PlayAnimOpenDoorNamed(const BLWString& name, float duration, EGenericObject* initiator);
  bool PlayAnimCloseDoorNamed(const BLWString& name, float duration, EGenericObject* initiator);
  // The named animation of the door models on every door entity.
  void PlayDoorsAnimation(const BLString& name);
  // Frees the door, wheel and superstructure entities and empties the maps.
  void ClearChildEntities();
  void CommitRotation();
  void OnStop();
  const EPrototypeDoor* FindPrototypeDoor(int32_t id) const;
  bool IsAnyDoorOpen() const;
  // The body model's box in the vehicle's own frame.
  VisBoundingBox_cl LocalBox() const;
  // The body's pitch while rocking, in degrees.
  float RockPitch() const;

  // ---- energy, damage, smoke and destruction (evehicle_energy.cpp)
  void Damage(float amount);
  void SetSmoking(bool smoking = true);
  void StartSmoke();
  void StopSmoke();
  void UpdateSmoke();
  // The wreck's look and jump without the game's consequences (clients).
  bool MakeWreck();
  // The wreck without explosion.
  void Destroy();
  void MakeOperational();
  void SetDestroyed(bool destroyed);
  // The jump's height factor at mJumpTime: 2.6 t - 4.905 t^2.
  float JumpHeightFactor() const;

  // ---- sirens, lights and overlays (evehicle_overlays.cpp)
  void PlaySiren();
  void UpdateSirenPosition();
  // A name from a save or a script stays inside "mod:" or "base:"; another
  // is refused (logged) and the type's siren is used.
  void SetSirenFile(const BLWString& file);
  void SetUnitNumber(int32_t number);
  // The badge and the energy bar over the vehicle, every frame.
  void DrawStatusOverlay();
  // Appends the visible door, wheel and superstructure entities and those of
  // the controller's objects.
  void CollectPartEntities(growarray<VisBaseEntity_cl*>& out) const;
  // The energy bar's fill fraction and its frame and fill colours.
  void StatusBarLook(float& fraction, uint8_t frame[3], uint8_t fill[3]) const;
  // The siren file the vehicle plays, empty for none.
  BLWString SirenFileToPlay() const;

  EFireObject* GetFireObject() const;
  void SetFireObject(EFireObject* fire);
  // In a game, on the host, a vehicle without its fire makes it. A vehicle
  // read from a map makes it once the whole map is in, so that its id is
  // none a later actor of the map holds.
  void MakeOwnFire();
  // Once the whole map is in: the own fire, and what the controller put off
  // while the map was read (the delivery car's driver).
  void FinishMapRead();

  // ---- trains (evehicle_train.cpp)
  // Couples the waggon at its present offset; it names this as its container.
  bool AddTrainWaggon(EVehicle* waggon);
  bool RemoveTrainWaggon(EVehicle* waggon);
  void UpdateTrain();
  // The path speed falls to 0 within 0.5 s, with the brake's sound.
  void TrainBrake();

  // False when the scene restores a saved game or a state twin.
  bool SideEffectsAllowed() const;

  // ---- what the bus, taxi and car controllers ask
  EStoppingPoint* GetCurrentStoppingPoint() const;
  void SetCurrentStoppingPoint(EStoppingPoint* stop);

  // ---- data, in declaration order
  struct Waggon {
    int32_t mId = -1;
    VisVector_cl mOffset;
  };
  ChildModelMap mDoors;
  ChildModelMap mWheels;
  ChildModelMap mSuperstructures;
  std::vector<int32_t> mPassengers;
  int32_t mMaxPassengers = 0;
  std::vector<int32_t> mTransports;
  int32_t mMaxTransports = 0;
  list<Waggon> mWaggons;
  int32_t mNumWaggons = 0;
  int32_t mTrainSound = -1;
  int32_t mFireObjectId = -1;  // the vehicle's own fire, a scene actor it asks the scene to delete
  float mEnergy = kStartEnergy;
  float mMaxEnergy = kStartEnergy;
  bool mRepairing = false;
  float mResistanceShot = 0.0f;
  bool mDestroyed = false;
  BLWString mEnclosedPerson;
  // The ids of the persons the map seats in the vehicle, written back as read.
  std::vector<int32_t> mMapPassengers;
  maptree<int32_t, EDoorMotion> mDoorMotions;
  bool mRocking = false;
  float mRockTime = 0.0f;
  BLWString mStandardPath;
  BLWString mSecondPath;
  VehicleRole* mRole = nullptr;  // owned, never null after construction
  bool mParking = false;
  bool mSmoking = false;
  ParticleEffect* mSmokeEffect = nullptr;
  ParticleEffect* mWreckEffect = nullptr;
  BLString mSmokeEffectName;
  BLString mWreckEffectName;
  float mJumpBaseZ = 0.0f;
  float mJumpTime = 0.0f;
  bool mJumping = false;
  int32_t mSiren = -1;
  float mPendingDamage = 0.0f;
  VisMatrix3x3_cl mRollPlusSide;
  VisMatrix3x3_cl mRollMinusSide;
  maptree<VisBaseEntity_cl*, int32_t> mWheelSides;
  // A door or wheel entity as the frame pass places it, with what the pass
  // reads of its record kept side by side: the doors first, then the wheels,
  // in the records' order. Read again from the records once either map
  // changed (not saved).
  struct FramePart {
    VisBaseEntity_cl* entity = nullptr;
    VisVector_cl offset;
    // A wheel's burn mask; 0 for a switched-off wheel, which the pass drops.
    int32_t burnMask = 0;
    bool minus = false;     // a wheel on the minus side
    bool front = false;     // a front wheel, which steers
    bool unturned = true;   // mounted with the identity
    bool emitter = false;   // a door placed with its effect
    ChildModel* record = nullptr;
  };
  std::vector<FramePart> mFrameParts;
  size_t mFrameDoorParts = 0;
  // The steering turn for the last steering angle placed (not saved).
  float mSteerAngle = 0.0f;
  VisMatrix3x3_cl mSteerTurn;
  bool mSteerTurnKnown = false;
  ScreenRect* mEnergyBarFill = nullptr;
  ScreenRect* mEnergyBarFrame = nullptr;
  bool mHitByFlightShot = false;
  bool mIncidentVehicle = false;
  float mBrakeLightTime = 0.0f;
  float mSmokeTime = 0.0f;
  float mSmokeLevelDuration = 1.5f;
  std::vector<float> mSmokeLayerBase;
  BLWString mSirenFile;
  int32_t mIncident = -1;
  // The unit number of the badge (the scene's voice number), -1 when none.
  int32_t mVoiceNumber = -1;
  ScreenIconQuad* mNumberIcons[2] = {nullptr, nullptr};
  ScreenIconQuad* mVoiceIcon = nullptr;
  ScreenRect* mBadgeFrame = nullptr;

  // The prototype's fields the vehicle reads again (voice and gender).
  int32_t mSound = -1;
  int32_t mGender = 0;
  BLWString mWreck;
  // Set when the vehicle's turn changed, cleared once the turn reached its
  // entity and its child entities (open doors then turn along).
  bool mRotationPending = false;
  // The bus, taxi or car controller's current stopping point (by id).
  int32_t mStoppingPointId = -1;
  // A boat transporter carries its boat.
  bool mBoatLoaded = false;
  // The train brakes (the brake's sound played once).
  bool mTrainBraking = false;
  // The vehicle was made as a state twin.
  bool mTwin = false;
  // Degrees the heading turned in the last step (left positive), and the
  // front wheels' steering angle the last frame drew (not saved: both follow
  // the motion).
  float mTurnRate = 0.0f;
  float mSteering = 0.0f;
  bool mSteeringBackward = false;
  float mLastHeading = 0.0f;
  bool mHeadingKnown = false;
  // The forward axis the last heading was taken from (not saved).
  float mLastForwardX = 0.0f, mLastForwardY = 0.0f;

 private:
  const PrototypeVehicle* VehiclePrototype() const;
  void DeleteDoorMotions();
  void DeleteFireObject();
  void CreateFireObject();
  void RemoveOccupantsFromScene();
  void RemoveChildEntities();
  void ReleaseOverlays();
  void ReleaseBadge();
  // The door, wheel, superstructure and auxiliary entities out of sight, the
  // energy bar hidden.
  void HideParts();
  // The effect numbers of the wheels and of the doors for a variant, by the
  // detail class.
  int WheelLook() const;
  int DoorLook(int variant) const;
  void HideBadge();
  void HideStatusBar();
  // The top centre of the bounding box on the screen (pixels) and the
  // mid-height point; false without an entity, a model or a camera.
  bool ComputeScreenAnchor(float& x, float& y, float& midX, float& midY, bool& midOnScreen) const;
  void StopTrainSound();
  void PlaceDoorsAndWheels(const VisVector_cl& position, const VisMatrix3x3_cl& rotation);
  // The doors, superstructures and wheels by their records (in the editor).
  void PlaceDoorsAndWheelsByRecords(const VisVector_cl& position, const VisMatrix3x3_cl& rotation);
  void ReadFrameParts();
  // The front wheels' steering turn for mSteering.
  const VisMatrix3x3_cl& SteerTurn();
  void RollWheels(const VisVector_cl& moved);
  void UpdateTurnRate();
 public:
  // The turn rate times 8, within -45 to 45 degrees.
  float SteeringAngle() const;
 private:
  const EPrototypeDoor* ChooseDoor(int actionType, const char16_t* name, EGenericObject* initiator) const;
  bool OpenOrCloseDoor(const EPrototypeDoor* door, float duration, bool open);
  void UpdateRocking();
  void UpdateJump();
  void UpdateDoorMotions();
  void ApplyWreckLook();
  void PlaceEffectOnTop(ParticleEffect* effect, float ahead);
  void LayDirtSpot();
  void LoseService();
  ParticleEffect* CreateNamedEffect(const BLString& name);
  void DestroyEffect(ParticleEffect*& effect);
  int StartAttachedSound(const char* file, bool looping);
  // False (logged) when the record is cut off or holds a count out of range.
  bool ReadVehicleNetUpdate(MemoryArchive& stream);
  bool ReadMapFields(BLFile* file, uint32_t version);
  bool ReadSaveChildren(Archive& archive, ChildModelMap& into, bool copy, const char* field);
  bool ReadSaveTail(Archive& archive);
  bool ReadEffectState(Archive& archive, ParticleEffect*& effect, const BLString& name, bool copy);
};
