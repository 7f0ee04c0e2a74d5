// EVehicle: construction, the common initialisation, the type controller's
// factory, parking, speed, the standard path, hiding and showing, the step
// and the object's life.
#include "units/evehicle.h"

#include "app/profilingrows.h"
#include "baselib/console/console.h"
#include "engine/scene/visbaseentity.h"
#include "units/eperson.h"
#include "units/vehiclerole.h"
#include "units/vehiclerolecannon.h"
#include "units/vehicleroledlk.h"
#include "units/vehicleroledrivercar.h"
#include "units/vehiclerolegtf.h"
#include "units/vehicletype.h"
#include "world/edoormotion.h"
#include "world/efireobject.h"
#include "world/escene.h"
#include "world/estoppingpoint.h"
#include "world/prototypevehicle.h"
#include "world/scenelink.h"
#include "world/terraintype.h"

namespace {

// The command statistics of the game's players.
constexpr int kStatTransportAlive = 2;
constexpr int kStatTransportDead = 3;
constexpr int kStatGangsterAlive = 6;
constexpr int kStatGangsterDead = 7;

}  // namespace

// The twin flag has to be set before InitVehicle, because making the fire and switching the lights
// both test it.
EVehicle::EVehicle(bool twin) : EGenericObject(ACTOR_VEHICLE), mTwin(twin) {
  mIsTwin = mIsTwin || twin;
  InitVehicle();
}

// The sound, gender and wreck settings are copied only when the prototype really is a vehicle.
EVehicle::EVehicle(Prototype* prototype, bool twin) : EGenericObject(ACTOR_VEHICLE, prototype), mTwin(twin) {
  mIsTwin = mIsTwin || twin;
  if (const PrototypeVehicle* vehicle = VehiclePrototype()) {
    mSound = vehicle->mSound;
    mGender = vehicle->mGender;
    mWreck = vehicle->mWreck;
  }
  InitVehicle();
  // The model got its look before the vehicle's own state was there.
  UpdateLighting();
}

EVehicle::~EVehicle() {
  // The role goes first and the pointer is cleared, so code called later in the destructor finds
  // no controller, and GetVehicleType gives 0.
  delete mRole;
  mRole = nullptr;
  DestroyEffect(mSmokeEffect);
  DestroyEffect(mWreckEffect);
  ReleaseOverlays();
  DeleteDoorMotions();
  // A twin leaves the fire, the train sound and the occupants alone, since removing them here
  // would take them from the scene.
  if (!mIsTwin) {
    DeleteFireObject();
    StopTrainSound();
    RemoveOccupantsFromScene();
  }
}

// The category is checked before the cast, so callers get null for a missing prototype and for one
// of another kind.
const PrototypeVehicle* EVehicle::VehiclePrototype() const {
  if (mPrototype == nullptr || mPrototype->mCategory != Prototype::kVehicles) return nullptr;
  return static_cast<const PrototypeVehicle*>(mPrototype);
}

// False while a saved game loads or a state copy is made; without a scene it is true.
bool EVehicle::SideEffectsAllowed() const {
  return gScene == nullptr || (!gScene->mLoadingSave && !gScene->mCreatingStateCopy[0]);
}

// Both constructors end up here. The steps depend on each other: seat limits come before the seat
// lists, and a plain controller before the one the prototype asks for.
void EVehicle::InitVehicle() {
  const SceneLink& link = GetSceneLink();
  const PrototypeVehicle* prototype = VehiclePrototype();
  mSirenFile = BLWString(u"");
  mSelectable = true;
  mSpeed = 15.0f;
  mIncident = -1;
  mVoiceNumber = -1;
  if (prototype != nullptr) {
    // The prototype fills in a limit only if it is still 0. A negative number becomes 0, and
    // anything above kMaxSeats is cut to it.
    if (mMaxPassengers == 0) mMaxPassengers = prototype->mNumPassengers > 0 ? prototype->mNumPassengers : 0;
    if (mMaxTransports == 0) mMaxTransports = prototype->mNumTransports > 0 ? prototype->mNumTransports : 0;
    if (mMaxPassengers > kMaxSeats) mMaxPassengers = kMaxSeats;
    if (mMaxTransports > kMaxSeats) mMaxTransports = kMaxSeats;
    mSmokeLevelDuration = prototype->mSmokeLevelDuration;
  }
  // One entry per seat, holding a person's id; 0 marks a free seat.
  mPassengers.assign(static_cast<size_t>(mMaxPassengers), 0);
  mTransports.assign(static_cast<size_t>(mMaxTransports), 0);
  mEnergy = kStartEnergy;
  mMaxEnergy = kStartEnergy;
  mResistanceShot = prototype != nullptr ? prototype->mResistanceShot : 0.0f;
  mDestroyed = false;
  // While a map is being read the fire is put off until FinishMapRead.
  if (gScene == nullptr || !gScene->mReadingMap) MakeOwnFire();
  mRocking = false;
  // Cleared first so that SetParking(true) sees a change and really turns the lights off; with the
  // flag already true it would return at once.
  mParking = false;
  SetParking(true);
  mNumberIcons[0] = mNumberIcons[1] = nullptr;
  mVoiceIcon = nullptr;
  mBadgeFrame = nullptr;
  delete mRole;
  // A controller of type 0 is in place before the prototype's type is applied, so mRole is set
  // even if that type has no factory.
  mRole = new VehicleRole(*this, 0);
  if (prototype != nullptr) SetVehicleRole(prototype->mTaskType);
  // Needed here as well, because SetVehicleRole returns before this step when the type is already
  // 0 or a save is loading.
  SetCommandable(!IsCivil());
  mCommandsChanged = false;
  mCommandStateChanged = false;
  mSmoking = false;
  mBurning = false;
  mJumping = false;
  mSiren = -1;
  mRollPlusSide.Identity();
  mRollMinusSide.Identity();
  mEnergyBarFill = nullptr;
  mEnergyBarFrame = nullptr;
  mBrakeLightTime = 0.0f;
  mSmokeTime = 0.0f;
  mPendingDamage = 0.0f;
  mRepairing = false;
  mHitByFlightShot = false;
  mIncidentVehicle = false;
  mWaitingPointCreation = true;
  mTrainSound = -1;
  if (link.HasGame() && prototype != nullptr && prototype->mTaskType != 0 && link.unitSpeed != nullptr) {
    const float speed = link.unitSpeed(prototype->mFileName);
    // The configured speed is divided by 9, so 90 becomes 10. A value of zero or less leaves the
    // 15 set above.
    if (speed > 0.0f) mSpeed = speed * 0.11111111f;
  }
}

// Can be called again without making a second fire, because an existing one is looked up first.
// Twins, restores, and games in mode 6, 10 or 11 get none here.
void EVehicle::MakeOwnFire() {
  const SceneLink& link = GetSceneLink();
  const bool client = link.HasGame() && (link.GameMode() == 6 || link.GameMode() == 10 || link.GameMode() == 11);
  if (link.HasGame() && SideEffectsAllowed() && !mIsTwin && !client && GetFireObject() == nullptr) CreateFireObject();
}

// Makes up for what had to wait while the map was read: the fire that InitVehicle held back, then
// the driver or the hose connectors still pending in the controller.
void EVehicle::FinishMapRead() {
  MakeOwnFire();
  if (mRole != nullptr && mRole->mType == VehicleRoleDriverCar::kType)
    static_cast<VehicleRoleDriverCar*>(mRole)->TakePendingDriver();
  if (mRole != nullptr && mRole->mType == VehicleRoleGTF::kType)
    static_cast<VehicleRoleGTF*>(mRole)->MakePendingConnectors();
}

// Registers the fire with the scene, links it to the vehicle and gives it material and place. A
// prototype without a material falls back to Standard.
void EVehicle::CreateFireObject() {
  if (gScene == nullptr) return;
  EFireObject* fire = gScene->CreateFireObject(true);
  if (fire == nullptr) return;
  SetFireObject(fire);
  const PrototypeVehicle* prototype = VehiclePrototype();
  fire->SetMaterial(prototype != nullptr && prototype->mMaterial.Length() > 0 ? prototype->mMaterial
                                                                              : BLString("Standard"));
  fire->SetPosition(mPosition, mRotation);
  // Stays zero until Update derives the radii from the vehicle's size.
  fire->SetInnerRadius(0.0f);
}

// The fire is kept by id, not by pointer, and looked up on each call; -1 means none.
EFireObject* EVehicle::GetFireObject() const {
  return mFireObjectId != -1 && gScene != nullptr ? gScene->GetFireObject(mFireObjectId) : nullptr;
}

// Links both sides: the vehicle keeps the id, the fire points back as owner and host. Null clears
// only the id, so DeleteFireObject clears the back pointers itself.
void EVehicle::SetFireObject(EFireObject* fire) {
  mFireObjectId = fire != nullptr ? fire->mID : -1;
  if (fire != nullptr) {
    fire->mOwner = this;
    fire->mHost = this;
  }
}

// The id and the back pointers are dropped before the scene removes the fire, so that the removal
// finds no link to this vehicle. Pointers that name another object are left as they are.
void EVehicle::DeleteFireObject() {
  EFireObject* fire = GetFireObject();
  mFireObjectId = -1;
  if (fire == nullptr || gScene == nullptr) return;
  if (fire->mHost == this) fire->mHost = nullptr;
  if (fire->mOwner == this) fire->mOwner = nullptr;
  gScene->RemoveActor(fire);
}

void EVehicle::DeleteDoorMotions() {
  mDoorMotions.Clear();
}

// ---------------------------------------------------------------- type and controller

int32_t EVehicle::GetVehicleType() const { return mRole != nullptr ? mRole->mType : 0; }

bool EVehicle::IsCivil() const { return vehicletype::IsCivil(GetVehicleType()); }

bool EVehicle::IsHelicopter() const { return vehicletype::IsHelicopter(GetVehicleType()); }

bool EVehicle::IsFlying() const { return mRole != nullptr && mRole->IsFlying(); }

// Does nothing when the type stays the same. ChangePrototype also comes through here, so a live
// vehicle can change its controller.
void EVehicle::SetVehicleRole(int32_t type) {
  if (mRole != nullptr && mRole->mType == type) return;
  const bool loadingSave = gScene != nullptr && gScene->mLoadingSave;
  if (!loadingSave) {
    // Type 0 and types 25 to 28 lose their blue lights and keep their parking state; any other
    // type gets the lights and stops parking. While a save loads, both are left alone.
    if (type == 0 || (type >= 25 && type <= 28)) {
      EnableBlueLights(false);
    } else {
      EnableBlueLights(true);
      SetParking(false);
    }
  }
  const VehicleTypeInfo* info = vehicletype::Find(type);
  if (info != nullptr && info->mMakeController != nullptr) {
    // The new controller is built while the old one still exists, and the old one is deleted after
    // that. Pointers to the old controller are invalid from then on.
    VehicleRole* role = info->mMakeController(*this, type);
    delete mRole;
    mRole = role;
    // Init is skipped outside a game, and also when both state copy flags are set.
    const bool twinRestore = gScene != nullptr && gScene->mCreatingStateCopy[0] && gScene->mCreatingStateCopy[1];
    if (GetSceneLink().HasGame() && !twinRestore) mRole->Init();
  } else if (mRole != nullptr) {
    // A type without a factory keeps the present controller and only relabels it.
    mRole->mType = type;
  }
  if (loadingSave) return;
  SetCommandable(!IsCivil());
  // A number is given only while mVoiceNumber is negative, so a later change of type keeps the one
  // already assigned.
  if (!IsCivil() && mVoiceNumber < 0 && !mIsTwin && gScene != nullptr && GetSceneLink().HasGame())
    gScene->AssignVoiceNumber(this);
}

// Lights are switched only on a real change. A twin records the flag and leaves the lights alone.
void EVehicle::SetParking(bool parking) {
  if (parking == mParking) return;
  mParking = parking;
  if (mIsTwin) return;
  if (parking) {
    SwitchLightObjects(false);
    EnableHeadLights(false);
  } else {
    RestoreLightStates();
    EnableHeadLights(true);
  }
}

float EVehicle::GetSpeed() {
  // Boats go faster with the map's water current and slower against it.
  float factor = 1.0f;
  if (gScene != nullptr && vehicletype::IsBoat(GetVehicleType())) {
    const VisVector_cl forward = mRotation.GetColumn(0);
    // The direction is turned round while backing up, so the current is measured along the way the
    // boat really travels.
    factor = gScene->GetCurrentFactor(mSteeringBackward ? -forward : forward);
  }
  // The controller's maximum speed wins over mSpeed, which counts directly only without a
  // controller.
  return (mRole != nullptr ? mRole->GetMaxSpeed() : mSpeed) * factor;
}

// Goes through this class's SetObjectPathNamed, so an intact vehicle also stops parking. Boats and
// ships keep their terrain; others change to the traffic terrain.
void EVehicle::ApplyStandardPath() {
  if (mStandardPath.Length() == 0) return;
  SetObjectPathNamed(mStandardPath.c_str(), true, mPathSpeed, false);
  const int terrain = GetTerrain();
  if (terrain != TERRAIN_BOAT && terrain != TERRAIN_SHIP) mTerrain = TERRAIN_TRAFFIC;
}

// The type comparison guards the cast; a vehicle without a controller reports type 0. The next two
// methods use the same guard.
bool EVehicle::IsConnectorFree() const {
  return GetVehicleType() == VehicleRoleGTF::kType && static_cast<const VehicleRoleGTF*>(mRole)->GetNumFreeConnectors() > 0;
}

int EVehicle::GetNumUsedConnectors() const {
  return GetVehicleType() == VehicleRoleGTF::kType ? static_cast<const VehicleRoleGTF*>(mRole)->GetNumUsedConnectors() : 0;
}

void EVehicle::RemoveConnectorHoses() {
  if (GetVehicleType() == VehicleRoleGTF::kType) static_cast<VehicleRoleGTF*>(mRole)->RemoveHoses();
}

// Only the DLK controller and types 8, 10 and 11, which are treated as cannon controllers, have
// this switch; for other types the call has no effect.
void EVehicle::EnableAutoTarget(bool on) {
  const int32_t type = GetVehicleType();
  if (type == VehicleRoleDLK::kType) static_cast<VehicleRoleDLK*>(mRole)->mAutoTarget = on;
  if (type == 8 || type == 10 || type == 11) static_cast<VehicleRoleCannon*>(mRole)->mAutoTarget = on;
}

// ---------------------------------------------------------------- hiding and showing

void EVehicle::Hide() {
  if (mHidden) return;
  EGenericObject::Hide();
  HideParts();
}

// Makes the doors, wheels and superstructures visible again, then the controller's auxiliary
// objects, whose entities are separate from the vehicle's own.
void EVehicle::Show() {
  if (!mHidden) return;
  EGenericObject::Show();
  for (auto* map : {&mDoors, &mWheels, &mSuperstructures})
    for (auto* n = map->First(); n != nullptr; n = map->Next(n))
      if (n->value.mEntity != nullptr) n->value.mEntity->SetVisibleBitmask(0xffffffffu);
  if (mRole != nullptr)
    for (auto* n = mRole->mAuxObjects.GetHead(); n != nullptr; n = n->next)
      if (n->value != nullptr && n->value->mEntity != nullptr) {
        n->value->mEntity->SetVisibleBitmask(0xffffffffu);
        n->value->mEntity->SetTraceAccuracy(7);
      }
}

// ---------------------------------------------------------------- the step

bool EVehicle::Update() {
  // The static makes the registration happen once, on the first update of any vehicle.
  static const int updateRow = RegisterProfilingRow("Vehicle update");
  (void)updateRow;
  if (EGenericObject::Update()) return true;
  UpdateTurnRate();
  UpdateTrain();
  EFireObject* fire = GetFireObject();
  // The fire's radii follow the vehicle's size; set again only when that
  // changed (each set refreshes the fire's bounds and ring).
  const float inner = 0.9f * mRadiusXY, outer = 3.2f * mRadiusXY;
  // A burning fire keeps its radii. Otherwise a vehicle radius of 200 gives 180 inside and 640
  // outside.
  if (fire != nullptr && !mIsTwin && !fire->mBurning && (fire->mInnerRadius != inner || fire->mOuterRadius != outer)) {
    fire->SetInnerRadius(inner);
    fire->SetOuterRadius(outer);
  }
  const SceneLink& link = GetSceneLink();
  // Runs down the time set by EnableBrakeLights and then turns the lights off through the base
  // class.
  if (link.HasGame() && mBrakeLightTime > 0.0f) {
    mBrakeLightTime -= link.StepLength();
    if (mBrakeLightTime <= 0.0f) {
      mBrakeLightTime = 0.0f;
      EGenericObject::EnableBrakeLights(false);
    }
  }
  UpdateSmoke();
  UpdateJump();
  UpdateRocking();
  UpdateDoorMotions();
  // A wreck still gets its smoke, jump, rocking and doors updated above, but no repair, controller
  // step or damage.
  if (mDestroyed) return false;
  if (mRepairing) mEnergy += 2.5f;
  if (!mHidden && mRole != nullptr) mRole->Update();
  if (mPendingDamage > 0.0f) {
    const float damage = mPendingDamage;
    // Cleared before Damage runs, so damage that is added during that call is kept for the next
    // step instead of being wiped.
    mPendingDamage = 0.0f;
    Damage(damage);
    // The mark outlives the Damage call and is dropped only if the vehicle still has energy.
    if (mEnergy > 0.0f) mHitByFlightShot = false;
  }
  UpdateSirenPosition();
  return false;
}

// Only follows what is replicated: the smoke is moved along instead of advanced, and the
// controller hears that its owner moved instead of getting a full Update. Timers, repair and
// damage are left out.
bool EVehicle::UpdateReplica() {
  if (EGenericObject::UpdateReplica()) return true;
  UpdateTurnRate();
  UpdateTrain();
  if (mSmokeEffect != nullptr) PlaceEffectOnTop(mSmokeEffect, 0.4f);
  if (mDestroyed) return false;
  if (!mHidden && mRole != nullptr) mRole->OnOwnerMoved();
  UpdateSirenPosition();
  return false;
}

// The base class moves along the path first, so the controller reacts to the new position.
void EVehicle::FollowObjectPath() {
  EGenericObject::FollowObjectPath();
  if (mRole != nullptr) mRole->OnFollowObjectPath();
}

// Switching on starts a countdown of 1.0, which Update reduces by the step length; switching off
// ends it.
void EVehicle::EnableBrakeLights(bool on) {
  EGenericObject::EnableBrakeLights(on);
  mBrakeLightTime = on ? 1.0f : 0.0f;
}

// ---------------------------------------------------------------- paths and prototype

int EVehicle::SetObjectPathNamed(const char16_t* name, bool forward, float speed, bool prepared) {
  // A null or empty name means taking the path away. That is allowed even for a wreck and leaves
  // the parking state alone, while a real path is refused for a wreck and ends parking.
  const bool clearing = name == nullptr || name[0] == 0;
  if (mDestroyed && !clearing) return 0;
  const int result = EGenericObject::SetObjectPathNamed(name, forward, speed, prepared);
  if (!clearing) SetParking(false);
  return result;
}

int EVehicle::SetObjectPathByName(const char* name, bool forward, float speed, bool prepared) {
  const bool clearing = name == nullptr || name[0] == 0;
  if (mDestroyed && !clearing) return 0;
  const int result = EGenericObject::SetObjectPathByName(name, forward, speed, prepared);
  if (!clearing) SetParking(false);
  return result;
}

// Here a null path is the clearing call; otherwise the rules of the two named versions hold.
int EVehicle::SetObjectPath(EPath* path, bool forward, float speed, bool prepared) {
  if (mDestroyed && path != nullptr) return 0;
  const int result = EGenericObject::SetObjectPath(path, forward, speed, prepared);
  if (path != nullptr) SetParking(false);
  return result;
}

void EVehicle::ChangePrototype(const BLWString& fileName) {
  EGenericObject::ChangePrototype(fileName);
  // Motions still running for the old model's doors are dropped before the new type is applied.
  DeleteDoorMotions();
  const PrototypeVehicle* prototype = VehiclePrototype();
  if (prototype != nullptr) SetVehicleRole(prototype->mTaskType);
  SetCommandable(!IsCivil());
  const SceneLink& link = GetSceneLink();
  if (link.HasGame() && prototype != nullptr && prototype->mTaskType != 0 && link.unitSpeed != nullptr) {
    const float speed = link.unitSpeed(prototype->mFileName);
    // The same division by 9 as in InitVehicle, but a value of zero or less keeps the speed the
    // vehicle had before.
    if (speed > 0.0f) mSpeed = speed * 0.11111111f;
  }
}

// ---------------------------------------------------------------- leaving the world

void EVehicle::Remove() {
  // Takes the occupants out of the world before the vehicle itself. Transported persons are also
  // entered in the mission counters and command statistics, which passengers are not.
  EScene* scene = gScene;
  const SceneLink& link = GetSceneLink();
  if (scene != nullptr) {
    for (int32_t& id : mPassengers) {
      EPerson* person = id != 0 ? scene->GetPerson(id) : nullptr;
      // The seat is emptied before the person is removed, so the vehicle no longer lists someone
      // who is just leaving the world.
      id = 0;
      if (person == nullptr) continue;
      person->Remove();
      scene->RemoveActor(person);
    }
    const int type = GetVehicleType();
    // The share of life below which a transported person counts as lost. The value -1 for all
    // other types turns the test off.
    const float threshold = (type == 20 || type == 24) ? 0.3f : ((type == 22 || type == 102) ? 0.15f : -1.0f);
    for (int32_t& id : mTransports) {
      EPerson* person = id != 0 ? scene->GetPerson(id) : nullptr;
      id = 0;
      if (person == nullptr) continue;
      bool dead = person->mState == EPerson::PERSONSTATE_DEAD;
      // With a life of 20 out of 100 the share is 0.2: dead in a type 20 vehicle, where the limit
      // is 0.3, but alive in type 22, where it is 0.15. The test needs a mission and a person who
      // is no longer in the normal state.
      if (link.HasGame() && link.hasMission != nullptr && link.hasMission() && threshold > 0.0f &&
          person->mState > EPerson::PERSONSTATE_NORMAL && person->mLife > 0.0f && person->mMaxLife > 0.0f &&
          person->mLife / person->mMaxLife < threshold) {
        dead = true;
        switch (person->GetRole()) {
          case ROLE_CIVILIAN:
          // Someone drowning is counted with the civilians.
          case ROLE_DROWNING: link.MissionCounter("Civil deaths", 1); break;
          case ROLE_SQUAD: link.MissionCounter("Squad deaths", 1); break;
          case ROLE_GANGSTER: link.MissionCounter("Gangster deaths", 1); break;
          case ROLE_ANIMAL: link.MissionCounter("Animal deaths", 1); break;
          default: break;
        }
      }
      if (link.IsServer() && type != 28 && link.addCommandStatistic != nullptr) {
        const bool gangster = person->GetRole() == ROLE_GANGSTER;
        // Stays -1 for an unhurt person who is not a gangster, and then nothing is counted. An
        // unhurt gangster does count, as alive.
        int statistic = -1;
        if (dead)
          statistic = gangster ? kStatGangsterDead : kStatTransportDead;
        else if (person->mState > EPerson::PERSONSTATE_NORMAL)
          statistic = gangster ? kStatGangsterAlive : kStatTransportAlive;
        else if (gangster)
          statistic = kStatGangsterAlive;
        if (statistic >= 0) link.addCommandStatistic(mPlayer, statistic);
      }
      person->Remove();
      scene->RemoveActor(person);
    }
  }
  EGenericObject::Remove();
}

// Used by the destructor, and counts no statistics. After Remove the seats already hold 0, so a
// second pass over them finds nobody.
void EVehicle::RemoveOccupantsFromScene() {
  EScene* scene = gScene;
  if (scene == nullptr) return;
  // The enclosed person is looked up before the name and the flag are cleared.
  if (EPerson* enclosed = GetEnclosedPerson()) scene->RemoveActor(enclosed);
  mEnclosedPerson = BLWString(u"");
  mFlags &= ~OF_PERSON_ENCLOSED;
  for (auto* slots : {&mPassengers, &mTransports})
    for (int32_t& id : *slots) {
      EPerson* person = id != 0 ? scene->GetPerson(id) : nullptr;
      id = 0;
      if (person != nullptr) scene->RemoveActor(person);
    }
}

// ---------------------------------------------------------------- stopping points

EStoppingPoint* EVehicle::GetCurrentStoppingPoint() const {
  // Kept by id like the fire, with -1 for none, and looked up in the scene on each call.
  return gScene != nullptr && mStoppingPointId != -1 ? gScene->GetStoppingPoint(mStoppingPointId) : nullptr;
}

void EVehicle::SetCurrentStoppingPoint(EStoppingPoint* stop) { mStoppingPointId = stop != nullptr ? stop->mID : -1; }
