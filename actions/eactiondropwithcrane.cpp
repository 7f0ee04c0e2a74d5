/*
 * Works through the drop as a state machine that moves on by at most one state per Update and
 * leaves the actual crane work to the vehicle's role. Each Update looks the role up afresh and
 * aborts when the owner has none. CarryTowards, LowerLoad, PrepareStow and Stow are called again
 * step after step until they return true, and only then does the action go on. Beyond the base
 * class's data only mState and mPosition are saved, so a loaded action resumes in the state it had
 * reached.
 */
#include "actions/eactiondropwithcrane.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/evehicle.h"
#include "units/vehiclerolebkf.h"
#include "world/blockreader.h"
#include "world/scenelink.h"

namespace {

constexpr int kCraneStatistic = 13;

// The mType check has to come before the static_cast; an owner of another kind or vehicle type
// yields null.
VehicleRoleBKF* DropCraneRole(EGenericObject* owner) {
  if (owner == nullptr || owner->mType != ACTOR_VEHICLE) return nullptr;
  auto* vehicle = static_cast<EVehicle*>(owner);
  if (vehicle->GetVehicleType() != VehicleRoleBKF::kType) return nullptr;
  return dynamic_cast<VehicleRoleBKF*>(vehicle->GetRole());
}

}  // namespace

unsigned char EActionDropWithCrane::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionDropWithCrane::Init(EGenericObject* owner, float x, float y, float z) {
  if (!SetOwner(owner)) return false;
  mState = 0;
  mPosition = VisVector_cl(x, y, z);
  return true;
}

int EActionDropWithCrane::Update() {
  VehicleRoleBKF* role = DropCraneRole(mOwner);
  if (role == nullptr) return UPDATE_ABORT;
  switch (mState) {
    case 0:
      if (role->GetCarriedObject() == nullptr || !role->IsReachable(mOwner->mPosition, mPosition)) return UPDATE_ABORT;
      mState = 1;
      return UPDATE_RUNNING;
    case 1: {
      // Asked again in each step of the swing, in case the load has gone since state 0; later
      // states no longer ask.
      if (role->GetCarriedObject() == nullptr) return UPDATE_ABORT;
      VisVector_cl point = mPosition;
      if (role->CarryTowards(point)) mState = 2;
      return UPDATE_RUNNING;
    }
    case 2:
      if (!role->LowerLoad()) return UPDATE_RUNNING;
      // Stopped on the way: the load is let go where it touched, the boom stays out.
      if (role->mAborted) return UPDATE_DONE;
      mState = 3;
      return UPDATE_RUNNING;
    case 3:
      mState = 4;
      return UPDATE_RUNNING;
    case 4:
      if (role->PrepareStow()) mState = 5;
      return UPDATE_RUNNING;
    case 5: {
      if (!role->Stow()) return UPDATE_RUNNING;
      const SceneLink& link = GetSceneLink();
      // Counted on the server only, and only after a full stow: a drop that ends early in state 2
      // never gets here.
      if (link.IsServer() && link.addCommandStatistic != nullptr)
        link.addCommandStatistic(mOwner->mPlayer, kCraneStatistic);
      return UPDATE_DONE;
    }
    default:
      return UPDATE_RUNNING;
  }
}

void EActionDropWithCrane::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback == nullptr) return;
  callback->Parameters[0].fValue = mPosition.x;
  callback->Parameters[1].fValue = mPosition.y;
  callback->Parameters[2].fValue = mPosition.z;
}

bool EActionDropWithCrane::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.WriteUInt(static_cast<uint32_t>(mState));
  return archive.Write(mPosition) != 0;
}

bool EActionDropWithCrane::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  uint32_t state = 0;
  VisVector_cl position;
  if (!in.UInt(state, "the state") || !in.Vector(position, "the point")) return false;
  // Update's default branch reports RUNNING without changing anything, so an action with state 6
  // would never end. The members are set only after all checks have passed.
  if (state > 5) return in.Fail("the state %u lies outside 0 and 5", state);
  if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
    return in.Fail("the point is not a number");
  mState = static_cast<int32_t>(state);
  mPosition = position;
  return true;
}

EActionDropWithCrane* EGenericObject::PushActionDropWithCrane(int mode, float x, float y, float z) {
  return PushAction<EActionDropWithCrane>(mode, x, y, z);
}
