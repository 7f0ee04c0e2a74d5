#include "actions/eactionwolfattack.h"

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"

unsigned char EActionWolfAttack::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionWolfAttack::Init(EGenericObject* owner, EGenericObject* prey, int value) {
  if (owner == nullptr || prey == nullptr || owner->mType != ACTOR_PERSON || prey->mType != ACTOR_PERSON) return false;
  mOwner = owner;
  mPreyId = prey->mID;
  mValue = value;
  return true;
}

bool EActionWolfAttack::SerializeTo(Archive& archive) {
  archive.Write(static_cast<int>(mValue));
  return archive.Write(static_cast<int>(mPreyId)) != 0;
}

bool EActionWolfAttack::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "EActionWolfAttack");
  return true && in.Int(mValue, "a value") && in.Int(mPreyId, "the object");
}

EActionWolfAttack* EGenericObject::PushActionWolfAttack(int mode, EGenericObject* prey, int value) {
  return PushAction<EActionWolfAttack>(mode, prey, value);
}
