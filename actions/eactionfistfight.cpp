#include "actions/eactionfistfight.h"

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"

unsigned char EActionFistFight::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionFistFight::Init(EGenericObject* owner, EGenericObject* opponent, int value, float strength) {
  if (owner == nullptr || opponent == nullptr || owner->mType != ACTOR_PERSON || opponent->mType != ACTOR_PERSON)
    return false;
  mOwner = owner;
  mOpponentId = opponent->mID;
  mValue = value;
  mStrength = strength;
  const int own = static_cast<EPerson*>(owner)->mEquipment, other = static_cast<EPerson*>(opponent)->mEquipment;
  mOwnerArmed = own == EQUIP_PISTOL || own == EQUIP_RIFLE;
  mOpponentArmed = other == EQUIP_PISTOL || other == EQUIP_RIFLE;
  return true;
}

bool EActionFistFight::SerializeTo(Archive& archive) {
  archive.Write(static_cast<int>(mValue));
  archive.Write(mStrength);
  return archive.Write(static_cast<int>(mOpponentId)) != 0;
}

bool EActionFistFight::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "EActionFistFight");
  return true && in.Int(mValue, "a value") && in.Float(mStrength, "a value") && in.Int(mOpponentId, "the object");
}

EActionFistFight* EGenericObject::PushActionFistFight(int mode, EGenericObject* opponent, int value, float strength) {
  return PushAction<EActionFistFight>(mode, opponent, value, strength);
}
