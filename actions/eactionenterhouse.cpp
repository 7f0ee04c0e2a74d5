#include "actions/eactionenterhouse.h"

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "world/eopenhouse.h"

namespace {

void SetEnteredHouse(EGenericObject* owner, int32_t houseId) {
  if (owner->mType == ACTOR_PERSON) static_cast<EPerson*>(owner)->mEnteredHouseID = houseId;
}

}  // namespace

unsigned char EActionEnterHouse::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionEnterHouse::Init(EGenericObject* owner, EOpenHouse* house) {
  if (owner == nullptr || house == nullptr || house->IsLocked()) return false;
  mOwner = owner;
  mHouseId = house->mID;
  VisVector_cl inside;
  house->GetEntrancePosition(inside, false);
  mRoute.points.assign(1, inside);
  return true;
}

int EActionEnterHouse::Update() {
  if (mOwner == nullptr || !mRoute.Step(mOwner)) return mOwner == nullptr ? kFinished : kRunning;
  SetEnteredHouse(mOwner, mHouseId);
  return kFinished;
}

EActionInfo EActionEnterHouse::GetPlanInfo() const {
  EActionInfo info;
  info.houseId = mHouseId;
  return info;
}

bool EActionEnterHouse::SerializeTo(Archive& archive) {
  return archive.Write(int(mHouseId)) != 0 && mRoute.SerializeTo(archive);
}

bool EActionEnterHouse::SerializeFrom(Archive& archive) {
  int house = -1;
  return archive.Read(house) != 0 && mRoute.SerializeFrom(archive) && ((mHouseId = house), true);
}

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
  SetEnteredHouse(mOwner, -1);
  return kFinished;
}

bool EActionLeaveHouse::SerializeTo(Archive& archive) {
  return archive.Write(int(mHouseId)) != 0 && mRoute.SerializeTo(archive);
}

bool EActionLeaveHouse::SerializeFrom(Archive& archive) {
  int house = -1;
  return archive.Read(house) != 0 && mRoute.SerializeFrom(archive) && ((mHouseId = house), true);
}

EActionEnterHouse* EGenericObject::PushActionEnterHouse(int mode, EOpenHouse* house) {
  return PushAction<EActionEnterHouse>(mode, house);
}

EActionLeaveHouse* EGenericObject::PushActionLeaveHouse(int mode, EOpenHouse* house) {
  return PushAction<EActionLeaveHouse>(mode, house);
}
