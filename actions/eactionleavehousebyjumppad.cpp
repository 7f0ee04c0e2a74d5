#include "actions/eactionleavehousebyjumppad.h"

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"

unsigned char EActionLeaveHouseByJumppad::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionLeaveHouseByJumppad::Init(EGenericObject* owner, EGenericObject* house, EGenericObject* target) {
  if (owner == nullptr || house == nullptr || target == nullptr || owner->mType != ACTOR_PERSON ||
      house->mType != ACTOR_OPEN_HOUSE)
    return false;
  EPerson* person = static_cast<EPerson*>(owner);
  if (person->GetRole() != ROLE_CIVILIAN || person->mState != EPerson::PERSONSTATE_NORMAL || person->mArrested ||
      person->mCarrierID != -1)
    return false;
  mOwner = owner;
  mHouseId = house->mID;
  mTargetId = target->mID;
  person->PushIgnoreEnergy();
  mIgnoring = true;
  SetInterruptible(false);
  return true;
}

void EActionLeaveHouseByJumppad::End(bool) {
  if (!mIgnoring || mOwner == nullptr) return;
  mIgnoring = false;
  static_cast<EPerson*>(mOwner)->PopIgnoreEnergy();
}

bool EActionLeaveHouseByJumppad::SerializeTo(Archive& archive) {
  archive.Write(static_cast<int>(mHouseId));
  archive.Write(static_cast<int>(mTargetId));
  return archive.Write(mIgnoring) != 0;
}

bool EActionLeaveHouseByJumppad::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "EActionLeaveHouseByJumppad");
  return in.Int(mHouseId, "the house") && in.Int(mTargetId, "the target") && in.Bool(mIgnoring, "the energy switch");
}

EActionLeaveHouseByJumppad* EGenericObject::PushActionLeaveHouseByJumppad(int mode, EGenericObject* house,
                                                                          EGenericObject* target) {
  return PushAction<EActionLeaveHouseByJumppad>(mode, house, target);
}
