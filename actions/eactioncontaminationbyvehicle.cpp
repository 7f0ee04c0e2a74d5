/*
 * Keeps a contamination source working tick after tick, where the owner is either a cloud object
 * tied to a parent vehicle or a vehicle that is the source itself. Update tells the two apart by
 * the owner's type, moves a cloud along with its parent, and then exposes the surroundings unless
 * the vehicle is being carried. The parent is held as an id and looked up anew each tick, so no
 * pointer to it outlives the tick.
 */
#include "actions/eactioncontaminationbyvehicle.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/contaminationexposure.h"
#include "actions/eactioncontaminationbyobject.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/evehicle.h"
#include "world/escene.h"

unsigned char EActionContaminationByVehicle::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

// A null vehicle is accepted and stored as id -1, which suits a vehicle that is its own source.
// The kind must be 0, 1 or 2 and the range finite, otherwise nothing but the owner has been set.
bool EActionContaminationByVehicle::Init(EGenericObject* owner, EGenericObject* vehicle, int kind, float range) {
  if (!SetOwner(owner)) return false;
  if (kind < 0 || kind > 2 || !std::isfinite(range)) return false;
  mParentId = vehicle != nullptr ? vehicle->mID : -1;
  mKind = kind;
  mRange = range;
  mEffectOn = true;
  return true;
}

int EActionContaminationByVehicle::Update() {
  if (mOwner == nullptr || gScene == nullptr) return UPDATE_ABORT;
  if (mOwner->mType == ACTOR_OBJECT) {
    EVehicle* vehicle = gScene->GetVehicle(mParentId);
    // A cloud cannot outlive its vehicle: once the id no longer resolves, the action ends for
    // good.
    if (vehicle == nullptr) return UPDATE_DONE_FINAL;
    FollowContaminationParent(*mOwner, *vehicle);
    if (vehicle->mCarrierID != -1) {
      // mEffectOn remembers the last switch, so the particle effect is stopped or started only
      // when the carried state changes.
      if (mEffectOn) mOwner->StopParticleEffect();
      mEffectOn = false;
      return UPDATE_RUNNING;
    }
    if (!mEffectOn) mOwner->StartParticleEffect();
    mEffectOn = true;
  } else if (mOwner->mType == ACTOR_VEHICLE && mOwner->mCarrierID != -1) {
    // A carried source vehicle exposes nobody, but the action stays alive and resumes once the
    // carrier id is -1 again.
    return UPDATE_RUNNING;
  }
  ExposeAroundSource(*mOwner, mKind, mRange);
  return UPDATE_RUNNING;
}

void EActionContaminationByVehicle::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  ContaminationInfo(callback, mParentId, mKind, mRange, mEffectOn);
}

bool EActionContaminationByVehicle::SerializeTo(Archive& archive) {
  return EAction::SerializeTo(archive) && WriteContaminationBlock(archive, mParentId, mKind, mRange, mEffectOn);
}

bool EActionContaminationByVehicle::SerializeFrom(Archive& archive) {
  return EAction::SerializeFrom(archive) &&
         ReadContaminationBlock(archive, kClassName, mParentId, mKind, mRange, mEffectOn);
}

EActionContaminationByVehicle* EGenericObject::PushActionContaminationByVehicle(int mode, EGenericObject* vehicle,
                                                                                int kind, float range) {
  return PushAction<EActionContaminationByVehicle>(mode, vehicle, kind, range);
}
