/*
 * Steps an owner through taking a dog out of a vehicle: a door opens, the dog is placed near the
 * owner, the door closes and both become commandable again. Each Update call runs one phase of
 * mState, and mElapsed, zeroed when a door starts to move, times the wait for it. The vehicle is
 * held by id and looked up on each call, so the action aborts once the lookup fails. Init must
 * succeed before the first Update.
 */
#include "actions/eactiongetdog.h"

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

constexpr int kGetDogRearDoor = 3;  // DAT_SPECIAL
constexpr float kGetDogOpenTime = 0.6f;
constexpr float kGetDogCloseTime = 0.3f;

}  // namespace

unsigned char EActionGetDog::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionGetDog::Init(EGenericObject* owner, EGenericObject* vehicle) {
  if (!SetOwner(owner) || owner == nullptr || vehicle == nullptr) return false;
  mVehicleId = vehicle->mID;
  mElapsed = 0.0f;
  mState = 0;
  mFirstStep = true;
  return true;
}

int EActionGetDog::Update() {
  EVehicle* vehicle = gScene != nullptr ? gScene->GetVehicle(mVehicleId) : nullptr;
  if (mOwner == nullptr || vehicle == nullptr) return kAbort;
  if (mFirstStep) {
    // Without a dog aboard, phase -1 falls to the switch's default in this same call, so the
    // action aborts before the door moves.
    if (!vehicle->CarriesDog()) {
      if (mOwner->mType == ACTOR_PERSON) static_cast<EPerson*>(mOwner)->UpdateIdleAnimation();
      mState = -1;
    }
    mFirstStep = false;
  }
  mElapsed += GetSceneLink().StepLength();
  switch (mState) {
    case 0:
      vehicle->PlayAnimOpenDoor(kGetDogRearDoor, kGetDogOpenTime, nullptr);
      mElapsed = 0.0f;
      mState = 1;
      return kRunning;
    case 1:
      // With steps of 0.25 s the sums are 0.25, 0.5 and 0.75; the third exceeds 0.6, and the dog
      // comes out on the call after that.
      if (mElapsed > kGetDogOpenTime) mState = 2;
      return kRunning;
    case 2:
      // The phase advances whatever happens inside, so the door is closed even when no dog came
      // out.
      TakeDogOut(*vehicle);
      mState = 3;
      return kRunning;
    case 3:
      vehicle->PlayAnimCloseDoor(kGetDogRearDoor, kGetDogCloseTime, nullptr);
      mElapsed = 0.0f;
      mState = 4;
      return kRunning;
    case 4:
      if (!(mElapsed > kGetDogCloseTime)) return kRunning;
      mOwner->SetCommandable(true);
      vehicle->SetCommandable(true);
      if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
        sounds->PlaySample3D(BLWString(u"mod:Audio/FX/Vehicles/CarDoorClose.wav"), vehicle->mPosition.x,
                             vehicle->mPosition.y, vehicle->mPosition.z, false);
      return kFinished;
    default:
      return kAbort;
  }
}

void EActionGetDog::TakeDogOut(EVehicle& vehicle) {
  EPerson* dog = nullptr;
  // Takes the first passenger that has a "bark" animation; an id of 0 is skipped. Update found the
  // vehicle through gScene, so it is not null here.
  for (int32_t id : vehicle.mTransports) {
    EPerson* person = id != 0 ? gScene->GetPerson(id) : nullptr;
    if (person != nullptr && person->HasAnimation(BLString("bark"))) {
      dog = person;
      break;
    }
  }
  if (dog == nullptr) return;
  VisVector_cl offset;
  dog->GetPositionOffset(offset);
  VisVector_cl place = mOwner->mPosition + offset;
  ERouteFinder* router = ERouteFinder::GetInstance();
  // Searching before the dog is detached means a failure leaves it aboard, with nothing to undo.
  if (router == nullptr || !router->FindFreePosition(dog, place, 100.0f, 0.5f, 0)) {
    LogPrintf("?no free position found to leave car");
    return;
  }
  vehicle.RemoveTransport(dog);
  dog->SetContainer(nullptr);
  dog->Show();
  dog->SetPositionXYZ(place.x, place.y, place.z);
  dog->SetRotation(mOwner->mRotation);
  dog->UpdateIdleAnimation();
  mOwner->SetLinkedPersonID(dog->mID);
  dog->SetArrested(true, mOwner->mType == ACTOR_PERSON ? static_cast<EPerson*>(mOwner) : nullptr);
}

void EActionGetDog::End(bool aborted) {
  // A normal finish has already restored both flags in phase 4.
  if (!aborted) return;
  // The leaving made both uncommandable for the walk to the rear door.
  if (mOwner != nullptr) mOwner->SetCommandable(true);
  if (EVehicle* vehicle = gScene != nullptr ? gScene->GetVehicle(mVehicleId) : nullptr) vehicle->SetCommandable(true);
}

void EActionGetDog::GetInfo(ActionCallback* callback) {
  if (callback == nullptr) return;
  callback->Owner = mOwner;
  callback->Parameters[0].iValue = mVehicleId;
}

bool EActionGetDog::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  // The order of these writes must match the reads in SerializeFrom.
  archive.Write(static_cast<int>(mVehicleId));
  archive.Write(mElapsed);
  archive.Write(static_cast<int>(mState));
  archive.Write(mFirstStep);
  return !archive.IsDamaged();
}

bool EActionGetDog::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  // Values go into locals first, so a failed read or check leaves this class's own fields
  // untouched.
  int32_t vehicle = 0, state = 0;
  float elapsed = 0.0f;
  bool first = true;
  if (!in.Int(vehicle, "the vehicle") || !in.Float(elapsed, "the time run") || !in.Int(state, "the phase") ||
      !in.Bool(first, "the first-step flag"))
    return false;
  if (state < -1 || state > 4) return in.Fail("phase %d is none of -1 to 4", static_cast<int>(state));
  // A NaN would never exceed a door time, leaving phase 1 or 4 waiting forever.
  if (!std::isfinite(elapsed)) return in.Fail("the time run is not a number");
  mVehicleId = vehicle;
  mElapsed = elapsed;
  mState = state;
  mFirstStep = first;
  return true;
}

EActionGetDog* EGenericObject::PushActionGetDog(int mode, EGenericObject* vehicle) {
  return PushAction<EActionGetDog>(mode, vehicle);
}
