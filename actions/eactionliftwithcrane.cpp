/*
 * Drives a crane truck's role through a lift, with Update polling one boom or hook movement per
 * state until the role reports it done. Owner and target are looked up again in each step, and a
 * lost target or role aborts. When the target is a signal object, FindSunkenObject swaps it for a
 * sunken one, and mUnderwater then changes how the boom aims, how high the load goes and whether
 * it splashes. A mission can drop the load while it rises by setting mReleaseRequest. If the hook
 * cannot reach, the crane is stowed and the action still ends as done.
 */
#include "actions/eactionliftwithcrane.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/eactionlist.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "baselib/strings/textutil.h"
#include "gfx/particleeffect.h"
#include "router/eroutefinder.h"
#include "units/evehicle.h"
#include "units/vehiclerolebkf.h"
#include "units/vehiclerolefmb.h"
#include "world/blockreader.h"
#include "world/escene.h"
#include "world/evirtualobject.h"
#include "world/scenegrid.h"
#include "world/scenelink.h"

namespace {

// Returns null for anything but a vehicle of this type, so callers need one test before using the
// role.
VehicleRoleBKF* LiftCraneRole(EGenericObject* owner) {
  if (owner == nullptr || owner->mType != ACTOR_VEHICLE) return nullptr;
  auto* vehicle = static_cast<EVehicle*>(owner);
  if (vehicle->GetVehicleType() != VehicleRoleBKF::kType) return nullptr;
  return dynamic_cast<VehicleRoleBKF*>(vehicle->GetRole());
}

bool LiftIsSignal(const EActor* actor) { return actor->mName == u"fgrr_signal"; }

float LiftDistance(const VisVector_cl& a, const VisVector_cl& b) { return (a - b).GetLength(); }

}  // namespace

unsigned char EActionLiftWithCrane::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionLiftWithCrane::Init(EGenericObject* owner, EGenericObject* target) {
  if (!SetOwner(owner) || target == nullptr) return false;
  mState = 0;
  mSignalId = -1;
  mTargetId = target->mID;
  mUnderwater = mSplashed = false;
  mReleaseRequest = 0;
  mAreaTop = 0.0f;
  return true;
}

// Works in two passes: first the nearest virtual object with the terrain name "Diver" around a
// point 10 below the given one, then the nearest recoverable object inside it. When it returns -1,
// the caller stores that as the target id and the next Update aborts.
int32_t EActionLiftWithCrane::FindSunkenObject(const VisVector_cl& point) {
  if (gScene == nullptr) return -1;
  const VisVector_cl q = point - VisVector_cl(0.0f, 0.0f, 10.0f);
  SceneGrid& grid = gScene->GetSceneGrid();
  // The grid's hits are copied before anything else is asked of the scene.
  std::vector<EActor*> near;
  if (grid.GetActorsInArea(q.x, q.y, q.z, kAreaSearch, ACTOR_VIRTUAL))
    for (int i = 0; i < grid.GetResultCount(); ++i) near.push_back(grid.GetResult(i));
  EVirtualObject* area = nullptr;
  float nearest = 0.0f;
  for (EActor* actor : near) {
    if (actor->mType != ACTOR_VIRTUAL) continue;
    auto* candidate = static_cast<EVirtualObject*>(actor);
    if (BLStrICmp(candidate->GetTerrain().mName.Text(), "Diver") != 0) continue;
    const float distance = LiftDistance(candidate->GetPosition(), q);
    // An area no nearer than the best so far is dropped before its polygon is asked. Of those that
    // remain, the first to contain the point ends the search.
    if (area != nullptr && distance >= nearest) continue;
    area = candidate;
    nearest = distance;
    // Follows the chosen area, because the splash in state 3 is timed by the top of its box.
    mAreaTop = candidate->mBox.m_vMax.z;
    if (candidate->GetPolygon().IsInside(q.x, q.y)) break;
  }
  if (area == nullptr) return -1;
  area->CollectActors(ACTOR_OBJECT | ACTOR_VEHICLE | ACTOR_PERSON);
  int32_t found = -1;
  float best = 0.0f;
  for (int i = 0; i < area->mCollected.GetCount(); ++i) {
    EActor* actor = area->mCollected[i];
    if (actor == nullptr || actor->mType == ACTOR_PERSON) continue;
    auto* object = static_cast<EGenericObject*>(actor);
    if (actor->mType == ACTOR_VEHICLE && static_cast<EVehicle*>(object)->GetVehicleType() == VehicleRoleFMB::kType)
      continue;
    // The signal may lie in the area itself and must not be found as its own debris.
    if (!object->IsFlagSet(OF_RECOVERABLE) || LiftIsSignal(object)) continue;
    const float distance = LiftDistance(object->mPosition, q);
    if (found != -1 && distance >= best) continue;
    found = object->mID;
    best = distance;
  }
  if (found != -1) mUnderwater = true;
  return found;
}

bool EActionLiftWithCrane::PushInstall() {
  // The supports go out first; the install action puts them out.
  return mOwner->PushActionInstall(ACTION_INSERT, mOwner) != nullptr;
}

// Called in each step of state 2 until the hook is down. Running without a change of state means
// that the hook is still on its way.
int EActionLiftWithCrane::Hook(EGenericObject* target, VehicleRoleBKF& role) {
  if (target->IsFlagSet(OF_BLOCKED)) return UPDATE_ABORT;
  if (ERouteFinder* router = ERouteFinder::GetInstance()) router->UpdateObject(target);
  VisVector_cl grip = target->mPosition;
  // The grip starts as the target's position and is passed to the role to be refined; its height
  // is then what the hook is lowered to.
  role.GetHookTarget(1, target, grip);
  if (!role.LowerHookTo(grip.z)) return UPDATE_RUNNING;
  // The role gave up on the way down. States 5 and 6 bring the crane back in, with nothing
  // attached.
  if (role.mAborted) {
    mState = 5;
    return UPDATE_RUNNING;
  }
  role.SetCarriedObject(target);
  const SceneLink& link = GetSceneLink();
  if (link.missionStartLiftWithCrane != nullptr) link.missionStartLiftWithCrane(target);
  mState = 3;
  if (mUnderwater) {
    EGenericObject* signal = gScene != nullptr && mSignalId != -1 ? gScene->GetObject(mSignalId) : nullptr;
    if (signal != nullptr) signal->PushActionDeleteOwner(ACTION_NEWLIST);
    mSignalId = -1;
    // Only the height of the lift point is used by the lift. A sunken load rises to 220 above the
    // truck, so a truck at 40 lifts it to 260, whatever depth it came from.
    mLiftPoint.z = mOwner->mPosition.z + 220.0f;
  } else {
    mLiftPoint = target->mPosition;
    role.GetHookTarget(2, target, mLiftPoint);
  }
  return UPDATE_RUNNING;
}

int EActionLiftWithCrane::Update() {
  VehicleRoleBKF* role = LiftCraneRole(mOwner);
  EGenericObject* target = gScene != nullptr && mTargetId != -1 ? gScene->GetObject(mTargetId) : nullptr;
  if (target == nullptr || role == nullptr) return UPDATE_ABORT;
  switch (mState) {
    case 0:
      if (role->GetCarriedObject() != nullptr || !role->CanTake(mOwner->mPosition, target)) return UPDATE_ABORT;
      // mState stays 0 while the inserted install action runs, so all tests of this state are made
      // again once the supports are out.
      if (!role->mSupportsOut) return PushInstall() ? UPDATE_RUNNING : UPDATE_ABORT;
      mState = 1;
      if (LiftIsSignal(target)) {
        mSignalId = mTargetId;
        // The signal's id is kept apart so that Hook can delete the signal once its debris hangs
        // on the crane.
        mTargetId = FindSunkenObject(target->mPosition);
      }
      return UPDATE_RUNNING;
    case 1:
      if (role->AimAt(target, mUnderwater)) mState = 2;
      return UPDATE_RUNNING;
    case 2:
      return Hook(target, *role);
    case 3: {
      if (mReleaseRequest == 1) {
        mInterruptible = false;
        mState = 4;
        target->DisablePhysicsSimulation(false);
        target->PushActionTag(ACTION_NEWLIST, "fgrr_debris_touched");
        // Without a target id the next Update aborts at its first test, which is how a released
        // load ends the action.
        mTargetId = -1;
        role->SetCarriedObject(nullptr);
        return UPDATE_RUNNING;
      }
      if (role->LiftLoad(mLiftPoint.z)) return UPDATE_DONE;
      EGenericObject* hooked = role->GetCarriedObject();
      // The load counts as surfacing 30 below the top of the area: with a top of 100 it splashes
      // from a height of 70 on.
      if (mUnderwater && !mSplashed && hooked != nullptr && mAreaTop <= hooked->mPosition.z + 30.0f) {
        // Set before the effect is created, so a failed creation is not tried again in each step.
        mSplashed = true;
        if (mSplash.Create(BLString(kSplash)) && mSplash.Get() != nullptr) {
          mSplash.Get()->SetPosition(hooked->mPosition);
          SendEffectToClients(mSplash.Get());
        }
      }
      return UPDATE_RUNNING;
    }
    case 5:
      if (role->PrepareStow()) mState = 6;
      return UPDATE_RUNNING;
    case 6:
      return role->Stow() ? UPDATE_DONE : UPDATE_RUNNING;
    default:
      return UPDATE_RUNNING;
  }
}

void EActionLiftWithCrane::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback == nullptr) return;
  callback->Parameters[0].iValue = mTargetId;
  // The address points into this action and is valid only as long as the action exists.
  callback->Parameters[1].pValue = &mReleaseRequest;
}

bool EActionLiftWithCrane::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mTargetId));
  archive.WriteUInt(static_cast<uint32_t>(mState));
  archive.Write(static_cast<int>(mSignalId));
  archive.Write(mUnderwater);
  // The effect itself is not saved; this flag keeps a loaded lift from splashing a second time.
  archive.Write(mSplashed);
  archive.Write(mAreaTop);
  archive.Write(mLiftPoint);
  return archive.Write(static_cast<int>(mReleaseRequest)) != 0;
}

bool EActionLiftWithCrane::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t target = -1, signal = -1, release = 0;
  uint32_t state = 0;
  bool underwater = false, splashed = false;
  float top = 0.0f;
  VisVector_cl lift;
  if (!in.Int(target, "the target") || !in.UInt(state, "the state") || !in.Int(signal, "the signal object") ||
      !in.Bool(underwater, "the under-water switch") || !in.Bool(splashed, "the splash switch") ||
      !in.Float(top, "the area's top") || !in.Vector(lift, "the lift point") || !in.Int(release, "the release request"))
    return false;
  // The state is unsigned here, so a negative one is refused by the same test.
  if (state > 6) return in.Fail("the state %u lies outside 0 and 6", state);
  if (!std::isfinite(top) || !std::isfinite(lift.x) || !std::isfinite(lift.y) || !std::isfinite(lift.z))
    return in.Fail("the heights are not numbers");
  mTargetId = target;
  mState = static_cast<int32_t>(state);
  mSignalId = signal;
  mUnderwater = underwater;
  mSplashed = splashed;
  mAreaTop = top;
  mLiftPoint = lift;
  mReleaseRequest = release;
  return true;
}

EActionLiftWithCrane* EGenericObject::PushActionLiftWithCrane(int mode, EGenericObject* target) {
  return PushAction<EActionLiftWithCrane>(mode, target);
}
