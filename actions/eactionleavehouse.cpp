#include "actions/eactionleavehouse.h"

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "world/eopenhouse.h"

unsigned char EActionLeaveHouse::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionLeaveHouse::Init(EGenericObject* owner, EOpenHouse* house) {
  if (owner == nullptr || house == nullptr) return false;
  mOwner = owner;
  mHouseId = house->mID;
  VisVector_cl outside;
  house->GetEntrancePosition(outside, true);
  mRoute.points.assign(1, outside);
  return true;
}

int EActionLeaveHouse::Update() {
  if (mOwner == nullptr || !mRoute.Step(mOwner)) return mOwner == nullptr ? kFinished : kRunning;
  if (mOwner->mType == ACTOR_PERSON) static_cast<EPerson*>(mOwner)->mEnteredHouseID = -1;
  return kFinished;
}

bool EActionLeaveHouse::SerializeTo(Archive& archive) {
  return archive.Write(int(mHouseId)) != 0 && mRoute.SerializeTo(archive);
}

bool EActionLeaveHouse::SerializeFrom(Archive& archive) {
  int house = -1;
  return archive.Read(house) != 0 && mRoute.SerializeFrom(archive) && ((mHouseId = house), true);
}

EActionLeaveHouse* EGenericObject::PushActionLeaveHouse(int mode, EOpenHouse* house) {
  return PushAction<EActionLeaveHouse>(mode, house);
}
