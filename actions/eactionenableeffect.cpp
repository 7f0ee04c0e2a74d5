/*
 * Passes a stored switch to the plane's role in a single step. Init keeps the flag, Update hands
 * it to SetCloud and ends at once, and the flag is the only thing saved beyond the base class's
 * data.
 */
#include "actions/eactionenableeffect.h"

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/evehicle.h"
#include "units/vehiclerolelf.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"

unsigned char EActionEnableEffect::GetStaticClassId() {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

unsigned char EActionEnableEffect::GetClassId() const { return GetStaticClassId(); }

bool EActionEnableEffect::Init(EGenericObject* owner, bool enable) {
  if (!SetOwner(owner)) return false;
  mEnable = enable;
  return true;
}

int EActionEnableEffect::Update() {
  // The type check makes the static_cast below valid; the dynamic_cast then picks out the one role
  // that has a cloud, and a vehicle with another role or none just ends the action.
  if (mOwner == nullptr || mOwner->mType != ACTOR_VEHICLE) return UPDATE_DONE;
  // The plane's controller ignores a switch to the state it has.
  if (auto* plane = dynamic_cast<VehicleRoleLF*>(static_cast<EVehicle*>(mOwner)->GetRole())) plane->SetCloud(mEnable);
  return UPDATE_DONE;
}

void EActionEnableEffect::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  callback->Parameters[0].bValue = mEnable;
}

bool EActionEnableEffect::SerializeTo(Archive& archive) {
  // The base class's part comes first and then the flag, the same order in which SerializeFrom
  // reads them.
  return EAction::SerializeTo(archive) && archive.Write(mEnable) != 0;
}

bool EActionEnableEffect::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  return in.Bool(mEnable, "the enable flag");
}

EActionEnableEffect* EGenericObject::PushActionEnableEffect(int mode, bool enable) {
  return PushAction<EActionEnableEffect>(mode, enable);
}
