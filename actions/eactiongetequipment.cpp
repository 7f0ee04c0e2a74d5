/*
 * Runs a timed sequence in which a person near a target swaps what it carries for another piece of
 * equipment. Init keeps the target by id and Update looks it up again on each step, so a target
 * that disappears aborts the action. mState walks from 0 to 3 (open, wait, take, close), and
 * mElapsed returns to zero wherever a new wait begins. Both are saved together with the drop flag,
 * so a loaded action resumes in mid-sequence.
 */
#include "actions/eactiongetequipment.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "baselib/strings/blwstring.h"
#include "net/esoundplayer.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenelink.h"

void RefreshShownObjectInfo(EGenericObject* unit);

unsigned char EActionGetEquipment::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionGetEquipment::Init(EGenericObject* owner, EGenericObject* target, int equipment) {
  if (!SetOwner(owner) || owner == nullptr || target == nullptr || equipment == 0) return false;
  mTargetId = target->mID;
  mEquipment = equipment;
  mElapsed = 0.0f;
  mState = 0;
  mDropOld = true;
  return true;
}

int EActionGetEquipment::Update() {
  EGenericObject* target = gScene != nullptr ? gScene->GetObject(mTargetId) : nullptr;
  // Reach is tested on every step, not just at the start, so an owner or target that moves too far
  // away in mid-action aborts it.
  if (mOwner == nullptr || target == nullptr || mOwner->GetBoundingRadiusDistXYToObject(target) > kReach)
    return kAbort;
  EPerson* person = mOwner->mType == ACTOR_PERSON ? static_cast<EPerson*>(mOwner) : nullptr;
  // The old equipment goes once, before the door moves. The flag is saved as well: set again after
  // a load in state 3, it would strip the equipment just taken.
  if (mDropOld) {
    if (person != nullptr && person->mEquipment != EQUIP_NONE) {
      person->RemoveEquipment();
      person->UpdateIdleAnimation();
    }
    mDropOld = false;
  }
  EVehicle* vehicle = target->mType == ACTOR_VEHICLE ? static_cast<EVehicle*>(target) : nullptr;
  // The door number counts for vehicles alone; another kind of target runs through the same waits
  // without a door or a sound.
  int door = 1;
  if (vehicle != nullptr) {
    if (vehicle->mDestroyed) return kAbort;
    const int32_t type = vehicle->GetVehicleType();
    if (type == 14 || type == 15) door = 2;  // VT_POLICE_SW, VT_POLICE_MTW
  }
  mElapsed += GetSceneLink().StepLength();
  switch (mState) {
    case 0:
      if (vehicle != nullptr) vehicle->PlayAnimOpenDoor(door, kOpenTime, mOwner);
      mElapsed = 0.0f;
      mState = 1;
      return kRunning;
    case 1:
      // With steps of 0.25 s the time after the opening step runs 0.25, 0.5, 0.75, 1.0. The last
      // exceeds 0.9, and the equipment is handed over one step later, in state 2.
      if (mElapsed > kOpenTime) mState = 2;
      return kRunning;
    case 2:
      if (person != nullptr) person->SetEquipment(mEquipment);
      RefreshShownObjectInfo(mOwner);
      if (vehicle != nullptr) vehicle->PlayAnimCloseDoor(door, kCloseTime, mOwner);
      mElapsed = 0.0f;
      mState = 3;
      return kRunning;
    case 3:
      if (!(mElapsed > kCloseTime)) return kRunning;
      if (vehicle != nullptr)
        if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
          sounds->PlaySample3D(BLWString(u"mod:Audio/FX/Vehicles/CarDoorClose.wav"), vehicle->mPosition.x,
                               vehicle->mPosition.y, vehicle->mPosition.z, false);
      return kFinished;
    default:
      return kAbort;
  }
}

void EActionGetEquipment::GetInfo(ActionCallback* callback) {
  if (callback == nullptr) return;
  callback->Owner = mOwner;
  callback->Parameters[0].iValue = mTargetId;
  callback->Parameters[1].iValue = mEquipment;
}

bool EActionGetEquipment::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(static_cast<unsigned int>(mEquipment));
  archive.Write(mElapsed);
  archive.Write(static_cast<int>(mState));
  archive.Write(mDropOld);
  return !archive.IsDamaged();
}

bool EActionGetEquipment::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t target = 0, state = 0;
  uint32_t equipment = 0;
  float elapsed = 0.0f;
  bool drop = true;
  if (!in.Int(target, "the target") || !in.UInt(equipment, "the equipment") || !in.Float(elapsed, "the time run") ||
      !in.Int(state, "the state") || !in.Bool(drop, "the drop flag"))
    return false;
  // Update aborts on any other state, so it is refused here. The members are assigned after the
  // last check, which leaves them unchanged when a read fails.
  if (state < 0 || state > 3) return in.Fail("state %d is none of 0 to 3", static_cast<int>(state));
  if (!std::isfinite(elapsed)) return in.Fail("the time run is not a number");
  mTargetId = target;
  mEquipment = static_cast<int32_t>(equipment);
  mElapsed = elapsed;
  mState = state;
  mDropOld = drop;
  return true;
}

EActionGetEquipment* EGenericObject::PushActionGetEquipment(int mode, EGenericObject* target, int equipment) {
  return PushAction<EActionGetEquipment>(mode, target, equipment);
}
