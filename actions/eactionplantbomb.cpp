/*
 * Drives a person to a bomb, arms it and sends the person fleeing. Init copies the bomb's
 * position, and all walking and distance tests use that copy, while the bomb itself is looked up
 * by id on each update. Update goes from state 0 (set off) through 1 (approach) to 2 (close in),
 * falling back from 2 to 1 while the person is still too far away. Arming, turning gangster and
 * choosing the flight path then happen in one update, which ends the action.
 */
#include "actions/eactionplantbomb.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactionbomb.h"
#include "actions/eactioncreator.h"
#include "actions/gangsterflight.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "units/personroleinfo.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/epath.h"
#include "world/escene.h"

unsigned char EActionPlantBomb::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionPlantBomb::Init(EGenericObject* owner, EGenericObject* bomb, const char* pathPrefix, float bombDuration,
                            bool arm, int causeId) {
  // The bomb and the duration are checked before SetOwner, and the owner's type only after it,
  // when the owner is known to be accepted. A null path prefix is allowed and is stored as an
  // empty string.
  if (bomb == nullptr || !std::isfinite(bombDuration) || !SetOwner(owner) || owner->mType != ACTOR_PERSON)
    return false;
  mInterruptible = false;
  mBombId = bomb->mID;
  mBombPoint = bomb->mPosition;
  mStartPoint = owner->mPosition;
  mPathPrefix = BLString(pathPrefix != nullptr ? pathPrefix : "").ToWide();
  mArm = arm;
  mBombDuration = bombDuration;
  mCauseId = causeId;
  return true;
}

int EActionPlantBomb::Update() {
  EGenericObject* bomb = gScene != nullptr ? gScene->GetObject(mBombId) : nullptr;
  // A bomb that has vanished ends the action as done, not as aborted.
  if (bomb == nullptr || mOwner == nullptr || mOwner->mType != ACTOR_PERSON) return UPDATE_DONE;
  auto* owner = static_cast<EPerson*>(mOwner);
  const float distance = (owner->mPosition - mBombPoint).GetLength();
  switch (mState) {
    case 0:
      owner->SetCurrentPathSpeed(kRunSpeed, 0.0f);
      owner->PushActionMove(ACTION_INSERT, mBombPoint, false);
      if (owner->GetRoleInfo() != nullptr) owner->GetRoleInfo()->mFleeing = true;
      owner->UpdateMoveAnimation(false);
      mState = 1;
      return UPDATE_RUNNING;
    case 1:
      // The two limits work as a loop. At a distance of 150 this pushes a path search and sets
      // state 2; if the next update still measures 150, which is not below 80, state 1 returns and
      // the search is pushed again. Only below 80 does the bomb get armed.
      if (distance < kDirectDistance) {
        owner->PushActionFindPath(ACTION_INSERT, mBombPoint.x, mBombPoint.y, mBombPoint.z);
        mState = 2;
      }
      return UPDATE_RUNNING;
    case 2: {
      if (distance >= kArmDistance) {
        mState = 1;
        return UPDATE_RUNNING;
      }
      bomb->Show();
      // The duration and the cause are handed to the bomb's own action, which replaces the bomb's
      // action list and no longer depends on this one.
      bomb->PushAction<EActionBomb>(ACTION_NEWLIST, mBombDuration, static_cast<int>(mCauseId));
      TurnDeedGangster(owner, mArm);
      EPath* path = FindNearestFlightPath(owner->mPosition, mPathPrefix);
      // Without a path the bomb is already armed and the person already a gangster; only the
      // flight is left out.
      if (path == nullptr) {
        LogPrintf("?Action PlantBomb: No nearest path found.");
        return UPDATE_DONE;
      }
      // The path name is set before SetFleeing, so that the flight has its path from the start.
      owner->mEscapePath = path->GetWideName();
      owner->SetFleeing(true, false, true);
      mState = 4;
      return UPDATE_DONE;
    }
    case 4:
      return UPDATE_DONE;
    // Any other state, such as 3 or an odd value from a save, resumes with the approach.
    // SerializeFrom can therefore take the state without a range check.
    default:
      mState = 1;
      return UPDATE_RUNNING;
  }
}

void EActionPlantBomb::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  callback->Parameters[0].iValue = mBombId;
}

bool EActionPlantBomb::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mState));
  archive.Write(static_cast<int>(mBombId));
  archive.Write(mStartPoint);
  archive.Write(mPathPrefix);
  archive.Write(mArm);
  archive.Write(mBombPoint);
  archive.Write(mBombDuration);
  return archive.Write(static_cast<int>(mCauseId)) != 0;
}

bool EActionPlantBomb::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  // The fields must be read in the order SerializeTo writes them. They reach the members only when
  // the whole block is good.
  ArchiveBlockReader in(archive, kClassName);
  int32_t state = 0, bomb = -1, cause = -1;
  VisVector_cl start, point;
  BLWString prefix;
  bool arm = false;
  float duration = 0.0f;
  if (!in.Int(state, "the state") || !in.Int(bomb, "the bomb") || !in.Vector(start, "the start point") ||
      !in.Wide(prefix, "the path prefix") || !in.Bool(arm, "the arm flag") || !in.Vector(point, "the bomb point") ||
      !in.Float(duration, "the bomb duration") || !in.Int(cause, "the cause"))
    return false;
  if (!std::isfinite(duration)) return in.Fail("the bomb duration is not a number");
  mState = state;
  mBombId = bomb;
  mStartPoint = start;
  mPathPrefix = prefix;
  mArm = arm;
  mBombPoint = point;
  mBombDuration = duration;
  mCauseId = cause;
  return true;
}
