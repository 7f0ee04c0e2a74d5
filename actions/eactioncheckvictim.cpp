/*
 * Plays kneeling, examining and standing up one after another, driven by a state counter from 0 to
 * 3. Two of the changes wait for an animation to finish, the one in the middle for a time to run
 * out. Each step first looks the person up again and measures the distance, so the action aborts
 * in any state once the person is gone or out of reach. End restores the owner's idle animation
 * after success and abort alike.
 */
#include "actions/eactioncheckvictim.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenelink.h"

unsigned char EActionCheckVictim::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

// A wait time of NaN or positive infinity is refused because the comparison in Update would never
// be met and the owner would kneel forever.
bool EActionCheckVictim::Init(EGenericObject* owner, EGenericObject* person, float waitTime) {
  if (!SetOwner(owner) || owner == nullptr || person == nullptr || owner->mType != ACTOR_PERSON ||
      !std::isfinite(waitTime))
    return false;
  mTargetId = person->mID;
  mWaitTime = waitTime;
  return true;
}

int EActionCheckVictim::Update() {
  EPerson* person = gScene != nullptr ? gScene->GetPerson(mTargetId) : nullptr;
  if (mOwner == nullptr || person == nullptr || mOwner->GetBoundingRadiusDistXYToObject(person) > kReach)
    return kAbort;
  switch (mState) {
    case 0:
      mOwner->SetAnimation(BLString("kneeldown"), true, false, false);
      mState = 1;
      return kRunning;
    case 1:
      if (!mOwner->IsAnimationFinished()) return kRunning;
      mOwner->SetAnimation(BLString("treatinjured1"), true, false, false);
      // The clock starts with the examination, so the time spent kneeling down does not count.
      mElapsed = 0.0f;
      mState = 2;
      return kRunning;
    case 2:
      mElapsed += GetSceneLink().StepLength();
      // With a wait time of 5 and steps of 0.25 the owner stands up in the twentieth step of this
      // state. A wait time of zero or less ends it in the first.
      if (mElapsed >= mWaitTime) {
        mOwner->SetAnimation(BLString("standup"), true, false, false);
        mState = 3;
      }
      return kRunning;
    // State 3: the standing up has to play out before the action finishes.
    default:
      return mOwner->IsAnimationFinished() ? kFinished : kRunning;
  }
}

void EActionCheckVictim::End(bool) {
  // The type is tested before the static cast, which is valid for persons alone.
  if (mOwner != nullptr && mOwner->mType == ACTOR_PERSON) static_cast<EPerson*>(mOwner)->UpdateIdleAnimation();
}

void EActionCheckVictim::GetInfo(ActionCallback* callback) {
  if (callback == nullptr) return;
  callback->Owner = mOwner;
  callback->Parameters[0].iValue = mTargetId;
  callback->Parameters[1].fValue = mWaitTime;
}

bool EActionCheckVictim::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(mWaitTime);
  archive.Write(static_cast<int>(mState));
  archive.Write(mElapsed);
  return !archive.IsDamaged();
}

bool EActionCheckVictim::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t target = -1, state = 0;
  float wait = 0.0f, elapsed = 0.0f;
  if (!in.Int(target, "the person") || !in.Float(wait, "the wait time") || !in.Int(state, "the state") ||
      !in.Float(elapsed, "the time run"))
    return false;
  // Update's default branch takes any unknown state for the standing up, so a damaged number is
  // refused here.
  if (state < 0 || state > 3) return in.Fail("state %d is none of 0 to 3", static_cast<int>(state));
  if (!std::isfinite(wait) || !std::isfinite(elapsed)) return in.Fail("a time is not a number");
  // The members change together after all checks, so a failed read leaves none of the four half
  // loaded.
  mTargetId = target;
  mWaitTime = wait;
  mState = state;
  mElapsed = elapsed;
  return true;
}

EActionCheckVictim* EGenericObject::PushActionCheckVictim(int mode, EGenericObject* person, float waitTime) {
  return PushAction<EActionCheckVictim>(mode, person, waitTime);
}
