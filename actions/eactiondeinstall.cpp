#include "actions/eactiondeinstall.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/ladderparts.h"
#include "baselib/streams/archive.h"
#include "units/evehicle.h"
#include "units/vehiclerolebkf.h"
#include "units/vehicleroledlk.h"
#include "world/blockreader.h"
#include "world/eopenhouse.h"
#include "world/scenelink.h"

unsigned char EActionDeinstall::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionDeinstall::SetOwner(EGenericObject* owner) {
  if (!EAction::SetOwner(owner)) return false;
  mState = 0;
  mElapsed = 0.0f;
  return true;
}

int EActionDeinstall::Update() {
  EVehicle* vehicle = LadderVehicleOf(mOwner);
  if (vehicle == nullptr) return UPDATE_ABORT;
  if (VehicleRoleDLK* ladder = LadderRoleOf(vehicle)) return UpdateLadder(*vehicle, *ladder);
  if (CraneRoleOf(vehicle) != nullptr) return UpdateCrane(*vehicle);
  return UPDATE_ABORT;
}

int EActionDeinstall::UpdateLadder(EVehicle& vehicle, VehicleRoleDLK& ladder) {
  mElapsed += GetSceneLink().StepLength();
  if (!ladder.mInstalled) return UPDATE_DONE;
  switch (mState) {
    case 0:
      PlayBasketAnimation(vehicle, ladder, BLString("dlk_basket_up"));
      ladder.mMoving = true;
      mElapsed = 0.0f;
      mState = 1;
      return UPDATE_RUNNING;
    case 1: {
      EGenericObject* basket = ladder.GetPart(VehicleRoleDLK::kBasket);
      if (basket == nullptr || basket->IsAnimationFinished()) mState = 2;
      return UPDATE_RUNNING;
    }
    case 2:
      vehicle.SetAnimation(BLString("dlk_support_in"), true, false, false);
      mState = 3;
      mElapsed = 0.0f;
      return UPDATE_RUNNING;
    case 3: {
      if (!vehicle.IsAnimationFinished()) return UPDATE_RUNNING;
      ladder.SetInstalled(false);
      EGenericObject* docked = ladder.GetTargetObject();
      if (docked != nullptr && docked->mType == ACTOR_OPEN_HOUSE) static_cast<EOpenHouse*>(docked)->mLadderInstalled = false;
      ladder.SetTargetObject(nullptr);
      ladder.mMoving = false;
      RestoreBasketTraceBox(ladder);
      return UPDATE_DONE;
    }
    default: return UPDATE_ABORT;
  }
}

int EActionDeinstall::UpdateCrane(EVehicle& vehicle) {
  VehicleRoleBKF& crane = *CraneRoleOf(&vehicle);
  if (!crane.mSupportsOut) return UPDATE_DONE;
  if (mState == 0) {
    mInterruptible = false;
    vehicle.SetAnimation(BLString("supports_in"), true, false, false);
    mState = 1;
  } else if (mState == 1 && vehicle.IsAnimationFinished()) {
    crane.mSupportsOut = false;
    return UPDATE_DONE;
  }
  return UPDATE_RUNNING;
}

void EActionDeinstall::GetInfo(ActionCallback* callback) {
  if (callback != nullptr) callback->Owner = mOwner;
}

bool EActionDeinstall::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mState);
  return archive.Write(mElapsed) != 0;
}

bool EActionDeinstall::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t state = 0;
  float elapsed = 0.0f;
  if (!in.Int(state, "the state") || !in.Float(elapsed, "the time")) return false;
  if (state < 0 || state > 3 || !std::isfinite(elapsed)) return in.Fail("state %d out of range", int(state));
  mState = state;
  mElapsed = elapsed;
  return true;
}

EActionDeinstall* EGenericObject::PushActionDeinstall(int mode) { return PushAction<EActionDeinstall>(mode); }
