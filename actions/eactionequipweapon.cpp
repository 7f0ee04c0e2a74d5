#include "actions/eactionequipweapon.h"

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"

unsigned char EActionEquipWeapon::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionEquipWeapon::Init(EGenericObject* owner, unsigned char draw) {
  if (owner == nullptr) return false;
  mOwner = owner;
  mDraw = draw != 0;
  return true;
}

int EActionEquipWeapon::Update() {
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON) return kFinished;
  EPerson* person = static_cast<EPerson*>(mOwner);
  if (mDraw)
    person->SetEquipment(EQUIP_PISTOL);
  else
    person->RemoveEquipment();
  person->UpdateIdleAnimation();
  return kFinished;
}

bool EActionEquipWeapon::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "EActionEquipWeapon");
  return in.Bool(mDraw, "the draw flag");
}

EActionEquipWeapon* EGenericObject::PushActionEquipWeapon(int mode, unsigned char draw) {
  return PushAction<EActionEquipWeapon>(mode, draw);
}

bool EActionEquipWeapon::SerializeTo(Archive& archive) { return archive.Write(mDraw) != 0; }
