/*
 * Brings a vehicle's supports back in, playing one animation after another and clearing the
 * installed state at the end. Update chooses between the ladder and the crane sequence by the type
 * of the vehicle's role and aborts for any other owner. Both sequences keep their place in mState,
 * where the ladder uses 0 to 3 and the crane 0 and 1, and each tick does at most one transition.
 */
#include "actions/eactiondeinstall.h"

#include <cmath>

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "engine/math/visboundingbox.h"
#include "engine/model/vismodel.h"
#include "engine/scene/visbaseentity.h"
#include "units/evehicle.h"
#include "units/mpplaydlkbasketanimevent.h"
#include "units/vehiclerolebkf.h"
#include "units/vehicleroledlk.h"
#include "world/blockreader.h"
#include "world/eopenhouse.h"
#include "world/scenelink.h"

namespace {

// A null object is passed over, so a missing part does not stop the sequence.
void DeinstallAnimate(EGenericObject* object, const char* name) {
  if (object != nullptr) object->SetAnimation(BLString(name), true, false, false);
}

}  // namespace

unsigned char EActionDeinstall::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

// The state is reset together with the owner, so the sequence begins at its first animation.
bool EActionDeinstall::SetOwner(EGenericObject* owner) {
  if (!EAction::SetOwner(owner)) return false;
  mState = 0;
  mElapsed = 0.0f;
  return true;
}

int EActionDeinstall::Update() {
  if (mOwner == nullptr || mOwner->mType != ACTOR_VEHICLE) return UPDATE_ABORT;
  auto* vehicle = static_cast<EVehicle*>(mOwner);
  VehicleRole* role = vehicle->GetRole();
  if (auto* ladder = dynamic_cast<VehicleRoleDLK*>(role)) return UpdateLadder(*vehicle, *ladder);
  if (auto* crane = dynamic_cast<VehicleRoleBKF*>(role)) return UpdateCrane(*vehicle, *crane);
  return UPDATE_ABORT;
}

int EActionDeinstall::UpdateLadder(EVehicle& vehicle, VehicleRoleDLK& ladder) {
  mElapsed += GetSceneLink().StepLength();
  // This check runs on every tick, so the action also ends if the ladder stops being installed
  // halfway through.
  if (!ladder.mInstalled) return UPDATE_DONE;
  EGenericObject* basket = ladder.GetPart(VehicleRoleDLK::kBasket);
  switch (mState) {
    case 0: {
      DeinstallAnimate(basket, "dlk_basket_up");
      DeinstallAnimate(ladder.GetPart(VehicleRoleDLK::kCannon), "dlk_basket_up");
      ladder.mMoving = true;
      const SceneLink& link = GetSceneLink();
      // Only a server session passes the basket's animation on, so that its clients can show it
      // too.
      if (link.IsServerSession() && link.queueEventForClients != nullptr)
        link.queueEventForClients(new MPPlayDLKBasketAnimEvent(vehicle.mID, BLString("dlk_basket_up")));
      mElapsed = 0.0f;
      mState = 1;
      return UPDATE_RUNNING;
    }
    case 1:
      // A missing basket counts as finished; otherwise the sequence would wait in this state
      // forever.
      if (basket == nullptr || basket->IsAnimationFinished()) mState = 2;
      return UPDATE_RUNNING;
    case 2:
      DeinstallAnimate(&vehicle, "dlk_support_in");
      mState = 3;
      mElapsed = 0.0f;
      return UPDATE_RUNNING;
    case 3: {
      if (!vehicle.IsAnimationFinished()) return UPDATE_RUNNING;
      // The installed flag may fall only in this last state. Cleared earlier, the check at the top
      // would end the action before the house and the basket are reset.
      ladder.SetInstalled(false);
      EGenericObject* house = ladder.GetTargetObject();
      // The house is reached through the ladder's target, so its flag has to be cleared before the
      // target is dropped.
      if (house != nullptr && house->mType == ACTOR_OPEN_HOUSE) static_cast<EOpenHouse*>(house)->mLadderInstalled = false;
      ladder.SetTargetObject(nullptr);
      ladder.mMoving = false;
      // The basket's trace box back to its model's.
      if (basket != nullptr && basket->mEntity != nullptr) {
        // The box starts out empty, with its minimum above its maximum, until the model fills in
        // its own bounds.
        VisBoundingBox_cl box(VisVector_cl(3.4028235e38f, 3.4028235e38f, 3.4028235e38f),
                              VisVector_cl(-3.4028235e38f, -3.4028235e38f, -3.4028235e38f));
        if (VisModelInterface_cl* model = basket->mEntity->GetModel()) model->GetModelBoundingBox(box);
        basket->mEntity->SetCustomTraceBBox(&box);
      }
      return UPDATE_DONE;
    }
    default: return UPDATE_ABORT;
  }
}

int EActionDeinstall::UpdateCrane(EVehicle& vehicle, VehicleRoleBKF& crane) {
  if (!crane.mSupportsOut) return UPDATE_DONE;
  if (mState == 0) {
    // From the moment the supports start to move the action can no longer be interrupted, so the
    // animation and mSupportsOut do not drift apart.
    mInterruptible = false;
    DeinstallAnimate(&vehicle, "supports_in");
    mState = 1;
    return UPDATE_RUNNING;
  }
  if (mState == 1 && vehicle.IsAnimationFinished()) {
    crane.mSupportsOut = false;
    return UPDATE_DONE;
  }
  return UPDATE_RUNNING;
}

bool EActionDeinstall::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mState));
  return archive.Write(mElapsed) != 0;
}

bool EActionDeinstall::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t state = 0;
  float elapsed = 0.0f;
  if (!in.Int(state, "the state") || !in.Float(elapsed, "the time")) return false;
  // A state outside 0 to 3 has no step in the ladder's switch and would only abort there, so it is
  // refused on loading.
  if (state < 0 || state > 3) return in.Fail("the state %d lies outside 0 and 3", state);
  if (!std::isfinite(elapsed)) return in.Fail("the time is not a number");
  mState = state;
  mElapsed = elapsed;
  return true;
}

EActionDeinstall* EGenericObject::PushActionDeinstall(int mode) { return PushAction<EActionDeinstall>(mode); }
