/*
 * Init stores the angles and the time, and each Update turns the target by the share of the angles
 * that belongs to the step just passed. mDuration stays fixed as the divisor while mTimeLeft
 * counts down, and the last slice is cut so that the shares add up to one. The target is held by
 * id and looked up in each step.
 */
#include "actions/eactionrotatetarget.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "engine/math/vismath.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenelink.h"

// Static, so the id can be had without an action at hand.
unsigned char EActionRotateTarget::GetStaticClassId() {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

unsigned char EActionRotateTarget::GetClassId() const { return GetStaticClassId(); }

bool EActionRotateTarget::Init(EGenericObject* owner, EGenericObject* target, float pitch, float yaw, float roll,
                               float seconds) {
  // Written as a negated comparison, the test also refuses a time that is not a number.
  if (!SetOwner(owner) || target == nullptr || !(seconds > 0.0f)) return false;
  mTargetId = target->mID;
  mDuration = mTimeLeft = seconds;
  mPitch = pitch;
  mYaw = yaw;
  mRoll = roll;
  return true;
}

int EActionRotateTarget::Update() {
  // Tested before the target is looked up, so a completed turn reports done even when the target
  // has gone since.
  if (mTimeLeft <= 0.0f) return UPDATE_DONE;
  EGenericObject* target = gScene != nullptr ? gScene->GetObject(mTargetId) : nullptr;
  if (target == nullptr || !(mDuration > 0.0f)) return UPDATE_ABORT;
  const float step = GetSceneLink().StepLength();
  float slice = step;
  // With 1 s, steps of 0.4 s and a yaw of 90 degrees, the slices are 0.4, 0.4 and 0.2 s, turning
  // 36, 36 and 18 degrees. The negative rest makes the next Update finish.
  if (step > mTimeLeft) {
    slice = mTimeLeft;
    mTimeLeft = -0.1f;
  } else {
    mTimeLeft -= step;
  }
  const float f = slice / mDuration;
  // The call takes yaw before pitch, unlike Init.
  const VisMatrix3x3_cl turn = VisMath_cl::EulerToMatrix(mYaw * f, mPitch * f, mRoll * f);
  VisMatrix3x3_cl rotation = turn;
  // The present rotation is multiplied into the small turn; matrix products depend on their order,
  // so the two must not be swapped.
  rotation.Multiply(target->mRotation);
  target->SetRotation(rotation);
  return UPDATE_RUNNING;
}

void EActionRotateTarget::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  callback->Parameters[0].iValue = mTargetId;
}

bool EActionRotateTarget::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mTargetId);
  archive.Write(mDuration);
  archive.Write(mTimeLeft);
  archive.Write(mPitch);
  archive.Write(mYaw);
  return archive.Write(mRoll) != 0;
}

bool EActionRotateTarget::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  return in.Int(mTargetId, "the target") && in.Float(mDuration, "the time") && in.Float(mTimeLeft, "the time left") &&
         in.Float(mPitch, "the pitch") && in.Float(mYaw, "the yaw") && in.Float(mRoll, "the roll");
}

EActionRotateTarget* EGenericObject::PushActionRotateTarget(int mode, EGenericObject* target, float pitch, float yaw,
                                                            float roll, float seconds) {
  return PushAction<EActionRotateTarget>(mode, target, pitch, yaw, roll, seconds);
}
