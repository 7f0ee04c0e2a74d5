/*
 * Turns one walk of a hose carrier into a chain of path searches that lead round the hose's bends
 * to the point. Init only stores the point; the single Update asks the hose how many bends to
 * pass, queues the legs in reverse order and finishes. The hose is looked at when the action runs,
 * not when it is queued, so the legs fit its state at that time.
 */
#include "actions/eactionmovewithhose.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/eactionfindpath.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"
#include "world/efirehose.h"
#include "world/egenericobject.h"

unsigned char EActionMoveWithHose::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionMoveWithHose::Init(EGenericObject* owner, float x, float y, float z) {
  if (!SetOwner(owner) || owner == nullptr) return false;
  // A NaN or infinite coordinate is refused here, as SerializeFrom does for a loaded one, so it
  // never reaches the path searches.
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return false;
  mTarget = VisVector_cl(x, y, z);
  return true;
}

EActionFindPath* EActionMoveWithHose::PushFindPath(EGenericObject* object, int mode, const VisVector_cl& point,
                                                   int flags) {
  return object->PushAction<EActionFindPath>(mode, point.x, point.y, point.z, flags);
}

int EActionMoveWithHose::Update() {
  if (mOwner == nullptr) return kFinished;
  const EFireHose* hose = mOwner->mFireHose;
  // Without a hose the count is 0 and the final leg alone remains, an ordinary walk to the point.
  const int bends = hose != nullptr ? hose->GetBendsToPass(mTarget.x, mTarget.y) : 0;
  // Each push goes right behind this action, so the last one pushed is walked first.
  PushFindPath(mOwner, ACTION_INSERTAFTERFIRST, mTarget, kFinalLeg);
  if (hose == nullptr) return kFinished;
  VisVector_cl a1, a2, b1, b2;
  hose->GetBendPassPoints(1, a1, a2);
  hose->GetBendPassPoints(2, b1, b2);
  // The result 1 gives the longest way: the pushes a1, a2, b1, b2 are walked as b2, b1, a2, a1 and
  // then the target. The result 2 leaves out the a points and gives b2, b1, target. Any other
  // result queues just the final leg. Changing the order of the pushes changes the route.
  if (bends == 1) {
    PushFindPath(mOwner, ACTION_INSERTAFTERFIRST, a1, kAlongHose);
    PushFindPath(mOwner, ACTION_INSERTAFTERFIRST, a2, kAlongHose);
  }
  if (bends == 1 || bends == 2) {
    PushFindPath(mOwner, ACTION_INSERTAFTERFIRST, b1, kAlongHose);
    PushFindPath(mOwner, ACTION_INSERTAFTERFIRST, b2, kAlongHose);
  }
  // Finishing at once takes this action off the head of the list, so the leg pushed last becomes
  // the next to run.
  return kFinished;
}

void EActionMoveWithHose::GetInfo(ActionCallback* callback) {
  if (callback == nullptr) return;
  callback->Owner = mOwner;
  callback->Parameters[0].fValue = mTarget.x;
  callback->Parameters[1].fValue = mTarget.y;
  callback->Parameters[2].fValue = mTarget.z;
}

bool EActionMoveWithHose::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mTarget.x);
  archive.Write(mTarget.y);
  archive.Write(mTarget.z);
  return !archive.IsDamaged();
}

bool EActionMoveWithHose::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  float target[3] = {0.0f, 0.0f, 0.0f};
  if (!in.Float(target[0], "the x") || !in.Float(target[1], "the y") || !in.Float(target[2], "the z")) return false;
  for (float v : target)
    if (!std::isfinite(v)) return in.Fail("the point is not a point");
  mTarget = VisVector_cl(target[0], target[1], target[2]);
  return true;
}

EActionMoveWithHose* EGenericObject::PushActionMoveWithHose(int mode, float x, float y, float z) {
  return PushAction<EActionMoveWithHose>(mode, x, y, z);
}
