#include "actions/eactionextinguish.h"

#include <cmath>

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"

unsigned char EActionExtinguish::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionExtinguish::Init(EGenericObject* owner, EGenericObject* target, float amount) {
  if (owner == nullptr || target == nullptr || !std::isfinite(amount)) return false;
  mOwner = owner;
  mTargetId = target->mID;
  mAmount = amount;
  return true;
}

int EActionExtinguish::Update() {
  EGenericObject* target = gScene != nullptr ? gScene->GetObject(mTargetId) : nullptr;
  if (mOwner == nullptr || target == nullptr) return 2;
  target->ReceiveEnergy(ENERGYTYPE_WATER, mAmount, mOwner);
  return target->IsBurning() ? kRunning : kFinished;
}

bool EActionExtinguish::SerializeTo(Archive& archive) {
  archive.Write(static_cast<int>(mTargetId));
  return archive.Write(mAmount) != 0;
}

bool EActionExtinguish::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "EActionExtinguish");
  return in.Int(mTargetId, "the target") && in.Float(mAmount, "the amount");
}

EActionExtinguish* EGenericObject::PushActionExtinguish(int mode, EGenericObject* target, float amount) {
  return PushAction<EActionExtinguish>(mode, target, amount);
}
