/*
 * Glides an object in a straight line to a target pose while its speed and rotation blend from
 * their values at the start to the final ones. Init stores the goal; the first Update captures the
 * start pose, speed, direction and distance, and later calls work from these. A positive duration
 * drives the blend by time, otherwise the distance already covered does. The captured start values
 * are saved too, so a loaded glide continues with the same blend.
 */
#include "actions/eactionmovetopoint.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/scenelink.h"

namespace {

// The order x, y, z, w must stay the same as in ReadMoveToPointQuaternion, as the values are read
// back by position.
void WriteMoveToPointQuaternion(Archive& archive, const Quaternion& q) {
  archive.Write(q.x);
  archive.Write(q.y);
  archive.Write(q.z);
  archive.Write(q.w);
}

bool ReadMoveToPointQuaternion(ArchiveBlockReader& in, Quaternion& q, const char* field) {
  return in.Float(q.x, field) && in.Float(q.y, field) && in.Float(q.z, field) && in.Float(q.w, field);
}

bool MoveToPointFinite(const VisVector_cl& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

unsigned char EActionMoveToPoint::GetStaticClassId() {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

unsigned char EActionMoveToPoint::GetClassId() const { return GetStaticClassId(); }

// The start pose is not taken here but in the first Update, so an owner that still moves while the
// action waits in its list starts from where it then stands. Setting mFirstStep asks for that
// capture.
bool EActionMoveToPoint::Init(EGenericObject* owner, const VisVector_cl& position, const VisMatrix3x3_cl& rotation,
                              float speed, float duration) {
  if (!MoveToPointFinite(position) || !std::isfinite(speed) || !std::isfinite(duration)) return false;
  if (!SetOwner(owner)) return false;
  mTargetPosition = position;
  mTargetRotation = MatrixToQuaternion(rotation);
  mFinalSpeed = speed;
  mDuration = duration;
  mFirstStep = true;
  mElapsed = 0.0f;
  return true;
}

int EActionMoveToPoint::Update() {
  if (mOwner == nullptr) return UPDATE_DONE;
  if (mFirstStep) {
    mFirstStep = false;
    mStartPosition = mOwner->mPosition;
    mStartRotation = MatrixToQuaternion(mOwner->mRotation);
    mStartSpeed = mOwner->GetSpeed();
    mDirection = mTargetPosition - mStartPosition;
    mDistance = mDirection.GetLength();
    // At distance 0 the division is skipped and mDirection stays the zero vector, so a timed glide
    // on the spot still blends rotation and speed without moving.
    if (mDistance > 0.0f) mDirection = mDirection * (1.0f / mDistance);
  }
  float blend;
  float progress;
  // By time: with a duration of 1 and steps of 0.25 the first four updates blend 0.25, 0.5, 0.75
  // and 1. The progress of 0 keeps them running; the fifth finds the time used up and sets a
  // progress just above mDistance, which passes the end test below.
  if (mDuration > 0.0f) {
    if (mDuration > mElapsed) {
      mElapsed += GetSceneLink().StepLength();
      blend = mElapsed / mDuration;
      progress = 0.0f;
    } else {
      blend = 1.0f;
      progress = mDistance + 1.0f;
    }
  } else {
    // By distance: the blend uses the way covered before this update's step. Over 10 units from
    // speed 2 to 4, the first update blends 0 and moves 2, the second blends 0.2 and moves 2.4.
    progress = (mOwner->mPosition - mStartPosition).GetLength();
    // Nothing to cover and no time: the glide lands at once.
    if (!(mDistance > 0.0f)) {
      mOwner->MoveTo(mTargetPosition, QuaternionToMatrix(mTargetRotation), true);
      mOwner->mCurrentSpeed = mFinalSpeed;
      mOwner->SetSpeed(mFinalSpeed);
      return UPDATE_DONE;
    }
    blend = progress / mDistance;
  }
  // The last time step or the last stretch can overshoot, as 1.1 / 1 would; the clamp keeps speed
  // and rotation from going past their final values.
  if (blend > 1.0f) blend = 1.0f;
  const float speed = mStartSpeed + (mFinalSpeed - mStartSpeed) * blend;
  // The speed counts as units per update here and is not scaled by the step length.
  const VisVector_cl position = mOwner->mPosition + mDirection * speed;
  Quaternion target = mTargetRotation;
  const Quaternion rotation = Quaternion::Slerp(mStartRotation, target, blend);
  if (mOwner->mPlacement == PLACEMENT_NONE) mOwner->SetHeight(position.z);
  mOwner->MoveTo(position, QuaternionToMatrix(rotation), true);
  mOwner->mCurrentSpeed = speed;
  // The test comes after the move, so the finishing update still takes its step. A progress equal
  // to mDistance runs on.
  if (progress > mDistance) {
    mOwner->SetSpeed(mFinalSpeed);
    return UPDATE_DONE;
  }
  return UPDATE_RUNNING;
}

void EActionMoveToPoint::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  callback->Parameters[0].fValue = mFinalSpeed;
}

bool EActionMoveToPoint::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mStartPosition);
  WriteMoveToPointQuaternion(archive, mStartRotation);
  archive.Write(mTargetPosition);
  WriteMoveToPointQuaternion(archive, mTargetRotation);
  archive.Write(mStartSpeed);
  archive.Write(mFinalSpeed);
  archive.Write(mDistance);
  archive.Write(mDirection);
  archive.Write(mFirstStep);
  archive.Write(mDuration);
  return archive.Write(mElapsed) != 0;
}

bool EActionMoveToPoint::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  // Reads in the order SerializeTo writes. The chain stops at the first field that fails, and the
  // fields before it have then already been overwritten.
  return in.Vector(mStartPosition, "the start position") &&
         ReadMoveToPointQuaternion(in, mStartRotation, "the start rotation") &&
         in.Vector(mTargetPosition, "the target position") &&
         ReadMoveToPointQuaternion(in, mTargetRotation, "the target rotation") &&
         in.Float(mStartSpeed, "the start speed") && in.Float(mFinalSpeed, "the final speed") &&
         in.Float(mDistance, "the distance") && in.Vector(mDirection, "the direction") &&
         in.Bool(mFirstStep, "the first step") && in.Float(mDuration, "the duration") &&
         in.Float(mElapsed, "the time run");
}

EActionMoveToPoint* EGenericObject::PushActionMoveToPoint(int mode, EGenericObject* target, float speed,
                                                          float duration) {
  // The target's pose is handed over as it is now; the action keeps no link to the object and does
  // not follow it afterwards.
  if (target == nullptr) return nullptr;
  return PushAction<EActionMoveToPoint>(mode, target->mPosition, target->mRotation, speed, duration);
}
