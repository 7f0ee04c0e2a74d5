/*
 * Turns the owner to face a point, at once or spread over updates. The first Update fixes the
 * point and, for a turn over time, the two end rotations and the real duration; later ones blend
 * between the rotations by elapsed time and test each new rotation for a collision before applying
 * it. A duration of zero takes the other path, where the rotation is set first and checked
 * afterwards. End then stops the owner unless a movement action follows.
 */
#include "actions/eactionturnto.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

// Column 0 is the facing, column 1 is horizontal at right angles to it and column 2 points up, so
// the result is level: a tilt in the old rotation is not carried over.
VisMatrix3x3_cl TurnToHeadingMatrix(float radians) {
  VisMatrix3x3_cl rotation;
  rotation.SetColumn(0, VisVector_cl(std::cos(radians), std::sin(radians), 0.0f));
  rotation.SetColumn(1, VisVector_cl(-std::sin(radians), std::cos(radians), 0.0f));
  rotation.SetColumn(2, VisVector_cl(0.0f, 0.0f, 1.0f));
  return rotation;
}

float TurnToHeading(const VisMatrix3x3_cl& rotation) {
  const VisVector_cl facing = rotation.GetColumn(0);
  return std::atan2(facing.y, facing.x);
}

// Null once the route finder is destroyed; Update then turns without a collision test.
ERouteFinder* TurnToRouter() { return ERouteFinder::IsDestroyed() ? nullptr : ERouteFinder::GetInstance(); }

// The cast is unchecked, so the vehicle type is read only after the owner is known to be a
// vehicle; other owners turn evenly.
bool TurnToEases(const EGenericObject* owner) {
  if (owner->mType != ACTOR_VEHICLE) return false;
  const int type = static_cast<const EVehicle*>(owner)->GetVehicleType();
  return type == 16 || type == 22 || type == 29 || type == 102;
}

void WriteTurnToQuaternion(Archive& archive, const Quaternion& q) {
  archive.Write(q.x);
  archive.Write(q.y);
  archive.Write(q.z);
  archive.Write(q.w);
}

bool ReadTurnToQuaternion(ArchiveBlockReader& in, Quaternion& q, const char* field) {
  return in.Float(q.x, field) && in.Float(q.y, field) && in.Float(q.z, field) && in.Float(q.w, field);
}

}  // namespace

unsigned char EActionTurnTo::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

float EActionTurnTo::TurnFraction(float fraction, bool easing) {
  if (!easing) return fraction;
  if (fraction < 0.5f) return 2.0f * fraction * fraction;
  return 1.0f - 2.0f * (1.0f - fraction) * (1.0f - fraction);
}

bool EActionTurnTo::Init(EGenericObject* owner, EGenericObject* target, float turnTime) {
  if (target == nullptr || !std::isfinite(turnTime) || !SetOwner(owner)) return false;
  mTargetId = target->mID;
  mPoint = target->mPosition;
  // A negative time counts as zero, which means a turn at once.
  mTurnTime = turnTime > 0.0f ? turnTime : 0.0f;
  mElapsed = 0.0f;
  return true;
}

bool EActionTurnTo::Init(EGenericObject* owner, float x, float y, float z, float turnTime) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || !std::isfinite(turnTime)) return false;
  if (!SetOwner(owner)) return false;
  mPoint.Set(x, y, z);
  mTargetId = -1;
  mTurnTime = turnTime > 0.0f ? turnTime : 0.0f;
  mElapsed = 0.0f;
  return true;
}

int EActionTurnTo::Update() {
  if (mOwner == nullptr) return UPDATE_DONE;
  if (mFirstStep) {
    mFirstStep = false;
    mOwner->SetMovingFlag(true);
    mOwner->mCurrentSpeed = 0.0f;
    if (mTargetId != -1) {
      EGenericObject* target = gScene != nullptr ? gScene->GetObject(mTargetId) : nullptr;
      if (target == nullptr) return UPDATE_ABORT;
      mPoint = target->mPosition;
    }
    // This close to the point there is no useful direction to face.
    if ((mPoint - mOwner->mPosition).GetLength() < 0.01f) return UPDATE_DONE;
    if (mTurnTime > 0.0f) {
      const float from = TurnToHeading(mOwner->mRotation);
      const float to = std::atan2(mPoint.y - mOwner->mPosition.y, mPoint.x - mOwner->mPosition.x);
      // Brought into the range -pi to pi so that the shorter way is timed: from 170 to -170
      // degrees is -340, which becomes 20.
      float delta = to - from;
      while (delta > 3.14159265f) delta -= 6.2831853f;
      while (delta < -3.14159265f) delta += 6.2831853f;
      mStartRotation = MatrixToQuaternion(mOwner->mRotation);
      mTargetRotation = MatrixToQuaternion(TurnToHeadingMatrix(to));
      // The given time is that of a half turn.
      mTurnTime = std::fabs(delta) * 57.29577951f * mTurnTime / 180.0f;
      if (mOwner->mType == ACTOR_VEHICLE) static_cast<EVehicle*>(mOwner)->CommitRotation();
    }
  }
  if (mTurnTime > 0.0f) {
    const float step = GetSceneLink().StepLength();
    // The step's time counts before the blend, so that the last step of the
    // time faces the target.
    float elapsed = mElapsed + step;
    // Beyond 1 the eased curve would turn back again: a fraction of 1.1 would give 0.98.
    if (elapsed > mTurnTime) elapsed = mTurnTime;
    const float f = TurnFraction(elapsed / mTurnTime, TurnToEases(mOwner));
    Quaternion target = mTargetRotation;
    const VisMatrix3x3_cl rotation = QuaternionToMatrix(Quaternion::Slerp(mStartRotation, target, f));
    ERouteFinder* router = TurnToRouter();
    if (router != nullptr && router->HasCollision(mOwner, mOwner->mPosition, rotation, 0, 0.0f)) {
      // Blocked for good: the turn ends where it is; else it waits.
      if (router->HasCollision(mOwner, mOwner->mPosition, rotation, 2, 0.0f)) return UPDATE_DONE;
      return UPDATE_RUNNING;
    }
    mOwner->MoveTo(mOwner->mPosition, rotation, true);
    // Time advances only when the rotation was applied, so a blocked turn tries the same step
    // again and resumes where it stopped.
    mElapsed += step;
    // Within a hundredth of a step of the end counts as the end.
    if (mElapsed < mTurnTime - 0.01f * step) return UPDATE_RUNNING;
    if (mOwner->mType == ACTOR_VEHICLE) static_cast<EVehicle*>(mOwner)->OnStop();
    mOwner->SetMovingFlag(false);
    return UPDATE_DONE;
  }
  const VisMatrix3x3_cl old = mOwner->mRotation;
  const float to = std::atan2(mPoint.y - mOwner->mPosition.y, mPoint.x - mOwner->mPosition.x);
  // Here the new rotation is applied before the test. If it collides, a free place within 10 is
  // sought for it, and failing that the old rotation returns; the action is done either way.
  mOwner->SetRotation(TurnToHeadingMatrix(to));
  if (ERouteFinder* router = TurnToRouter();
      router != nullptr && router->HasCollision(mOwner, mOwner->mPosition, mOwner->mRotation, 0, 0.0f)) {
    VisVector_cl place = mOwner->mPosition;
    if (router->FindFreePosition(mOwner, place, 10.0f, 0.5f, 0)) {
      mOwner->SetPosition(place);
    } else {
      LogPrintf("?TurnTo collision and no free position for new rotation found!");
      mOwner->SetRotation(old);
    }
  }
  if (mOwner->mType == ACTOR_VEHICLE) static_cast<EVehicle*>(mOwner)->OnStop();
  return UPDATE_DONE;
}

void EActionTurnTo::End(bool aborted) {
  if (mOwner == nullptr) return;
  // When one of these comes next, OnMoveStop and the idle animation are skipped, so the movement
  // is not broken off between the two actions. An aborted turn stops the owner whatever follows.
  if (!aborted)
    for (const char* next : {"EActionFindPath", "EActionMove", "EActionLeaveHouse", "EActionEnterHouse"})
      if (mOwner->IsNextAction(next)) return;
  mOwner->SetMovingFlag(false);
  if (mOwner->mMoving) mOwner->OnMoveStop();
  if (mOwner->mType == ACTOR_PERSON) static_cast<EPerson*>(mOwner)->UpdateIdleAnimation();
}

void EActionTurnTo::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  callback->Parameters[0].fValue = mPoint.x;
  callback->Parameters[1].fValue = mPoint.y;
  callback->Parameters[2].fValue = mPoint.z;
  callback->Parameters[3].iValue = mTargetId;
}

// The first-step flag, the rotations and the turn time belong together: after the first step
// mTurnTime is already scaled to the angle, and running that step again after a load would scale
// it twice.
bool EActionTurnTo::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mPoint);
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(mFirstStep);
  WriteTurnToQuaternion(archive, mStartRotation);
  WriteTurnToQuaternion(archive, mTargetRotation);
  archive.Write(mTurnTime);
  return archive.Write(mElapsed) != 0;
}

bool EActionTurnTo::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  return in.Vector(mPoint, "the point") && in.Int(mTargetId, "the target") && in.Bool(mFirstStep, "the first step") &&
         ReadTurnToQuaternion(in, mStartRotation, "the start rotation") &&
         ReadTurnToQuaternion(in, mTargetRotation, "the target rotation") && in.Float(mTurnTime, "the turn time") &&
         in.Float(mElapsed, "the time turned");
}

// A time of 0 makes this a turn at once.
EActionTurnTo* EGenericObject::PushActionTurnTo(int mode, EGenericObject* target) {
  return PushAction<EActionTurnTo>(mode, target, 0.0f);
}

EActionTurnTo* EGenericObject::PushActionTurnTo(int mode, EGenericObject* target, float turnTime) {
  return PushAction<EActionTurnTo>(mode, target, turnTime);
}

EActionTurnTo* EGenericObject::PushActionTurnTo(int mode, float x, float y, float z) {
  return PushAction<EActionTurnTo>(mode, x, y, z, 0.0f);
}
