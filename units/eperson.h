#pragma once
// EPerson: every human and animal of the world. Beside the generic object it
// carries its condition (health and life through the states normal, injured,
// comatose and dead, the injury's reason, contamination, resistances), its
// role object, the equipment and the object in its right hand, its body fire,
// the house or vehicle it is in, the energies it received in the current fire
// cycle with the evasion they start, its screen indicators, and the timers
// and flags of the condition code, the roles and the actions. The aspects
// live in eperson_*.cpp.
#include <cstdint>
#include <memory>

#include "baselib/containers/array.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "units/personroleinfo.h"
#include "units/receivedenergy.h"
#include "world/egenericobject.h"

class EFireHose;
class EFireObject;
class EOpenHouse;
class EVehicle;
class ScreenIconQuad;
class ScreenRect;
class VisModelInterface_cl;

// The injury reasons, as the scripts see them.
enum InjuryReason : int32_t {
  INJUREREASON_UNKNOWN = 0,
  INJUREREASON_FIRE = 1,
  INJUREREASON_SHOT = 2,
  INJUREREASON_ENERGY = 3,
  INJUREREASON_DROWN = 4,
  INJUREREASON_CONTAM_ATOM = 5,
  INJUREREASON_CONTAM_CHEM = 6,
  INJUREREASON_CONTAM_BIO = 7,
};

// The contamination kinds, as the scripts see them.
enum ContaminationType : int32_t {
  CONTAMINATION_ATOMIC = 0,
  CONTAMINATION_CHEMICAL = 1,
  CONTAMINATION_BIOLOGICAL = 2,
};

// The equipment values, as the scripts see them: one bit each.
enum EquipmentType : int32_t {
  EQUIP_NONE = 0,
  EQUIP_FIRE_EXTINGUISHER = 1,
  EQUIP_SHEARS = 2,
  EQUIP_CHAINSAW = 4,
  EQUIP_JUMPPAD = 8,
  EQUIP_ROADBLOCK = 16,
  EQUIP_FLASHGRENADE = 32,
  EQUIP_PISTOL = 64,
  EQUIP_RIFLE = 128,
  EQUIP_FIREHOSE = 256,
  EQUIP_FIREAXE = 512,
  EQUIP_KOVRAK_CASE = 1024,
  EQUIP_STARTERFLAG = 2048,
  EQUIP_REDIRECTSIGN = 4096,
  EQUIP_THW_CASE = 8192,
  EQUIP_MEGAPHONE = 16384,
  EQUIP_JACKHAMMER = 32768,
  EQUIP_BOTTLE = 65536,
  EQUIP_LAPTOP = 131072,
  EQUIP_DEALERCASE = 262144,
  EQUIP_TVCAMERA = 524288,
  EQUIP_DUMMYRIFLE = 1048576,
};

class EPerson : public EGenericObject {
 public:
  // The person states, as the scripts see them.
  enum PersonState : int32_t {
    PERSONSTATE_NORMAL = 0,
    PERSONSTATE_INJURED = 1,
    PERSONSTATE_COMATOSE = 2,
    PERSONSTATE_DEAD = 3,
  };
  // Kept for the callers that name the values through the class.
  static constexpr int32_t EQUIP_FIRE_EXTINGUISHER = ::EQUIP_FIRE_EXTINGUISHER;
  static constexpr int32_t EQUIP_JUMPPAD = ::EQUIP_JUMPPAD;
  static constexpr int32_t EQUIP_FIREHOSE = ::EQUIP_FIREHOSE;

  // The map block's version, and the newest role block the reader knows.
  static constexpr int32_t kMapVersion = 268;
  // Bounds of what a block, save or record may hold.
  static constexpr int32_t kMaxReceivedEnergies = 4096;
  static constexpr int32_t kMaxMapTableEntries = 64;
  // A right-hand model name: relative, at most this long.
  static constexpr int kMaxRightHandName = 255;
  // Where the models of equipment and right-hand objects are.
  static constexpr const char* kEquipmentFolder = "mod:/Models/Objects/Equipment/";
  static constexpr const char* kObjectFolder = "mod:/Models/Objects/";
  // The stretcher a split stretcher team leaves.
  static constexpr const char16_t* kStretcherPrototype = u"mod:Prototypes/Objects/Equipment/stretcher.z4p";
  // The distance within which contamination spreads.
  static constexpr float kContaminationDistance = 125.0f;

  // A person for a map load (no prototype): voice "noGender", a civilian.
  EPerson();
  // A person of the prototype; preview builds one for a model preview that
  // never enters the world.
  explicit EPerson(Prototype* prototype, bool preview = false);
  ~EPerson() override;

  // ---- the generic object's slots the person overrides
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  void PostLoad() override;
  bool WriteToMap(BLFile* file) override;
  bool ReadFromMap(BLFile* file) override;
  void Hide() override;
  int WriteNetUpdate(MemoryArchive* stream, int mode) override;
  void ReadNetUpdate(MemoryArchive* stream) override;
  void FollowObjectPath() override;
  bool LoadModel(const char* file) override;
  void UpdateChildTransforms() override;
  void InitChildren() override;
  void StartIdleAnimation() override;
  bool IsMovable() override;
  void SetInsideWater(bool inside) override;
  void GetPositionOffset(VisVector_cl& out) override;
  void RemoveEntity() override;
  void CustomPlacement(VisVector_cl& position, VisMatrix3x3_cl& rotation) override;
  bool Update() override;
  bool UpdateReplica() override;
  bool EnablePhysicsSimulation(bool keepVelocity, bool clearActions) override;
  void SetAnimation(const BLString& name, bool restart, bool applyNow, bool waitUntilFinished) override;
  void UpdateChildEntities(const VisVector_cl& movement) override;
  void ReceiveEnergy(int type, float amount, EActor* source) override;
  void Remove() override;
  void OnMoveStart() override;
  void OnMoveStop() override;
  void UpdateObjectPath(bool force) override;
  void ApplyExplosion(ForceField* source) override;
  void ChangePrototype(const BLWString& fileName) override;
  void DrawOverlay() override;
  float GetSpeed() override;
  // ---- the person's own slots
  // The end of a fire cycle: the summed fire hurts, the evasion goes on or ends.
  virtual void ReactToHits();
  virtual void ReattachHandObjects() { AttachEquipment(); }

  // ---- construction (eperson.cpp)
  void InitDefaults();
  // The console command "cheat_run".
  static void InstallCommands();
  // Nothing unless the prototype is a person prototype.
  void ApplyPrototype(Prototype* prototype);
  // The body fire's material from the prototype, and the fire resistance from it.
  void ApplyFireMaterial();

  // ---- condition
  int GetState() const { return mState; }
  bool IsInjured() const { return mState == PERSONSTATE_INJURED; }
  bool IsComatose() const { return mState == PERSONSTATE_COMATOSE; }
  bool IsDead() const { return mState == PERSONSTATE_DEAD; }
  // True while more healing is of use.
  bool Heal(float amount);
  void Revive();
  void SetHealing(bool on);
  // The life as a fraction: life / max life, below 0 counted over the last 30.
  float GetLifeFraction() const;
  // Any kind of contamination.
  bool IsContaminated() const { return mContamination[0] || mContamination[1] || mContamination[2]; }
  bool IsContaminatedWith(int kind) const { return kind >= 0 && kind <= 2 && mContamination[kind]; }
  void SetAimTarget(EGenericObject* object) { mAimTargetID = object != nullptr ? object->mID : -1; }
  void SetUpgradeLevel(int level) { mUpgradeLevel = level; }
  bool CanBeAsked() const { return mCanBeAsked; }
  void SetRepairedVehicleID(int id) { mRepairedVehicleID = id; }
  void ClearRepairedVehicleID() { mRepairedVehicleID = -1; }
  bool HasRepairedVehicle() const { return mRepairedVehicleID >= 0; }
  int GetRepairedVehicleID() const { return mRepairedVehicleID; }
  void SetTreatedPersonID(int id) { mTreatedPersonID = id; }
  void ClearTreatedPersonID() { mTreatedPersonID = -1; }
  bool HasTreatedPerson() const { return mTreatedPersonID >= 0; }
  int GetTreatedPersonID() const { return mTreatedPersonID; }
  void PushIgnoreEnergy() { ++mIgnoreEnergy; }
  void PopIgnoreEnergy() {
    if (mIgnoreEnergy > 0) --mIgnoreEnergy;
  }
  void RaiseJumpCounter() { ++mJumpCounter; }
  void LowerJumpCounter() {
    if (mJumpCounter > 0) --mJumpCounter;
  }
  // The message group's answers: whether there is one, and one drawn.
  void UpdateAskable();
  BLWString GetRandomMessage() const;
  // A civilian or an animal that may step aside for another unit.
  bool CanEvade() const;
  // After OF_BLOCKED was cleared: the person is placed on the ground again
  // and takes its trace box anew.
  void RefreshBlocked();
  // The trace boxes of a lying and of a standing or walking person.
  void SetLyingTraceBox(bool force);
  void UpdateTraceBox();

  // ---- roles (eperson_roles.cpp)
  PersonRoleInfo* GetRoleInfo() const { return mRole.get(); }
  // The role number.
  // The role's number, kept beside the role so that scans over many persons
  // need not reach each role.
  int GetRole() const { return mRoleType; }
  bool IsSquadMember() const { return GetRole() == ROLE_SQUAD; }
  bool IsAnimal() const { return GetRole() == ROLE_ANIMAL; }
  bool IsGangster() const { return GetRole() == ROLE_GANGSTER; }
  bool IsRescueDog() const { return mRole != nullptr && mRole->IsRescueDog(); }
  bool IsDoctor() const { return mRole != nullptr && mRole->IsDoctor(); }
  bool IsParamedicTeam() const { return mRole != nullptr && mRole->IsParamedicTeam(); }
  bool IsZombie() const { return mRole != nullptr && mRole->IsZombie(); }
  bool IsFleeing() const { return mRole != nullptr && mRole->mFleeing; }
  // An animal of the behaviours 7 to 9.
  bool IsBird() const;
  int GetBehaviour() const { return mRole != nullptr ? mRole->GetBehaviour() : 0; }
  // Replaces the role (nothing for 0, the current number or above 5).
  void SetRole(int role, bool fromMap);
  // The behaviour of the current role, checked against its range.
  bool SetBehaviour(int behaviour);
  // A squad member in state normal that is not arrested, in a vehicle,
  // carried or a rigid body.
  bool MayBeCommandable() const;
  // A civilian or animal in state normal, free and not a rigid body; a
  // hostage is none.
  bool IsIdleCivilian() const;

  // ---- serialisation (eperson_blocks.cpp)
  // The "injured" sibling of the stretcher team's prototype, or empty.
  BLWString InjuredPrototypeName() const;
  // The "_single" sibling of the stretcher team's prototype, or empty.
  BLWString SinglePrototypeName() const;

  // ---- update (eperson_update.cpp)
  void UpdateCollapse();

  // ---- injuries and death (eperson_injuries.cpp)
  // The one way damage reaches a person.
  void Hurt(int reason, float amount, int attackerId);
  void Injure(int reason, bool keepAnimation, int attackerId);
  void Kill(int reason, EPerson* killer);
  void SetBloodPuddle(bool on);
  void UpdateComatose();
  void UpdateInjured(int voice);
  void UpdateCarriedVoice(int voice);
  void UpdateRagdollRest();
  void SetComatoseAnimation();
  void DropEverything();
  bool SplitParamedicTeam(EPerson** second);
  // A voice sample of the reason at the person's position; the handle or 0.
  int PlayReasonSample(const char* reason, int voice);
  // The prototype's "Voice" number, -1 without a person prototype.
  int GetVoiceNumber() const;
  // Lays a blood spot of the sizes under the person.
  void LayBloodSpot(float size, float stayTime);
  // Injured by a reason that bleeds (fire, shot, energy).
  bool IsBleeding() const;

  // ---- contamination (eperson_contamination.cpp)
  void Contaminate(int kind);
  void Decontaminate(int kind);
  void ExposeContamination(int kind);
  void UpdateContamination(int voice);
  void UpdateDeadContamination();

  // ---- equipment and hand objects (eperson_equipment.cpp)
  void SetEquipment(int value);
  void RemoveEquipment();
  void HideEquipment();
  void UpdateEquipmentEffects();
  void PlaceObjectInRightHand(const BLWString& name);
  void RemoveObjectInRightHand();
  void AttachEquipment();
  void AttachRightHandObject();
  void GetRightHandPoint(VisVector_cl& out);
  void GetLeftHandPoint(VisVector_cl& out);
  // The model file of an equipment value; empty for a value without one.
  BLString EquipmentModel(int value) const;
  // The accepted form of a right-hand model name from outside, or empty
  // (logged) for one that could leave the objects' folder.
  static BLWString SafeRightHandName(const BLWString& name);
  // The grip point of a hand bone (10 along its first axis) and the bone's
  // rotation; false (the position) without a model or the bone.
  bool GetGripPoint(const char* bone, VisVector_cl& out, VisMatrix3x3_cl* rotation);
  // A new entity of the model for the hands, lit like the person; null
  // without the engine or the model.
  VisBaseEntity_cl* CreateHandEntity(const BLString& file);
  static void RemoveHandEntity(VisBaseEntity_cl*& entity);
  // The hose the person holds, null for none.
  EFireHose* GetFireHose() const { return mFireHose; }

  // ---- animations (eperson_animation.cpp)
  void UpdateIdleAnimation();
  void UpdateMoveAnimation(bool walkOnly);
  void UpdateInjuredAnimation();
  bool IsRunning() const;
  EPerson* GetGangsterHostage() const;
  bool IsDrowning() const;
  void UpdateWaterSplash();

  // ---- arrest, flight, houses and paths (eperson_arrest.cpp)
  void SetArrested(bool arrested, EPerson* arrester);
  void ReleaseLinkedPerson();
  void SetFleeing(bool flee, bool clearActions, bool followPath);
  bool StartFleeing();
  void StartPathAfterLoad();
  // The house's id, or -1 without one; 0 when it is the house already.
  int SetEnteredHouse(EOpenHouse* house);
  EOpenHouse* GetEnteredHouse() const;
  EOpenHouse* UpdateEnteredHouse();
  void EnterHouseAfterMapLoad();
  void ShowGangsterSymbol(bool show);
  EVehicle* GetEnteredCar() const;
  int GetEnteredCarID() const { return mEnteredCarID; }
  void SetEnteredCar(EVehicle* vehicle);

  // ---- received energy and evasion (eperson_energy.cpp)
  int GetReceivedEnergyCount() const { return mReceivedEnergies.GetCount(); }
  bool HasReceivedEnergyOfKind(int kind) const;
  void GetReceivedEnergy(int index, ReceivedEnergy& out) const;
  void ClearReceivedEnergies() { mReceivedEnergies.SetCount(0); }
  bool IsHostage() const;
  void ReportSquadHit(EPerson* shooter);
  bool IsResorting() const { return mResorting != 0; }

  // ---- screen overlay (eperson_overlay.cpp)
  void UpdateScreenOverlay();
  void PlaceGangsterIcon();
  // The anchor over the person in screen pixels; false behind the camera.
  bool ComputeScreenAnchor(float& x, float& y);

  // ---- idle gestures, automatic treatment and repair (eperson_initiative.cpp)
  void UpdateIdleInitiative();
  EPerson* FindInjuredToTreat(bool skipTreated);
  EVehicle* FindVehicleToRepair();
  float GetFireHeatAt(const VisVector_cl& position) const;

  // ---- the body fire
  EFireObject* GetFireObject() const;
  void SetFireObject(EFireObject* fire);

  // ---- data, in the order of the person's table
  int32_t mState = PERSONSTATE_NORMAL;
  float mHealth = 1000.0f;
  float mMaxHealth = 1000.0f;
  float mResortHealthThreshold = 700.0f;
  float mLife = 1000.0f;
  float mMaxLife = 1000.0f;
  int32_t mInjuryReason = INJUREREASON_UNKNOWN;
  bool mContamination[3] = {false, false, false};
  float mResistance[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  float mInjuredLifeDrain = 2.0f;
  float mContaminationDamage = 2.0f;
  float mMedicalLifeGain = 10.0f;
  bool mBloodPuddle = false;
  std::unique_ptr<PersonRoleInfo> mRole;
  int32_t mRoleType = ROLE_UNKNOWN;  // mRole's type, ROLE_UNKNOWN without one
  int32_t mFireObjectID = -1;  // the body fire, a scene actor
  bool mUseDefaultMessageGroup = true;
  BLString mMessageGroup;
  int32_t mEquipment = EQUIP_NONE;
  VisBaseEntity_cl* mEquipmentEntity = nullptr;
  VisBaseEntity_cl* mRightHandEntity = nullptr;
  BLWString mRightHandModel;
  // The hand bones' indices in the model they were looked up in.
  struct HandBones {
    const VisModelInterface_cl* model = nullptr;
    unsigned int geometry = 0;
    int left = -1, right = -1;
  } mHandBones;
  enum Hand { kLeftHand, kRightHand };
  bool GetHandGripPoint(Hand hand, VisVector_cl& out, VisMatrix3x3_cl* rotation);
  ScreenIconQuad* mContaminationIcon = nullptr;  // owned
  ScreenIconQuad* mGangsterIcon = nullptr;       // owned
  BLWString mStandardPath;
  BLWString mEscapePath;
  bool mArrested = false;
  bool mHealing = false;
  bool mBeingHealed = false;
  bool mTreated = false;
  float mVoiceTimer = 0.0f;
  float mVoiceInterval = 5.0f;
  float mGapeTimer = 0.0f;
  float mGapeTimer2 = 0.0f;
  int32_t mEnteredCarID = -1;
  int32_t mEnteredHouseID = -1;
  bool mRagdollBloodPlaced = false;
  bool mCollapsing = false;
  int32_t mAimTargetID = -1;
  BLString mVoice;
  bool mFoundByDog = false;
  VisVector_cl mResortDirection{0.0f, 0.0f, 0.0f};
  float mResortStrength = 0.0f;
  growarray<ReceivedEnergy> mReceivedEnergies;
  int32_t mResorting = 0;
  bool mNeverResort = false;
  bool mBlinded = false;
  float mBlindedUntil = 0.0f;
  ScreenRect* mLifeBar = nullptr;       // owned
  ScreenRect* mLifeBarFrame = nullptr;  // owned
  int32_t mArrestedByID = -1;
  bool mClassified = false;
  ParticleEffect* mParticleEffect = nullptr;  // owned through the particle manager
  int32_t mJumpCounter = 0;
  bool mCommandLocked = false;
  int32_t mIgnoreEnergy = 0;
  bool mIdleAnimation = false;
  bool mBehaviourDisabled = false;
  int32_t mUpgradeLevel = 0;
  int32_t mFirstAttackerID = -1;
  bool mDisableGangsterSymbol = false;
  int32_t mRepairedVehicleID = -1;
  int32_t mTreatedPersonID = -1;
  float mAutoHealDistance = 1000.0f;
  bool mLyingTraceBox = false;
  bool mCanBeAsked = false;
  // Never let out of a fire boat (the place a floating load takes on board).
  bool mNoUnload = false;
  // Hangs on a helicopter's lift arm.
  bool mOnRope = false;
  // The side of the next footprint.
  bool mFootstepSide = false;
  // Set while the game keeps its model box (trace boxes are left alone).
  bool mKeepTraceBox = false;
  // The step of the last screen-overlay update.
  int32_t mOverlayStep = -1;

  // The three "injured" samples that may play at once in the whole game.
  static int sInjuredSamples[3];

 private:
  // Keeps mRoleType and the grid's count of the civilians in step with the role.
  void SetRoleType(int type);
  bool ReadMapBody(BLFile* file, int32_t version, int32_t& equipment);
  bool ReadSaveBody(Archive& archive, int32_t& equipment);
  bool WriteTraceBox(Archive& archive) const;
  bool ReadTraceBox(Archive& archive, bool copy);
  // The injury and death counters of the role.
  void RaiseCounters(bool death);
  // The free-play area test: true when the person stands outside the map's area.
  bool IsOutsideArea() const;
  // The person's rotation as the 3x3 matrix, its facing the first column.
  VisVector_cl Facing() const { return mRotation.GetColumn(0); }
  void ReleaseIcons();
};

// The running mission's counter of the name; 0 without the counter or a mission.
int GetMissionCounter(const char* name);
