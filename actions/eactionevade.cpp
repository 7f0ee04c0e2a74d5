/*
 * Halts a vehicle while another one passes. Init notes how the owner was driving and stops it on
 * the spot; Update then compares the other vehicle's distance and the game time passed since the
 * start, and puts the noted flags back when the wait is over. The other vehicle is held by id, so
 * its disappearance ends the action as well.
 */
#include "actions/eactionevade.h"

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/evehicle.h"
#include "world/escene.h"
#include "world/scenelink.h"

unsigned char EActionEvade::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionEvade::Init(EGenericObject* owner, EGenericObject* vehicle) {
  if (owner == nullptr || vehicle == nullptr || owner == vehicle || owner->mType != ACTOR_VEHICLE ||
      vehicle->mType != ACTOR_VEHICLE)
    return false;
  mOwner = owner;
  mVehicleId = vehicle->mID;
  mStartTime = GetSceneLink().GameTime();
  // Both flags must be noted before the calls below clear the movement, or the wait would end with
  // the owner marked as standing.
  mWasMoving = owner->mMoving;
  mWasReversing = owner->mReversing;
  owner->SetMovingFlag(false);
  owner->SetFindPathActive(false);
  owner->SetMoveActionActive(false);
  // The owner is placed where it already stands, and its move rotation is set to match its present
  // one.
  owner->PlaceAt(owner->mPosition, owner->mRotation);
  owner->mMoveRotation = owner->mRotation;
  static_cast<EVehicle*>(owner)->OnStop();
  owner->mCurrentSpeed = 0.0f;
  return true;
}

int EActionEvade::Update() {
  if (mOwner == nullptr) return kFinished;
  EActor* other = gScene != nullptr ? gScene->GetActor(mVehicleId) : nullptr;
  if (other == nullptr) return kFinished;
  const float elapsed = GetSceneLink().GameTime() - mStartTime;
  const float distance = (other->GetPosition() - mOwner->mPosition).GetLength();
  // Both bounds of the first test must be passed: at distance 301 the owner still waits at time 5
  // and goes on at 7. At distance 100 it waits until the time exceeds 25.
  if ((distance > kClearDistance && elapsed > kMinTime) || elapsed > kMaxTime) {
    mOwner->SetMovingFlag(mWasMoving);
    mOwner->mReversing = mWasReversing;
    return kFinished;
  }
  return kRunning;
}

EActionInfo EActionEvade::GetPlanInfo() const {
  EActionInfo info;
  info.followedId = mVehicleId;
  return info;
}

void EActionEvade::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback != nullptr) callback->Parameters[0].iValue = mVehicleId;
}

bool EActionEvade::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  return archive.Write(int(mVehicleId)) != 0 && archive.Write(mWasMoving) != 0 && archive.Write(mWasReversing) != 0 &&
         archive.Write(mStartTime) != 0;
}

bool EActionEvade::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  int id = -1;
  bool moving = false, reversing = false;
  float start = 0.0f;
  // Read in the order SerializeTo writes, into locals first, so a short archive leaves this
  // class's fields unchanged.
  if (archive.Read(id) == 0 || archive.Read(moving) == 0 || archive.Read(reversing) == 0 || archive.Read(start) == 0)
    return false;
  mVehicleId = id;
  mWasMoving = moving;
  mWasReversing = reversing;
  mStartTime = start;
  return true;
}

EActionEvade* EGenericObject::PushActionEvade(int mode, EGenericObject* vehicle) {
  return PushAction<EActionEvade>(mode, vehicle);
}
