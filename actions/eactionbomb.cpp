/*
 * Counts time up on a bomb object and, once the duration is passed, sets fires burning and blows
 * the bomb up. Init sets the owner and clock, and Update adds the scene's step length to mElapsed
 * until it passes mDuration. It then replaces itself by queueing a wait and a show/hide action on
 * the same object. Both times are saved, so a loaded countdown goes on where it stood.
 */
#include "actions/eactionbomb.h"

#include <cmath>
#include <vector>

#include "actions/eactioncreator.h"
#include "actions/eactionwait.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/objecttrace.h"
#include "world/scenelink.h"

unsigned char EActionBomb::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionBomb::Init(EGenericObject* bomb, float duration, int causeId) {
  // A NaN or infinite duration could never be exceeded, so the countdown would not end.
  if (!std::isfinite(duration) || !SetOwner(bomb)) return false;
  mDuration = duration;
  mElapsed = 0.0f;
  mCauseId = causeId;
  return true;
}

int EActionBomb::Update() {
  if (mOwner == nullptr) return UPDATE_DONE;
  mElapsed += GetSceneLink().StepLength();
  // A hidden bomb ends the action without exploding.
  if (mOwner->mHidden) return UPDATE_DONE;
  // The time must be passed, not just reached: with duration 3 and steps of 0.5, the sixth step
  // gives 3.0 and still runs, the seventh gives 3.5 and explodes.
  if (!(mElapsed > mDuration)) return UPDATE_RUNNING;
  const VisVector_cl at = mOwner->mPosition;
  // The bomb is excluded because the trace starts at its own position.
  EGenericObject* below =
      TraceObjects(at, VisVector_cl(at.x, at.y, at.z - kHouseDepth), std::vector<EGenericObject*>{mOwner});
  if (below != nullptr && below->mType == ACTOR_OPEN_HOUSE)
    for (int i = 0; i < below->mFireChildren.GetCount(); ++i) below->mFireChildren[i]->Burn();
  mOwner->Explode();
  for (int i = 0; i < mOwner->mFireChildren.GetCount(); ++i) mOwner->mFireChildren[i]->Burn();
  // The wait opens the list and the show/hide is appended, so it comes after the afterglow.
  mOwner->PushActionWait(ACTION_NEWLIST, kAfterglow);
  mOwner->PushActionShowHide(ACTION_APPEND, true);
  return UPDATE_DONE;
}

bool EActionBomb::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mDuration);
  archive.Write(mElapsed);
  return archive.Write(static_cast<int>(mCauseId)) != 0;
}

bool EActionBomb::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  // Read into locals first, so a block that fails leaves the fields as they were.
  float duration = 0.0f, elapsed = 0.0f;
  int32_t cause = -1;
  if (!in.Float(duration, "the duration") || !in.Float(elapsed, "the time elapsed") || !in.Int(cause, "the cause"))
    return false;
  if (!std::isfinite(duration) || !std::isfinite(elapsed)) return in.Fail("a time is not a number");
  mDuration = duration;
  mElapsed = elapsed;
  mCauseId = cause;
  return true;
}
