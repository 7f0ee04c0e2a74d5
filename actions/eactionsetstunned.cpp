#include "actions/eactionsetstunned.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "baselib/core/gamerandom.h"
#include "world/prototypeanimation.h"
#include "world/scenelink.h"

unsigned char EActionSetStunned::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionSetStunned::SetOwner(EGenericObject* owner) {
  if (!EAction::SetOwner(owner) || owner == nullptr) return false;
  mReturnAnim = owner->mAnimation != nullptr ? owner->mAnimation->GetEffectiveName() : BLString("idle");
  if (mReturnAnim.Length() == 0) mReturnAnim = BLString("idle");
  mDelay = static_cast<float>(GameRand()) / 32767.0f;
  mElapsed = 0.0f;
  mState = 0;
  return true;
}

int EActionSetStunned::Update() {
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON) return kAbort;
  auto* person = static_cast<EPerson*>(mOwner);
  mElapsed += GetSceneLink().StepLength();
  switch (mState) {
    case 0:
      person->mBlinded = true;
      person->mBlindedUntil = GetSceneLink().GameTime() + mDelay + 5.5f;
      mElapsed = 0.0f;
      mState = 1;
      return kRunning;
    case 1:
      if (mElapsed >= mDelay) {
        person->SetAnimation(BLString("getblended"), true, false, false);
        mElapsed = 0.0f;
        mState = 2;
      }
      return kRunning;
    case 2:
      if (mElapsed >= kStunTime) mState = 3;
      return kRunning;
    default:
      person->mBlinded = false;
      person->SetAnimation(mReturnAnim, true, false, false);
      return kFinished;
  }
}

void EActionSetStunned::GetInfo(ActionCallback* callback) {
  if (callback == nullptr) return;
  callback->Owner = mOwner;
}

bool EActionSetStunned::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mReturnAnim);
  archive.Write(mDelay);
  archive.Write(mElapsed);
  archive.Write(static_cast<int>(mState));
  return !archive.IsDamaged();
}

bool EActionSetStunned::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  BLString animation;
  float delay = 0.0f, elapsed = 0.0f;
  int32_t state = 0;
  if (!in.Narrow(animation, "the animation") || !in.Float(delay, "the delay") || !in.Float(elapsed, "the time run") ||
      !in.Int(state, "the state"))
    return false;
  if (animation.Length() > static_cast<int>(kMaxTagLength))
    return in.Fail("an animation name of %d bytes exceeds the bound of %u", animation.Length(), kMaxTagLength);
  if (state < 0 || state > 3) return in.Fail("state %d is none of 0 to 3", static_cast<int>(state));
  if (!std::isfinite(delay) || !std::isfinite(elapsed)) return in.Fail("a time is not a number");
  mReturnAnim = animation;
  mDelay = delay;
  mElapsed = elapsed;
  mState = state;
  return true;
}

EActionSetStunned* EGenericObject::PushActionSetStunned(int mode) { return PushAction<EActionSetStunned>(mode); }
