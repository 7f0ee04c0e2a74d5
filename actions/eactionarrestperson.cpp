/*
 * Runs an arrest as a small state machine that hands the walking, fighting and linking to other
 * actions. Update looks the target up and checks it again in each step, then inserts the action
 * its state calls for and moves the state on, so the next call continues after it. A target that
 * is no longer close sends state 1 back to 0. The state, target id and fight flag are saved, so a
 * loaded arrest resumes at its stage.
 */
#include "actions/eactionarrestperson.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/eactionfindpath.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/geometryhelpers.h"
#include "world/polygon.h"

unsigned char EActionArrestPerson::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionArrestPerson::Init(EGenericObject* owner, EGenericObject* person, bool fight) {
  if (!SetOwner(owner) || person == nullptr) return false;
  // The id is kept instead of the pointer, so a person who disappears is noticed by the lookup in
  // Update.
  mTargetId = person->mID;
  mFight = fight;
  mState = 0;
  return true;
}

// Faces the target, then asks the router for a free place near the owner, because the turned body
// may collide where it stands. If none is found, the old rotation comes back; without a router the
// new rotation stays unchecked.
void EActionArrestPerson::TurnToTarget(EGenericObject* target) {
  const VisVector_cl d = target->mPosition - mOwner->mPosition;
  // At nearly the same spot there is no useful direction, so the rotation is left alone.
  if (d.GetLength() <= 0.1f) return;
  const VisMatrix3x3_cl old = mOwner->mRotation;
  VisMatrix3x3_cl rotation;
  RotationMatrixZ(std::atan2(d.y, d.x), rotation);
  mOwner->SetRotation(rotation);
  VisVector_cl place = mOwner->mPosition;
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (router == nullptr) return;
  if (router->FindFreePosition(mOwner, place, 10.0f, 0.5f, 0)) {
    mOwner->SetPosition(place);
    return;
  }
  Console::GetCurrent()->PrintLog("?TurnTo collision and no free position for new rotation found!");
  mOwner->SetRotation(old);
}

int EActionArrestPerson::Update() {
  if (mOwner == nullptr) return UPDATE_ABORT;
  EGenericObject* object = gScene != nullptr ? gScene->GetObject(mTargetId) : nullptr;
  if (object == nullptr) {
    Console::GetCurrent()->PrintLog("?target to arrest not found.");
    return UPDATE_ABORT;
  }
  if (object->mType != ACTOR_PERSON) return UPDATE_ABORT;
  auto* target = static_cast<EPerson*>(object);
  // This runs before every state, so a target that gets injured during the fight ends the arrest
  // before state 2 can link it. The >= relies on the order of the person states; -1 means the
  // target sits in no car.
  if (target->GetState() >= EPerson::PERSONSTATE_INJURED || target->GetEnteredCarID() != -1 ||
      target->IsPhysicsObject())
    return UPDATE_ABORT;
  switch (mState) {
    case 0:
      if (mOwner->GetBoundingRadiusDistXYToObject(target) > kCloseGap) {
        // The area matters only when the owner has to walk; a polygon without vertices sets no
        // limit.
        const Polygon& area = gScene->GetAreaPolygon();
        if (area.GetVertexCount() > 0 && !area.IsInside(target->mPosition.x, target->mPosition.y))
          return UPDATE_ABORT;
        mOwner->PushAction<EActionFindPath>(ACTION_INSERT, static_cast<EGenericObject*>(target), int(TARGET_FOLLOW),
                                            0.0f, kCloseGap, kFollowHold);
      }
      mState = 1;
      return UPDATE_RUNNING;
    case 1: {
      const float height = mOwner->mBox.IsValid() ? mOwner->mBox.m_vMax.z - mOwner->mBox.m_vMin.z : 0.0f;
      // Both the gap and the height must fit: an owner 18 tall accepts a height difference below
      // 36, which rules out a target on another level.
      const bool close = mOwner->GetBoundingRadiusDistXYToObject(target) < kCloseGap &&
                         std::fabs(target->mPosition.z - mOwner->mPosition.z) < 2.0f * height;
      if (!close) {
        mState = 0;
        return UPDATE_RUNNING;
      }
      TurnToTarget(target);
      // A target already under arrest when the owner arrives is left alone, and no fight starts.
      if (target->mArrested) return UPDATE_ABORT;
      if (mFight) mOwner->PushActionFistFight(ACTION_INSERT, target, 0, 1.0f);
      mState = 2;
      return UPDATE_RUNNING;
    }
    case 2:
      // The flag is tested again because it may have changed since state 1; the link is then
      // skipped, yet the action still ends as done.
      if (!target->mArrested) mOwner->PushActionLinkPerson(ACTION_INSERT, target);
      mState = 3;
      return UPDATE_RUNNING;
    case 3:
      // An owner leading a linked person keeps its animation; only one without a link goes back to
      // idle.
      if (mOwner->mType == ACTOR_PERSON && mOwner->mLinkedPersonID == -1)
        static_cast<EPerson*>(mOwner)->UpdateIdleAnimation();
      return UPDATE_DONE;
    default:
      return UPDATE_RUNNING;
  }
}

void EActionArrestPerson::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback == nullptr) return;
  callback->Parameters[0].iValue = mTargetId;
  callback->Parameters[1].bValue = mFight;
}

bool EActionArrestPerson::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(mFight);
  return archive.Write(static_cast<int>(mState)) != 0;
}

bool EActionArrestPerson::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t target = -1, state = 0;
  bool fight = false;
  if (!in.Int(target, "the target") || !in.Bool(fight, "the fight flag") || !in.Int(state, "the state")) return false;
  // Update's default branch keeps running without changing the state, so a value outside the range
  // would never finish.
  if (state < 0 || state > 3) return in.Fail("the state %d lies outside 0 to 3", state);
  mTargetId = target;
  mFight = fight;
  mState = state;
  return true;
}

EActionArrestPerson* EGenericObject::PushActionArrest(int mode, EGenericObject* person, bool fight) {
  return PushAction<EActionArrestPerson>(mode, person, fight);
}
