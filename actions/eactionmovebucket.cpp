/*
 * Sets a wheel loader's bucket up or down and needs three updates to finish. Init finds the loader
 * role, marks the bucket as moving and makes the action uninterruptible. Update writes the new
 * position and clears the mark in its first call, then steps mState from 1 to 2 and reports the
 * end. mState is saved with the direction, so a loaded action goes on at the same count.
 */
#include "actions/eactionmovebucket.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/ladderparts.h"
#include "baselib/streams/archive.h"
#include "units/vehiclerolerl.h"
#include "world/blockreader.h"

unsigned char EActionMoveBucket::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionMoveBucket::Init(EGenericObject* owner, EGenericObject*, bool up) {
  if (!SetOwner(owner)) return false;
  VehicleRoleRL* loader = LoaderRoleOf(owner);
  if (loader == nullptr) return false;
  // A bucket in motion is accepted even when it is already set to the asked side; one at rest
  // there is refused.
  if (loader->IsBucketUp() == up && !loader->IsBucketMoving()) return false;
  mState = 0;
  mReserved = 0.0f;
  mUp = up;
  loader->SetBucketMoving(true);
  mInterruptible = false;
  return true;
}

int EActionMoveBucket::Update() {
  switch (mState) {
    case 0:
      if (VehicleRoleRL* loader = LoaderRoleOf(mOwner)) {
        loader->SetBucketUp(mUp);
        loader->SetBucketMoving(false);
      }
      mState = 1;
      return UPDATE_RUNNING;
    case 1: mState = 2; return UPDATE_RUNNING;
    case 2: return UPDATE_DONE;
    default: return UPDATE_RUNNING;
  }
}

void EActionMoveBucket::GetInfo(ActionCallback* callback) {
  if (callback != nullptr) callback->Owner = mOwner;
}

bool EActionMoveBucket::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mState);
  archive.Write(mReserved);
  return archive.Write(mUp) != 0;
}

bool EActionMoveBucket::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  uint32_t state = 0;
  float reserved = 0.0f;
  bool up = true;
  if (!in.UInt(state, "the state") || !in.Float(reserved, "the reserved value") || !in.Bool(up, "the bucket up"))
    return false;
  // Update handles states 0 to 2; a higher one would land in its default branch and run without
  // end, so the load fails instead.
  if (state > 2) return in.Fail("state %u out of range", unsigned(state));
  mState = state;
  mReserved = reserved;
  mUp = up;
  return true;
}

EActionMoveBucket* EGenericObject::PushActionMoveBucket(int mode, EGenericObject* target, bool up) {
  return PushAction<EActionMoveBucket>(mode, target, up);
}
