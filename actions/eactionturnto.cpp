#include "actions/eactionturnto.h"

#include <cmath>

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenelink.h"

unsigned char EActionTurnTo::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionTurnTo::Init(EGenericObject* owner, EGenericObject* target, float turnTime) {
  if (owner == nullptr || target == nullptr || !std::isfinite(turnTime)) return false;
  mOwner = owner;
  mTargetId = target->mID;
  mPoint = target->mPosition;
  mTurnTime = turnTime > 0.0f ? turnTime : 0.0f;
  return true;
}

bool EActionTurnTo::Init(EGenericObject* owner, float x, float y, float z, float turnTime) {
  if (owner == nullptr || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || !std::isfinite(turnTime))
    return false;
  mOwner = owner;
  mPoint.Set(x, y, z);
  mTurnTime = turnTime > 0.0f ? turnTime : 0.0f;
  return true;
}

int EActionTurnTo::Update() {
  if (mOwner == nullptr) return kFinished;
  if (!mStarted2) {
    mStarted2 = true;
    if (mTargetId != -1) {
      EGenericObject* target = gScene != nullptr ? gScene->GetObject(mTargetId) : nullptr;
      if (target == nullptr) return kFinished;
      mPoint = target->mPosition;
    }
  }
  const VisVector_cl d(mPoint.x - mOwner->mPosition.x, mPoint.y - mOwner->mPosition.y, 0.0f);
  if (d.GetLength() < 0.01f) return kFinished;
  const float wanted = std::atan2(d.y, d.x);
  const VisVector_cl facing = mOwner->mRotation.GetColumn(0);
  const float current = std::atan2(facing.y, facing.x);
  float delta = wanted - current;
  while (delta > 3.14159265f) delta -= 6.2831853f;
  while (delta < -3.14159265f) delta += 6.2831853f;
  float turn = delta;
  bool done = true;
  if (mTurnTime > 0.0f) {
    const float most = 3.14159265f * GetSceneLink().StepLength() / mTurnTime;
    if (std::fabs(delta) > most) {
      turn = delta > 0.0f ? most : -most;
      done = false;
    }
  }
  const float heading = current + turn;
  VisMatrix3x3_cl rotation;
  rotation.SetColumn(0, VisVector_cl(std::cos(heading), std::sin(heading), 0.0f));
  rotation.SetColumn(1, VisVector_cl(-std::sin(heading), std::cos(heading), 0.0f));
  rotation.SetColumn(2, VisVector_cl(0.0f, 0.0f, 1.0f));
  mOwner->SetRotation(rotation);
  return done ? kFinished : kRunning;
}

void EActionTurnTo::End(bool aborted) {
  if (mOwner == nullptr) return;
  if (!aborted)
    for (const char* next : {"EActionFindPath", "EActionMove", "EActionLeaveHouse", "EActionEnterHouse"})
      if (mOwner->IsNextAction(next)) return;
  mOwner->SetMovingFlag(false);
  if (mOwner->mMoving) mOwner->OnMoveStop();
  if (mOwner->mType == ACTOR_PERSON) static_cast<EPerson*>(mOwner)->UpdateIdleAnimation();
}

bool EActionTurnTo::SerializeTo(Archive& archive) {
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(mPoint);
  archive.Write(mTurnTime);
  return archive.Write(mStarted2) != 0;
}

bool EActionTurnTo::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "EActionTurnTo");
  return in.Int(mTargetId, "the target") && in.Vector(mPoint, "the point") && in.Float(mTurnTime, "the turn time") &&
         in.Bool(mStarted2, "the start");
}

EActionTurnTo* EGenericObject::PushActionTurnTo(int mode, EGenericObject* target) {
  return PushAction<EActionTurnTo>(mode, target, 0.0f);
}

EActionTurnTo* EGenericObject::PushActionTurnTo(int mode, EGenericObject* target, float turnTime) {
  return PushAction<EActionTurnTo>(mode, target, turnTime);
}

EActionTurnTo* EGenericObject::PushActionTurnTo(int mode, float x, float y, float z) {
  return PushAction<EActionTurnTo>(mode, x, y, z, 0.0f);
}
