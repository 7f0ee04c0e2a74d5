/*
 * Acts as a gate in the owner's action list: Update answers in its first step, either done or
 * abort, and changes nothing itself. Init keeps just the vehicle's id, so the test applies to the
 * vehicle's condition when the action runs, not when it was pushed.
 */
#include "actions/eactionexaminevehicle.h"

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/evehicle.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"

unsigned char EActionExamineVehicle::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionExamineVehicle::Init(EGenericObject* owner, EGenericObject* vehicle) {
  if (!SetOwner(owner) || vehicle == nullptr) return false;
  mTargetId = vehicle->mID;
  return true;
}

int EActionExamineVehicle::Update() {
  EVehicle* vehicle = gScene != nullptr ? gScene->GetVehicle(mTargetId) : nullptr;
  // A vehicle that has left the scene counts like a destroyed one. A distance of exactly 50 still
  // passes.
  if (mOwner == nullptr || vehicle == nullptr || vehicle->mDestroyed ||
      mOwner->GetBoundingRadiusDistXYToObject(vehicle) > kReach)
    return UPDATE_ABORT;
  return UPDATE_DONE;
}

void EActionExamineVehicle::GetInfo(ActionCallback* callback) {
  if (callback == nullptr) return;
  // The owner is filled in here, as the base method is not called.
  callback->Owner = mOwner;
  callback->Parameters[0].iValue = mTargetId;
}

bool EActionExamineVehicle::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  return archive.Write(static_cast<int>(mTargetId)) != 0;
}

bool EActionExamineVehicle::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t target = 0;
  if (!in.Int(target, "the vehicle")) return false;
  // Set only after a successful read, so a failed one keeps the former id.
  mTargetId = target;
  return true;
}

EActionExamineVehicle* EGenericObject::PushActionExamineVehicle(int mode, EGenericObject* vehicle) {
  return PushAction<EActionExamineVehicle>(mode, vehicle);
}
