/*
 * Plays one animation on the owner and afterwards puts back what was shown before. Init notes the
 * name of the current animation or, with the idle flag, that a person should go back to idling.
 * The first Update starts the new animation, later ones watch for its end or for the time limit,
 * and End does the restoring. The functions at the end push the action onto an object.
 */
#include "actions/eactioninterruptanim.h"

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/prototypeanimation.h"
#include "world/scenelink.h"

unsigned char EActionInterruptAnim::GetStaticClassId() {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

unsigned char EActionInterruptAnim::GetClassId() const { return GetStaticClassId(); }

bool EActionInterruptAnim::Init(EGenericObject* owner, const BLString& animation, bool toIdle) {
  if (!SetOwner(owner)) return false;
  mAnimation = animation;
  if (mAnimation.Length() == 0 || owner == nullptr) return false;
  // The name has to be taken here, before Update replaces the animation. With toIdle no name is
  // noted, so End restores nothing for an owner that is not a person.
  if (owner->mAnimation != nullptr && !toIdle) mReturnAnimation = owner->mAnimation->GetEffectiveName();
  mReturnToIdle = toIdle && owner->mType == ACTOR_PERSON;
  return true;
}

bool EActionInterruptAnim::InitWithTime(EGenericObject* owner, const BLString& animation, float seconds, bool toIdle) {
  if (!Init(owner, animation, toIdle)) return false;
  mMaxTime = seconds;
  return true;
}

int EActionInterruptAnim::Update() {
  if (mOwner == nullptr) return UPDATE_DONE;
  // The starting step counts too: with mMaxTime 2.0 and steps of 0.5 the fourth Update reaches the
  // limit and ends the action.
  mElapsed += GetSceneLink().StepLength();
  if (mStartPending) {
    if (!mOwner->HasAnimation(mAnimation)) return UPDATE_DONE;
    mOwner->SetAnimation(mAnimation, true, false, false);
    mStartPending = false;
    // The finished test waits for the next step, so that it asks about the animation just set.
    return UPDATE_RUNNING;
  }
  if (mMaxTime > 0.0f && mElapsed >= mMaxTime) return UPDATE_DONE;
  return mOwner->IsAnimationFinished() ? UPDATE_DONE : UPDATE_RUNNING;
}

void EActionInterruptAnim::End(bool) {
  if (mOwner == nullptr) return;
  if (mReturnAnimation.Length() > 0)
    mOwner->SetAnimation(mReturnAnimation, true, false, false);
  else if (mReturnToIdle && mOwner->mType == ACTOR_PERSON)
    static_cast<EPerson*>(mOwner)->UpdateIdleAnimation();
}

void EActionInterruptAnim::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  callback->Parameters[0].cValue = mAnimation.Text();
  callback->Parameters[1].cValue = mReturnAnimation.Text();
  callback->Parameters[2].bValue = mReturnToIdle;
}

bool EActionInterruptAnim::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mAnimation);
  archive.Write(mReturnAnimation);
  archive.Write(mStartPending);
  archive.Write(mReturnToIdle);
  archive.Write(mMaxTime);
  return archive.Write(mElapsed) != 0;
}

bool EActionInterruptAnim::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  // The order must match SerializeTo. The chain stops at the first read that fails, and the fields
  // behind it keep their values.
  return in.Narrow(mAnimation, "the animation") && in.Narrow(mReturnAnimation, "the animation restored") &&
         in.Bool(mStartPending, "the start flag") && in.Bool(mReturnToIdle, "the idle flag") &&
         in.Float(mMaxTime, "the time") && in.Float(mElapsed, "the time played");
}

EActionInterruptAnim* EGenericObject::PushActionInterruptAnim(int mode, const BLString& animation) {
  return PushAction<EActionInterruptAnim>(mode, animation, false);
}

EActionInterruptAnim* EGenericObject::PushActionInterruptAnim(int mode, const BLString& animation, bool toIdle) {
  return PushAction<EActionInterruptAnim>(mode, animation, toIdle);
}

EActionInterruptAnim* EGenericObject::PushActionInterruptAnim(int mode, const BLString& animation, float seconds,
                                                              bool toIdle) {
  EActionInterruptAnim* action = nullptr;
  if (!PushCreated(mode, action)) return nullptr;
  // The action already exists when InitWithTime runs, so a failure such as an empty name has to
  // drop it again; only an action that initialised is recorded.
  if (!action->InitWithTime(this, animation, seconds, toIdle)) return DropPushed(action);
  RecordAction(mode, action);
  return action;
}
