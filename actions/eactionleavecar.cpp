/*
 * Takes a person out of a standing vehicle in three timed phases, with Update adding the step
 * length to one shared clock before it acts. The door is opened, GetOut places the person once the
 * opening time has run, and the action finishes when the closing time has run as well. The vehicle
 * is held as an id and looked up again in each step, so one that is gone, destroyed or moving
 * aborts the action. LeavesByTheRear is asked for the door and again for the exit point, and both
 * answers get the same overrides by vehicle type.
 */
#include "actions/eactionleavecar.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "baselib/strings/blwstring.h"
#include "net/esoundplayer.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

constexpr int32_t kLeaveDekonP = 5;
constexpr int32_t kLeavePoliceSW = 14;
constexpr int32_t kLeaveAmbulanceITW = 20;
constexpr int32_t kLeaveAmbulanceRHC = 22;
constexpr int32_t kLeaveAmbulanceRHF = 23;
constexpr int32_t kLeaveTHWBH = 102;
constexpr int32_t kLeavePoliceGTW = 300;
constexpr int32_t kLeaveDoorPerson = 2;
constexpr int32_t kLeaveDoorSpecial = 3;
constexpr float kLeaveDoorClose = 0.3f;

// The result is both the length of the opening animation and the wait in phase 1, so the two
// cannot drift apart. Type 14 takes 1.5 seconds, types 20 and 102 take 1.1, and the rest take 0.6.
float LeaveDoorOpenTime(int32_t type) {
  if (type == kLeaveAmbulanceITW || type == kLeaveTHWBH) return 1.1f;
  if (type == kLeavePoliceSW) return 1.5f;
  return 0.6f;
}

void LeavePlayAt(const EVehicle& vehicle, const char16_t* file) {
  if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
    sounds->PlaySample3D(BLWString(file), vehicle.mPosition.x, vehicle.mPosition.y, vehicle.mPosition.z, false);
}

bool LeaveIsDog(const EPerson& person) { return person.HasAnimation(BLString("bark")); }

}  // namespace

unsigned char EActionLeaveCar::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionLeaveCar::Init(EGenericObject* owner, EGenericObject* vehicle) {
  if (!SetOwner(owner) || vehicle == nullptr || owner->mType != ACTOR_PERSON) return false;
  mTargetId = vehicle->mID;
  mState = 0;
  mElapsed = 0.0f;
  mDoorType = kLeaveDoorPerson;
  return true;
}

// The answer depends on who is still aboard, so it has to be asked before anyone is taken off the
// vehicle's lists.
bool EActionLeaveCar::LeavesByTheRear(EPerson& person, EVehicle& vehicle) const {
  const int32_t type = vehicle.GetVehicleType();
  const bool medic = person.IsParamedicTeam() || (person.HasCommand("Heal") && vehicle.GetNumTransported() > 0);
  // Type 22 switches off the medic rule alone; the dog test below still applies to it.
  if (medic && type != kLeaveAmbulanceRHC) return true;
  if (LeaveIsDog(person)) return true;
  // An index of -1 means the person does not sit among the passengers. In type 5 such a person
  // takes the rear, while a seated one does not.
  return type == kLeaveDekonP && vehicle.GetPassengerIndex(&person) == -1;
}

int EActionLeaveCar::Update() {
  EVehicle* vehicle = gScene != nullptr ? gScene->GetVehicle(mTargetId) : nullptr;
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON || vehicle == nullptr || vehicle->mMoving ||
      vehicle->mDestroyed)
    return kAbort;
  auto* person = static_cast<EPerson*>(mOwner);
  const int32_t type = vehicle->GetVehicleType();
  const float openTime = LeaveDoorOpenTime(type);
  mElapsed += GetSceneLink().StepLength();
  switch (mState) {
    case 0:
      // The general rule comes first and the types override it, so the order matters. A stretcher
      // team in type 20 gets door 3 here and is set back to 2 by the next line; in type 102 door 3
      // is used whoever leaves.
      if (LeavesByTheRear(*person, *vehicle)) mDoorType = kLeaveDoorSpecial;
      if (type == kLeaveAmbulanceITW) mDoorType = kLeaveDoorPerson;
      if (type == kLeaveTHWBH) mDoorType = kLeaveDoorSpecial;
      if (type == kLeaveAmbulanceITW || type == kLeavePoliceGTW)
        LeavePlayAt(*vehicle, u"mod:Audio/FX/vehicles/HydraulicCarClose.wav");
      vehicle->PlayAnimOpenDoor(mDoorType, openTime, nullptr);
      // The clock restarts here so that phase 1 measures from the start of the opening.
      mElapsed = 0.0f;
      mState = 1;
      return kRunning;
    case 1:
      // With steps of 0.25 seconds and an opening time of 0.6, the clock reads 0.25, 0.5 and 0.75,
      // so the person gets out in the third step after the opening.
      if (mElapsed < openTime) return kRunning;
      return GetOut(*person, *vehicle);
    case 2:
      if (!(mElapsed > kLeaveDoorClose)) return kRunning;
      if (type != kLeaveAmbulanceITW && type != kLeavePoliceGTW)
        LeavePlayAt(*vehicle, u"mod:Audio/FX/Vehicles/CarDoorClose.wav");
      // This applies only while something is still transported in a type 23 vehicle. The three
      // actions are appended in the order they must run: walk to the rear door, turn to the
      // vehicle, fetch the dog.
      if (type == kLeaveAmbulanceRHF && person->HasCommand("SendDog") && vehicle->GetNumTransported() > 0) {
        // The dog leader goes round to the rear door for his dog.
        person->SetCommandable(false);
        vehicle->SetCommandable(false);
        const VisVector_cl rear = vehicle->GetTargetPoint(person, TARGET_REARDOOR, nullptr);
        person->PushActionFindPath(ACTION_APPEND, rear.x, rear.y, rear.z);
        person->PushActionTurnTo(ACTION_APPEND, vehicle);
        person->PushActionGetDog(ACTION_APPEND, vehicle);
      }
      return kFinished;
    default:
      return kAbort;
  }
}

int EActionLeaveCar::GetOut(EPerson& person, EVehicle& vehicle) {
  const int32_t type = vehicle.GetVehicleType();
  vehicle.PlayAnimCloseDoor(mDoorType, kLeaveDoorClose, nullptr);
  mElapsed = 0.0f;
  int kind = TARGET_PASSENGERDOOR;
  // The rear test is repeated while the person and any patient are still on the vehicle's lists;
  // after the removals below it could give another answer. The overrides mirror those in phase 0,
  // so the exit point matches the door that was opened.
  if (LeavesByTheRear(person, vehicle)) kind = TARGET_REARDOOR;
  if (type == kLeaveAmbulanceITW) kind = TARGET_PASSENGERDOOR;
  if (type == kLeaveTHWBH) kind = TARGET_REARDOOR;
  VisVector_cl place = vehicle.GetTargetPoint(&person, kind, nullptr);
  ERouteFinder* router = ERouteFinder::GetInstance();
  const float step = person.IsParamedicTeam() ? 30.0f : 10.0f;
  // The exit point goes in as the start of the search, and the same variable is used afterwards as
  // the person's position. Without a route finder the exit point is taken as it is.
  if (router != nullptr && !router->FindFreePosition(&person, place, kPlaceRadius, step, 0)) {
    LogPrintf("?no free position found to leave car");
    // The door is already closing, and phase 2 keeps End from closing it a second time after this
    // abort.
    mState = 2;
    return kAbort;
  }
  // A carried person leaves the transport list together with the carrier, or it would still count
  // as aboard.
  if (EPerson* carried = person.mCarriedPersonID != -1 ? gScene->GetPerson(person.mCarriedPersonID) : nullptr) {
    vehicle.RemoveTransport(carried);
    // The patient rides on the stretcher model.
    if (person.IsParamedicTeam()) carried->Hide();
    if (type == kLeaveDekonP) carried->SetCarriedBy(&person, false);
  }
  vehicle.RemovePassenger(&person);
  vehicle.RemoveTransport(&person);
  person.SetContainer(nullptr);
  EPerson* carrier = person.mCarrierID != -1 ? gScene->GetPerson(person.mCarrierID) : nullptr;
  // Someone who is being carried by a stretcher team is not shown here; anybody else becomes
  // visible on leaving.
  if (carrier == nullptr || !carrier->IsParamedicTeam()) person.Show();
  person.SetPosition(place);
  person.SetHeight(0.0f);
  person.mPlacementDirty = true;
  person.UpdatePlacement();
  if (person.mCarrierID == -1)
    person.UpdateIdleAnimation();
  else
    person.SetAnimation(BLString("idleinjured02"), true, false, false);
  mState = 2;
  return kRunning;
}

void EActionLeaveCar::End(bool aborted) {
  // From phase 2 on GetOut has already started the closing, so only an abort during phases 0 and 1
  // has a door to shut.
  if (!aborted || mState >= 2) return;
  EVehicle* vehicle = gScene != nullptr ? gScene->GetVehicle(mTargetId) : nullptr;
  if (vehicle != nullptr && !vehicle->mDestroyed) vehicle->PlayAnimCloseDoor(mDoorType, 0.0f, nullptr);
}

void EActionLeaveCar::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback != nullptr) callback->Parameters[0].iValue = mTargetId;
}

bool EActionLeaveCar::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  // SerializeFrom reads these four values in the same order and with the same types, so both must
  // change together.
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(static_cast<int>(mState));
  archive.Write(mElapsed);
  archive.Write(static_cast<unsigned int>(mDoorType));
  return !archive.IsDamaged();
}

bool EActionLeaveCar::SerializeFrom(Archive& archive) {
  if (archive.GetVersion() < static_cast<int>(EScene::kRescueActionBlockVersion)) {
    // The earlier block: the vehicle alone; the leaving starts again.
    ArchiveBlockReader in(archive, kClassName);
    int32_t vehicle = -1;
    if (!in.Int(vehicle, "the vehicle")) return false;
    mTargetId = vehicle;
    return true;
  }
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t vehicle = -1, state = 0;
  uint32_t door = 0;
  float elapsed = 0.0f;
  // The values go into locals first, so a block that fails a check leaves the members as they
  // were.
  if (!in.Int(vehicle, "the vehicle") || !in.Int(state, "the phase") || !in.Float(elapsed, "the time run") ||
      !in.UInt(door, "the door"))
    return false;
  if (state < 0 || state > 2) return in.Fail("phase %d is none of 0 to 2", static_cast<int>(state));
  // A clock that is not a number would fail the comparison in phase 2 in every step, and the
  // action would never finish.
  if (!std::isfinite(elapsed)) return in.Fail("the time run is not a number");
  if (door > 3) return in.Fail("door kind %u is none of 0 to 3", door);
  mTargetId = vehicle;
  mState = state;
  mElapsed = elapsed;
  mDoorType = static_cast<int32_t>(door);
  return true;
}

EActionLeaveCar* EGenericObject::PushActionLeaveCar(int mode, EGenericObject* vehicle) {
  return PushAction<EActionLeaveCar>(mode, vehicle);
}
