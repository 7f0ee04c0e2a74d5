/*
 * Tries once to open a door of a house and finishes whatever the outcome. Init stores the ids of
 * house and door, and Update finds the house again through the scene, so one removed in the
 * meantime ends the action quietly. A refusal by distance or lock shows up only as a console
 * message, not in the result.
 */
#include "actions/eactionopendoor.h"

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"
#include "world/eopenhouse.h"
#include "world/escene.h"

unsigned char EActionOpenDoor::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionOpenDoor::Init(EGenericObject* owner, EOpenHouse* house, int doorId) {
  if (owner == nullptr || !SetOwner(owner) || house == nullptr) return false;
  mHouseId = house->mID;
  mDoorId = doorId;
  return true;
}

int EActionOpenDoor::Update() {
  EOpenHouse* house = gScene != nullptr ? gScene->GetOpenHouse(mHouseId) : nullptr;
  if (house == nullptr || mOwner == nullptr) return kFinished;
  VisVector_cl door;
  house->GetChildPosition(door, mDoorId);
  // The distance is measured in the ground plane, so a difference in height between owner and door
  // does not count.
  const float distance = mOwner->GetDistanceXYToPoint(door);
  // Distance is tested before the lock: a locked door 120 away is reported as too far, and at
  // exactly 100 the owner is still near enough.
  if (distance > kMaxDistance)
    LogPrintf("?door is too far away (%.2f)!", distance);
  else if (house->IsDoorLocked(mDoorId))
    LogPrintf("door is locked!");
  else
    house->OpenDoor(mDoorId);
  return kFinished;
}

void EActionOpenDoor::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback == nullptr) return;
  callback->Parameters[0].iValue = mHouseId;
  callback->Parameters[1].iValue = mDoorId;
}

bool EActionOpenDoor::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mHouseId));
  archive.Write(static_cast<int>(mDoorId));
  return !archive.IsDamaged();
}

bool EActionOpenDoor::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t house = -1, door = -1;
  // Both ids are read before either is stored, so a short block does not leave a new house with an
  // old door.
  if (!in.Int(house, "the house") || !in.Int(door, "the door")) return false;
  mHouseId = house;
  mDoorId = door;
  return true;
}

EActionOpenDoor* EGenericObject::PushActionOpenDoor(int mode, EOpenHouse* house, int doorId) {
  return PushAction<EActionOpenDoor>(mode, house, doorId);
}
