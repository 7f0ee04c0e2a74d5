#include "actions/eactionshoot.h"

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "units/personrolegangster.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"

unsigned char EActionShoot::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionShoot::Init(EGenericObject* owner, EGenericObject* target, float power) {
  if (owner == nullptr || target == nullptr) return false;
  mOwner = owner;
  mTargetId = target->mID;
  mPower = power;
  if (owner->mType == ACTOR_PERSON && static_cast<EPerson*>(owner)->GetRole() == ROLE_GANGSTER) {
    const auto* role = static_cast<const PersonRoleGangster*>(static_cast<EPerson*>(owner)->GetRoleInfo());
    mSpreadAngle = role->mSpreadAngle;
    mRange = role->mShootRange * 50.0f;
    mPower = role->mShootPower;
    mStrength = mPower * 10.0f < 10000.0f ? mPower * 10.0f : 10000.0f;
    mFrequency = float(role->mShootFrequency) * 0.001f;
    if (target->mType == ACTOR_PERSON)
      mSameHouse = static_cast<EPerson*>(target)->mEnteredHouseID == static_cast<EPerson*>(owner)->mEnteredHouseID;
  }
  if (power > 0.0f) mPower = power;
  return true;
}

bool EActionShoot::SerializeTo(Archive& archive) {
  archive.Write(mPower);
  return archive.Write(static_cast<int>(mTargetId)) != 0;
}

bool EActionShoot::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "EActionShoot");
  return true && in.Float(mPower, "a value") && in.Int(mTargetId, "the object");
}

EActionShoot* EGenericObject::PushActionShoot(int mode, EGenericObject* target, float power) {
  return PushAction<EActionShoot>(mode, target, power);
}
