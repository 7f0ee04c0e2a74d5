/*
 * Drives a vehicle's light mast in two phases kept in mPhase. Phase 0 checks the request and
 * starts a mast animation; phase 1 waits for it to finish. Lights go on only after that wait but
 * go off as the animation starts, so the wait phase has nothing left to do when switching off.
 */
#include "actions/eactionlighton.h"

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/evehicle.h"
#include "units/vehiclerolerw.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"

unsigned char EActionLightOn::GetStaticClassId() {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

unsigned char EActionLightOn::GetClassId() const { return GetStaticClassId(); }

bool EActionLightOn::Init(EGenericObject* owner, bool on) {
  if (!SetOwner(owner) || owner == nullptr || owner->mType != ACTOR_VEHICLE) return false;
  mOn = on;
  mPhase = 0;
  return true;
}

int EActionLightOn::Update() {
  if (mOwner == nullptr || mOwner->mType != ACTOR_VEHICLE) return UPDATE_DONE;
  auto* role = dynamic_cast<VehicleRoleRW*>(static_cast<EVehicle*>(mOwner)->GetRole());
  if (role == nullptr || role->mType != VehicleRoleRW::kType || role->GetMast() == nullptr) return UPDATE_DONE;
  if (mPhase == 1) {
    if (!role->GetMast()->IsAnimationFinished()) return UPDATE_RUNNING;
    if (mOn) role->SetLightOn(true);
    return UPDATE_DONE;
  }
  // Reached only in phase 0, so a request that changes nothing ends before an animation starts.
  if (mOn == role->mLightOn) return UPDATE_DONE;
  if (mOn) {
    if (mOwner->mMoving) return UPDATE_DONE;
    role->PlayMastAnimation(0);
  } else {
    role->PlayMastAnimation(1);
    role->SetLightOn(false);
  }
  mPhase = 1;
  return UPDATE_RUNNING;
}

bool EActionLightOn::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mOn);
  // Saved as a flag, which is enough for phases 0 and 1; a phase 2 would load as 1.
  return archive.Write(mPhase != 0) != 0;
}

bool EActionLightOn::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  bool phase = false;
  // Reads in the order SerializeTo writes: the switch, then the phase.
  if (!in.Bool(mOn, "the switch") || !in.Bool(phase, "the phase")) return false;
  mPhase = phase ? 1 : 0;
  return true;
}

EActionLightOn* EGenericObject::PushActionLightOn(int mode, bool on) { return PushAction<EActionLightOn>(mode, on); }
