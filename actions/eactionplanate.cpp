/*
 * Flattens an object with a wheel loader by counting simulation steps in mElapsed. The first
 * update starts animation and sound, later ones add time until the dust starts and finally the
 * target is changed. The target stays in the scene with a new model but is taken out of the scene
 * grid and the route finder. Progress lives in mElapsed and mDustStarted, both saved, so a loaded
 * action resumes where it stood.
 */
#include "actions/eactionplanate.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "gfx/particleeffect.h"
#include "net/esoundplayer.h"
#include "physics/phcollisionmode.h"
#include "physics/phobject.h"
#include "router/eroutefinder.h"
#include "units/evehicle.h"
#include "units/vehiclerolerl.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenegrid.h"
#include "world/scenelink.h"
#include "world/terraintype.h"

namespace {

// Returns null unless the owner is a vehicle whose role is a wheel loader's. Init uses it to
// refuse other owners, Update to fetch the role again each time.
VehicleRoleRL* PlanateLoader(EGenericObject* owner) {
  if (owner == nullptr || owner->mType != ACTOR_VEHICLE) return nullptr;
  VehicleRole* role = static_cast<EVehicle*>(owner)->GetRole();
  if (role == nullptr || role->mType != VehicleRoleRL::kType) return nullptr;
  return dynamic_cast<VehicleRoleRL*>(role);
}

}  // namespace

unsigned char EActionPlanate::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionPlanate::Init(EGenericObject* owner, EGenericObject* target) {
  if (!SetOwner(owner) || target == nullptr || PlanateLoader(owner) == nullptr) return false;
  mInterruptible = false;
  mTargetId = target->mID;
  return true;
}

int EActionPlanate::Update() {
  // The target is looked up by id on every update; if it disappears during the work, the action
  // aborts. A target found also proves that gScene is set for the rest of the method.
  EGenericObject* target = gScene != nullptr && mTargetId >= 0 ? gScene->GetObject(mTargetId) : nullptr;
  if (target == nullptr) return kAbort;
  VehicleRoleRL* loader = PlanateLoader(mOwner);
  if (loader == nullptr) return kRunning;
  // A negative time marks an action not yet begun. This update only starts the show and adds no
  // time.
  if (mElapsed < 0.0f) {
    mOwner->SetAnimation(BLString("none"), true, false, false);
    mOwner->SetAnimation(BLString("bulldoze"), true, false, false);
    mElapsed = 0.0f;
    if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
      sounds->PlaySample3D(BLWString(u"mod:/Audio/FX/Vehicles/caterpillar02.wav"), mOwner->mPosition.x,
                           mOwner->mPosition.y, mOwner->mPosition.z, false);
    return kRunning;
  }
  SceneLink& link = GetSceneLink();
  const float step = link.StepLength();
  mElapsed += step;
  // A sum of steps overshoots a whole second by its rounding: 20 steps of
  // 0.05 are one second, not more.
  const float slack = 0.001f * step;
  // With steps of 0.05 the slack is 0.00005: after 20 steps the sum is about 1.0 and waits, the
  // 21st step starts the dust. The flag keeps the dust from restarting on later updates or after a
  // load. Returning here leaves the flattening to a later update, even if one long step passes
  // both limits.
  if (mElapsed > 1.0f + slack && mDustStarted == 0) {
    loader->RestartDust(target->mPosition);
    if (loader->GetDust() != nullptr) SendEffectToClients(loader->GetDust());
    mDustStarted = 1;
    return kRunning;
  }
  if (!(mElapsed > 2.0f + slack)) return kRunning;
  // The hook is told before the target is altered, so it still sees the old model, flags and
  // terrain.
  if (link.HasGame() && link.onObjectRemoved != nullptr) link.onObjectRemoved(target);
  target->ChangeModel(kFlatModel);
  target->ClearFlag(OF_BULLDOZABLE);
  target->mTerrain = TERRAIN_SQUAD;
  if (target->mPhysicsObject != nullptr) target->mPhysicsObject->SetCollisionMode(PHYSIC_COLLISION_NOTRACELINE);
  gScene->GetSceneGrid().RemoveActor(target, true);
  // The route finder may already be destroyed, so that is asked before the instance is fetched.
  if (!ERouteFinder::IsDestroyed())
    if (ERouteFinder* router = ERouteFinder::GetInstance()) router->RemoveObject(target);
  return kFinished;
}

void EActionPlanate::GetInfo(ActionCallback* callback) {
  // The base method is not called, so the owner is filled in here.
  if (callback == nullptr) return;
  callback->Owner = mOwner;
  callback->Parameters[0].iValue = mTargetId;
  callback->Parameters[1].iValue = mDustStarted;
}

bool EActionPlanate::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mTargetId);
  archive.Write(mDustStarted);
  archive.Write(mElapsed);
  return !archive.IsDamaged();
}

bool EActionPlanate::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t target = -1, dust = 0;
  float elapsed = -1.0f;
  if (!in.Int(target, "the target's id") || !in.Int(dust, "the dust flag") || !in.Float(elapsed, "the time"))
    return false;
  // A NaN would fail both time comparisons in Update, and the action would never finish. A
  // negative time is accepted and means that the start is still to come.
  if (!std::isfinite(elapsed)) return in.Fail("the time is not a number");
  mTargetId = target;
  mDustStarted = dust;
  mElapsed = elapsed;
  return true;
}

EActionPlanate* EGenericObject::PushActionPlanate(int mode, EGenericObject* target) {
  return PushAction<EActionPlanate>(mode, target);
}
