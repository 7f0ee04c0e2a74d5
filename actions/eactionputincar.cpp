/*
 * Moves the persons a unit carries or leads into a vehicle, one phase per step, with timed waits
 * while the door opens and closes. Update repeats its checks on vehicle, distance and
 * contamination before each phase, then calls ChooseDoor in phase 1 and HandOver in phase 3. The
 * chosen door is kept in a member because phase 4 must close the one that phase 1 opened. With
 * vehicle type 5 the owner goes aboard as well; otherwise it stays outside.
 */
#include "actions/eactionputincar.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/handovers.h"
#include "actions/stretcherteamname.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "baselib/strings/blwstring.h"
#include "net/esoundplayer.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/scenelink.h"

namespace {

constexpr int32_t kPutDekonP = 5;
constexpr int32_t kPutAmbulanceITW = 20;
constexpr int32_t kPutAmbulanceRHC = 22;
constexpr int32_t kPutAmbulanceRHF = 23;
constexpr int32_t kPutTransEvac = 400;
constexpr int32_t kPutPoliceGTW = 300;
// The two door kinds ChooseDoor picks from; they are passed on to the vehicle's open and close
// animations.
constexpr int32_t kPutDoorPerson = 2;
constexpr int32_t kPutDoorSpecial = 3;
constexpr float kPutDoorClose = 0.3f;

void PutPlayAt(const EVehicle& vehicle, const char16_t* file) {
  if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
    sounds->PlaySample3D(BLWString(file), vehicle.mPosition.x, vehicle.mPosition.y, vehicle.mPosition.z, false);
}

// Yields null for -1, for an unknown id and without a scene. PutContaminated answers false for
// null, so an absent person never stops the action.
EPerson* PutPersonOf(int32_t id) { return id != -1 && gScene != nullptr ? gScene->GetPerson(id) : nullptr; }

bool PutContaminated(const EGenericObject* object) {
  return object != nullptr && object->mType == ACTOR_PERSON && static_cast<const EPerson*>(object)->IsContaminated();
}

// Into a transport slot of the vehicle, out of every selection.
void PutAboard(EGenericObject& object, EVehicle& vehicle) {
  // Every object gets the vehicle as its container, but only persons take a transport slot. The
  // scene is used unchecked below, because Update gets this far only with a vehicle found in it.
  object.SetContainer(&vehicle);
  if (object.mType == ACTOR_PERSON) vehicle.AddTransport(static_cast<EPerson*>(&object));
  gScene->DeselectEverywhere(&object);
}

}  // namespace

unsigned char EActionPutInCar::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionPutInCar::Init(EGenericObject* owner, EGenericObject* vehicle) {
  if (!SetOwner(owner) || vehicle == nullptr || vehicle->mType != ACTOR_VEHICLE) return false;
  mTargetId = vehicle->mID;
  mState = 1;
  mElapsed = 0.0f;
  mDoorType = kPutDoorPerson;
  return true;
}

// The rules run from weak to strong and a later one overrides an earlier one. A carried person
// asks for door 3, for example, but vehicle type 20 sets it back to 2. If no rule applies, the 2
// from Init stays.
void EActionPutInCar::ChooseDoor(EVehicle& vehicle) {
  const int32_t type = vehicle.GetVehicleType();
  const bool team = mOwner->mType == ACTOR_PERSON && static_cast<EPerson*>(mOwner)->IsParamedicTeam();
  // Type 22 is exempt from this rule only; a carried person still selects door 3 there.
  if ((team || (mOwner->HasCommand("Heal") && vehicle.GetNumTransported() > 0)) && type != kPutAmbulanceRHC)
    mDoorType = kPutDoorSpecial;
  if (mOwner->mCarriedPersonID != -1) mDoorType = kPutDoorSpecial;
  if ((type == kPutDekonP && mOwner->mLinkedPersonID != -1) || PutContaminated(mOwner)) mDoorType = kPutDoorSpecial;
  if (type == kPutAmbulanceITW) mDoorType = kPutDoorPerson;
  if (type == kPutAmbulanceRHF || type == kPutPoliceGTW) mDoorType = kPutDoorSpecial;
  if (type == kPutTransEvac) mDoorType = kPutDoorPerson;
}

void EActionPutInCar::HandOver(EVehicle& vehicle) {
  const bool shower = vehicle.GetVehicleType() == kPutDekonP;
  if (EPerson* carried = PutPersonOf(mOwner->mCarriedPersonID)) {
    // The owner lets go before the person gets the vehicle as container, so the person is not held
    // by both.
    mOwner->ReleaseCarriedObject(carried);
    carried->SetContainer(&vehicle);
    carried->SetCarriedBy(nullptr, true);
    vehicle.AddTransport(carried);
    gScene->DeselectEverywhere(carried);
    if (mOwner->HasAnimation(BLString("paramedicget")) && mOwner->mPrototype != nullptr)
      mOwner->ChangePrototype(StretcherTeamPrototypeName(mOwner->mPrototype->mFileName, false));
    if (shower) PutAboard(*mOwner, vehicle);
    RefreshHandOverInfo(*mOwner);
  }
  if (EPerson* led = PutPersonOf(mOwner->mLinkedPersonID)) {
    // For type 5 the pair goes aboard together and the link is kept; for other types it is cut
    // before the led person boards.
    if (shower) {
      PutAboard(*led, vehicle);
      PutAboard(*mOwner, vehicle);
    } else {
      if (mOwner->mType == ACTOR_PERSON)
        static_cast<EPerson*>(mOwner)->ReleaseLinkedPerson();
      else
        mOwner->SetLinkedPersonID(-1);
      PutAboard(*led, vehicle);
    }
    RefreshHandOverInfo(*mOwner);
  }
}

int EActionPutInCar::Update() {
  EVehicle* vehicle = gScene != nullptr ? gScene->GetVehicle(mTargetId) : nullptr;
  if (mOwner == nullptr || vehicle == nullptr || vehicle->mDestroyed) return kAbort;
  // Phases 4 and 5 skip this test because the hand-over may just have filled the last slot; an
  // abort there would leave the door unclosed.
  if (mState != 4 && mState != 5 && vehicle->GetFreeTransports() <= 0) return kAbort;
  const float gap = mOwner->GetBoundingRadiusDistXYToObject(vehicle);
  if (gap > kMaxGap) {
    LogPrintf("Too far: %i (max %i)", static_cast<int>(gap), static_cast<int>(kMaxGap));
    return kAbort;
  }
  // Tested in every step, so contamination that appears during the door wait still stops the
  // hand-over.
  if (PutContaminated(mOwner) || PutContaminated(PutPersonOf(mOwner->mCarriedPersonID)) ||
      PutContaminated(PutPersonOf(mOwner->mLinkedPersonID)))
    return kAbort;
  const int32_t type = vehicle->GetVehicleType();
  const float openTime = type == kPutAmbulanceITW ? 1.1f : 0.6f;
  // Time is added before the phase is handled, and phases 1 and 4 reset it, so a wait counts from
  // the following step. With steps of 0.25 and an open time of 0.6, phase 2 sees 0.25, 0.5 and
  // 0.75 and moves on at the third.
  mElapsed += GetSceneLink().StepLength();
  switch (mState) {
    case 1:
      ChooseDoor(*vehicle);
      // Types 20 and 300 sound when the door opens, the others in phase 5 when it has closed.
      if (type == kPutAmbulanceITW || type == kPutPoliceGTW)
        PutPlayAt(*vehicle, u"mod:Audio/FX/vehicles/HydraulicCarClose.wav");
      vehicle->PlayAnimOpenDoor(mDoorType, openTime, nullptr);
      mElapsed = 0.0f;
      mState = 2;
      return kRunning;
    case 2:
      if (mElapsed > openTime) mState = 3;
      return kRunning;
    case 3:
      HandOver(*vehicle);
      // Moving on at once makes the hand-over happen a single time; a save made now resumes with
      // closing the door.
      mState = 4;
      return kRunning;
    case 4:
      vehicle->PlayAnimCloseDoor(mDoorType, kPutDoorClose, nullptr);
      mElapsed = 0.0f;
      mState = 5;
      return kRunning;
    case 5:
      if (!(mElapsed > kPutDoorClose)) return kRunning;
      if (type != kPutAmbulanceITW && type != kPutPoliceGTW)
        PutPlayAt(*vehicle, u"mod:Audio/FX/Vehicles/CarDoorClose.wav");
      if (mOwner->mType == ACTOR_PERSON) static_cast<EPerson*>(mOwner)->UpdateIdleAnimation();
      return kFinished;
    // Init starts at 1 and loading rejects anything outside 1 to 5, so this is reached only if
    // mState is set from elsewhere.
    default:
      return kAbort;
  }
}

void EActionPutInCar::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback != nullptr) callback->Parameters[0].iValue = mTargetId;
}

bool EActionPutInCar::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(static_cast<unsigned int>(mState));
  archive.Write(mElapsed);
  archive.Write(static_cast<unsigned int>(mDoorType));
  return !archive.IsDamaged();
}

bool EActionPutInCar::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t vehicle = 0;
  uint32_t state = 0, door = 0;
  float elapsed = 0.0f;
  if (!in.Int(vehicle, "the vehicle") || !in.UInt(state, "the phase") || !in.Float(elapsed, "the time run") ||
      !in.UInt(door, "the door"))
    return false;
  // The members are written only after all values have passed, because Update switches on the
  // phase and hands the door kind to the vehicle.
  if (state < 1 || state > 5) return in.Fail("phase %u is none of 1 to 5", state);
  if (!std::isfinite(elapsed)) return in.Fail("the time run is not a number");
  if (door > 3) return in.Fail("door kind %u is none of 0 to 3", door);
  mTargetId = vehicle;
  mState = static_cast<int32_t>(state);
  mElapsed = elapsed;
  mDoorType = static_cast<int32_t>(door);
  return true;
}

EActionPutInCar* EGenericObject::PushActionPutInCar(int mode, EGenericObject* vehicle) {
  return PushAction<EActionPutInCar>(mode, vehicle);
}
