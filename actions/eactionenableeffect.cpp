#include "actions/eactionenableeffect.h"

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/evehicle.h"
#include "world/blockreader.h"

unsigned char EActionEnableEffect::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionEnableEffect::Init(EGenericObject* owner, bool enable) {
  if (owner == nullptr) return false;
  mOwner = owner;
  mEnable = enable;
  return true;
}

int EActionEnableEffect::Update() {
  if (mOwner == nullptr || mOwner->mType != ACTOR_VEHICLE) return kFinished;
  if (static_cast<EVehicle*>(mOwner)->GetVehicleType() != kPlaneType) return kFinished;
  if (sCloudSwitch != nullptr) sCloudSwitch(mOwner, mEnable);
  return kFinished;
}

bool EActionEnableEffect::SerializeTo(Archive& archive) { return archive.Write(mEnable) != 0; }

bool EActionEnableEffect::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "EActionEnableEffect");
  return in.Bool(mEnable, "the enable flag");
}

EActionEnableEffect* EGenericObject::PushActionEnableEffect(int mode, bool enable) {
  return PushAction<EActionEnableEffect>(mode, enable);
}
