/*
 * Changes what a person holds in a single step: Update finishes at once, whether or not the owner
 * is a person.
 */
#include "actions/eactionequipweapon.h"

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"

unsigned char EActionEquipWeapon::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

// Any value other than 0 means draw. The owner's type is not checked here but in Update.
bool EActionEquipWeapon::Init(EGenericObject* owner, unsigned char draw) {
  if (!SetOwner(owner)) return false;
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
  // Comes after the change of equipment, so the idle animation is updated for what the person
  // holds now.
  person->UpdateIdleAnimation();
  return kFinished;
}

void EActionEquipWeapon::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  callback->Parameters[0].bValue = mDraw;
}

bool EActionEquipWeapon::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  return archive.Write(mDraw) != 0;
}

// For an earlier version the short circuit skips the base class, which would otherwise read the
// flag's bytes as its own.
bool EActionEquipWeapon::SerializeFrom(Archive& archive) {
  // The earlier block held the flag alone.
  if (archive.GetVersion() >= static_cast<int>(EScene::kUnitActionBaseBlockVersion) && !EAction::SerializeFrom(archive))
    return false;
  ArchiveBlockReader in(archive, kClassName);
  return in.Bool(mDraw, "the draw flag");
}

EActionEquipWeapon* EGenericObject::PushActionEquipWeapon(int mode, unsigned char draw) {
  return PushAction<EActionEquipWeapon>(mode, draw);
}
