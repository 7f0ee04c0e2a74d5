/*
 * Runs the throw of a flash grenade as a state machine that Update steps, with mState deciding
 * what a step does. Init stores the target point, the wind-up states lead to the release, and
 * there the grenade is created, pushed off with one force and given its own fuse action. After
 * that the grenade goes on apart from the throw, which keeps its id and waits for the thrower's
 * animation. The archive pair saves the point, state, time and id, so a loaded throw goes on where
 * it stood.
 */
#include "actions/eactionthrow.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/eactionflashexplosion.h"
#include "actions/thrownobject.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "physics/phphysicsobject.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenelink.h"

unsigned char EActionThrow::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionThrow::Init(EGenericObject* owner, float x, float y, float z) {
  if (!SetOwner(owner)) return false;
  mTargetPoint.Set(x, y, z);
  mState = 0;
  mElapsed = 0.0f;
  return true;
}

// No line here moves state 0 or 1 on; that rests with StepThrowWindUp, which is handed mState. The
// owner's type is tested first because the cast to EPerson depends on it.
int EActionThrow::Update() {
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON) return UPDATE_ABORT;
  auto* owner = static_cast<EPerson*>(mOwner);
  mElapsed += GetSceneLink().StepLength();
  switch (mState) {
    case 0:
      // Tested before the wind-up alone: the release empties the hand, so the same test in state 3
      // would abort a good throw.
      if (owner->mEquipment != EQUIP_FLASHGRENADE) return UPDATE_ABORT;
      mElapsed = 0.0f;
      StepThrowWindUp(owner, mState);
      return UPDATE_RUNNING;
    case 1:
      StepThrowWindUp(owner, mState);
      return UPDATE_RUNNING;
    case 2: {
      owner->RemoveEquipment();
      EGenericObject* grenade = ReleaseThrownObject(owner, kPrototype, u"grenade");
      if (grenade == nullptr) return UPDATE_ABORT;
      if (PHPhysicsObject* body = SimulatingBody(grenade)) {
        body->WakeUp();
        const VisVector_cl at = body->GetPosition();
        grenade->ApplyForce(0, FlashGrenadeThrowForce(grenade->mPosition, mTargetPoint), at);
      } else {
        Console::GetCurrent()->PrintLog("?grenade has no/wrong physics object");
      }
      // Queued with or without a simulating body, so the fuse also runs on a grenade that got no
      // force.
      grenade->PushAction<EActionFlashExplosion>(ACTION_NEWLIST, kFuse);
      mGrenadeId = grenade->mID;
      mState = 3;
      return UPDATE_RUNNING;
    }
    case 3:
      return owner->IsAnimationFinished() ? UPDATE_DONE : UPDATE_RUNNING;
    default:
      return UPDATE_RUNNING;
  }
}

void EActionThrow::End(bool aborted) {
  (void)aborted;
  // Update aborts on a missing owner or one that is no person, so both can still be the case here.
  if (mOwner != nullptr && mOwner->mType == ACTOR_PERSON) static_cast<EPerson*>(mOwner)->UpdateIdleAnimation();
}

void EActionThrow::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback == nullptr) return;
  callback->Parameters[0].fValue = mTargetPoint.x;
  callback->Parameters[1].fValue = mTargetPoint.y;
  callback->Parameters[2].fValue = mTargetPoint.z;
  callback->Parameters[3].iValue = mGrenadeId;
}

bool EActionThrow::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mTargetPoint);
  archive.Write(static_cast<int>(mState));
  archive.Write(mElapsed);
  return archive.Write(static_cast<int>(mGrenadeId)) != 0;
}

// Reads in the order SerializeTo writes, into locals, so a block that fails a check leaves the
// members as they were.
bool EActionThrow::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  VisVector_cl point;
  int32_t state = 0, grenade = -1;
  float elapsed = 0.0f;
  if (!in.Vector(point, "the target point") || !in.Int(state, "the state") || !in.Float(elapsed, "the time") ||
      !in.Int(grenade, "the grenade"))
    return false;
  // A 4 would land in Update's default branch, which reports running on every step, and the throw
  // would never end.
  if (state < 0 || state > 3) return in.Fail("the state %d lies outside 0 to 3", state);
  if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z) || !std::isfinite(elapsed))
    return in.Fail("the target point or the time is not a number");
  mTargetPoint = point;
  mState = state;
  mElapsed = elapsed;
  mGrenadeId = grenade;
  return true;
}

EActionThrow* EGenericObject::PushActionThrow(int mode, const VisVector_cl& point) {
  return PushAction<EActionThrow>(mode, point.x, point.y, point.z);
}
