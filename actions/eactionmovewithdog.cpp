/*
 * Sends a dog ahead to a place beside its leader's line of walk and then queues the leader's own
 * move. Update looks the dog up through the owner's linked person id, turns the owner and starts
 * the dog in state 0, then waits in state 1 until the dog stands still. The leader's walk is a
 * separate EActionMove appended to his list, so this action ends before that walk does.
 */
#include "actions/eactionmovewithdog.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/eactionmove.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/geometryhelpers.h"

unsigned char EActionMoveWithDog::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionMoveWithDog::Init(EGenericObject* owner, float x, float y, float z) {
  if (!SetOwner(owner) || owner == nullptr) return false;
  mTarget = VisVector_cl(x, y, z);
  mState = 0;
  mDogTarget = VisVector_cl(0.0f, 0.0f, 0.0f);
  return true;
}

int EActionMoveWithDog::Update() {
  EPerson* dog = mOwner != nullptr && gScene != nullptr ? gScene->GetPerson(mOwner->mLinkedPersonID) : nullptr;
  // The check runs in every update, so the action also aborts when the dog disappears on the way.
  // A linked person without the "bark" animation does not count as a dog.
  if (dog == nullptr || !dog->HasAnimation(BLString("bark"))) return kAbort;
  if (mState == 0) {
    const float dx = mTarget.x - mOwner->mPosition.x;
    const float dy = mTarget.y - mOwner->mPosition.y;
    // Nearly on the spot there is no usable heading to turn to, so the action ends before the dog
    // is sent.
    if (std::sqrt(dx * dx + dy * dy) < 0.01f) return kFinished;
    VisMatrix3x3_cl turn;
    RotationMatrixZ(std::atan2(dy, dx), turn);
    mOwner->SetRotation(turn);
    // Must follow SetRotation, because the offset is turned by the owner's new rotation. For a
    // target straight along +x the turn is 0 and the place lies 35 units towards -y.
    mDogTarget = mOwner->mPosition + mOwner->mRotation * VisVector_cl(0.0f, -35.0f, 0.0f);
    dog->PushAction<EActionMove>(ACTION_NEWLIST, mDogTarget.x, mDogTarget.y, mDogTarget.z, 0);
    mState = 1;
    return kRunning;
  }
  if (mState == 1) {
    if (dog->mMoving) return kRunning;
    // A dog that stopped more than kDogArrival away, for instance because its move was broken off,
    // ends the action without the leader walking.
    if ((dog->mPosition - mDogTarget).GetLength() <= kDogArrival)
      mOwner->PushEActionMove(ACTION_APPEND, mTarget.x, mTarget.y, mTarget.z);
  }
  return kFinished;
}

void EActionMoveWithDog::GetInfo(ActionCallback* callback) {
  if (callback == nullptr) return;
  callback->Owner = mOwner;
  callback->Parameters[0].fValue = mTarget.x;
  callback->Parameters[1].fValue = mTarget.y;
  callback->Parameters[2].fValue = mTarget.z;
}

bool EActionMoveWithDog::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mTarget.x);
  archive.Write(mTarget.y);
  archive.Write(mTarget.z);
  archive.Write(static_cast<int>(mState));
  archive.Write(mDogTarget);
  return !archive.IsDamaged();
}

bool EActionMoveWithDog::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  float target[3] = {0.0f, 0.0f, 0.0f};
  int32_t state = 0;
  VisVector_cl dogTarget;
  if (!in.Float(target[0], "the x") || !in.Float(target[1], "the y") || !in.Float(target[2], "the z") ||
      !in.Int(state, "the phase") || !in.Vector(dogTarget, "the dog's place"))
    return false;
  // Values are read into locals and checked first, so a failed load leaves the fields of this
  // class as they were.
  for (float v : target)
    if (!std::isfinite(v)) return in.Fail("the destination is not a point");
  if (!std::isfinite(dogTarget.x) || !std::isfinite(dogTarget.y) || !std::isfinite(dogTarget.z))
    return in.Fail("the dog's place is not a point");
  mTarget = VisVector_cl(target[0], target[1], target[2]);
  mState = state;
  mDogTarget = dogTarget;
  return true;
}

EActionMoveWithDog* EGenericObject::PushActionMoveWithDog(int mode, float x, float y, float z) {
  return PushAction<EActionMoveWithDog>(mode, x, y, z);
}
