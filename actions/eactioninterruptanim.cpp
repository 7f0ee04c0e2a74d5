#include "actions/eactioninterruptanim.h"

#include <cmath>

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/prototypeanimation.h"
#include "world/scenelink.h"

unsigned char EActionInterruptAnim::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionInterruptAnim::Init(EGenericObject* owner, const BLString& animation, bool toIdle) {
  return Init(owner, animation, 0.0f, toIdle);
}

bool EActionInterruptAnim::Init(EGenericObject* owner, const BLString& animation, float seconds, bool toIdle) {
  if (owner == nullptr || animation.Length() == 0 || !std::isfinite(seconds)) return false;
  mOwner = owner;
  mAnimation = animation;
  mSeconds = seconds;
  mToIdle = toIdle && owner->mType == ACTOR_PERSON;
  if (!mToIdle && owner->mAnimation != nullptr) mPrevious = owner->mAnimation->GetEffectiveName();
  return true;
}

int EActionInterruptAnim::Update() {
  if (mOwner == nullptr || !mOwner->HasAnimation(mAnimation)) return kFinished;
  if (!mPlaying) {
    mOwner->SetAnimation(mAnimation, true, false, false);
    mPlaying = true;
    return kRunning;
  }
  mElapsed += GetSceneLink().StepLength();
  if (mSeconds > 0.0f && mElapsed >= mSeconds) return kFinished;
  return mOwner->IsAnimationFinished() ? kFinished : kRunning;
}

void EActionInterruptAnim::End(bool) {
  if (mOwner == nullptr) return;
  if (mToIdle)
    static_cast<EPerson*>(mOwner)->UpdateIdleAnimation();
  else if (mPrevious.Length() > 0)
    mOwner->SetAnimation(mPrevious, true, false, false);
}

bool EActionInterruptAnim::SerializeTo(Archive& archive) {
  archive.Write(mAnimation);
  archive.Write(mPrevious);
  archive.Write(mSeconds);
  archive.Write(mElapsed);
  archive.Write(mToIdle);
  return archive.Write(mPlaying) != 0;
}

bool EActionInterruptAnim::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "EActionInterruptAnim");
  return in.Narrow(mAnimation, "the animation") && in.Narrow(mPrevious, "the previous animation") &&
         in.Float(mSeconds, "the time") && in.Float(mElapsed, "the time played") && in.Bool(mToIdle, "the idle flag") &&
         in.Bool(mPlaying, "the playing flag");
}

EActionInterruptAnim* EGenericObject::PushActionInterruptAnim(int mode, const BLString& animation) {
  return PushAction<EActionInterruptAnim>(mode, animation, false);
}

EActionInterruptAnim* EGenericObject::PushActionInterruptAnim(int mode, const BLString& animation, bool toIdle) {
  return PushAction<EActionInterruptAnim>(mode, animation, toIdle);
}

EActionInterruptAnim* EGenericObject::PushActionInterruptAnim(int mode, const BLString& animation, float seconds,
                                                              bool toIdle) {
  return PushAction<EActionInterruptAnim>(mode, animation, seconds, toIdle);
}
