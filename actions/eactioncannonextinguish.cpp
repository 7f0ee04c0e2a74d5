#include "actions/eactioncannonextinguish.h"

#include <cmath>

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehicleroledlk.h"
#include "world/blockreader.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

// The water the basket cannon gives per step.
constexpr float kWaterPerStep = 25.0f;

}  // namespace

unsigned char EActionCannonExtinguish::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionCannonExtinguish::Init(EGenericObject* owner, EGenericObject* target, float duration, int flag) {
  if (owner == nullptr || target == nullptr || !std::isfinite(duration)) return false;
  mOwner = owner;
  mTargetId = target->mID;
  mDuration = duration;
  mFlag = flag;
  return true;
}

VehicleRoleDLK* EActionCannonExtinguish::Ladder() const {
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON) return nullptr;
  EVehicle* vehicle = static_cast<EPerson*>(mOwner)->GetEnteredCar();
  if (vehicle == nullptr || vehicle->GetVehicleType() != VehicleRoleDLK::kType) return nullptr;
  auto* ladder = static_cast<VehicleRoleDLK*>(vehicle->GetRole());
  return ladder->mOccupantId == mOwner->mID ? ladder : nullptr;
}

int EActionCannonExtinguish::Update() {
  VehicleRoleDLK* ladder = Ladder();
  EGenericObject* target = gScene != nullptr ? gScene->GetObject(mTargetId) : nullptr;
  if (ladder == nullptr || target == nullptr || !target->IsBurning()) return kFinished;
  ladder->mCannonInUse = true;
  ladder->SetCannonTarget(target);
  target->ReceiveEnergy(ENERGYTYPE_WATER, kWaterPerStep, mOwner);
  mElapsed += GetSceneLink().StepLength();
  if (mDuration > 0.0f && mElapsed >= mDuration) return kFinished;
  return target->IsBurning() ? kRunning : kFinished;
}

void EActionCannonExtinguish::End(bool) {
  if (VehicleRoleDLK* ladder = Ladder()) {
    ladder->mCannonInUse = false;
    ladder->SetCannonTarget(nullptr);
  }
}

bool EActionCannonExtinguish::SerializeTo(Archive& archive) {
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(mDuration);
  archive.Write(mElapsed);
  return archive.Write(static_cast<int>(mFlag)) != 0;
}

bool EActionCannonExtinguish::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "EActionCannonExtinguish");
  return in.Int(mTargetId, "the target") && in.Float(mDuration, "the duration") &&
         in.Float(mElapsed, "the elapsed time") && in.Int(mFlag, "the flag");
}

EActionCannonExtinguish* EGenericObject::PushActionCannonExtinguish(int mode, EGenericObject* target, float duration,
                                                                    int flag) {
  return PushAction<EActionCannonExtinguish>(mode, target, duration, flag);
}
