/*
 * Runs a stunned person through a small state machine: blind it, wait a random delay, stagger,
 * then restore sight and the former animation. SetOwner prepares a run by noting the current
 * animation and drawing the delay, so it has to come before the first update. mElapsed counts the
 * time within the current state and is reset when the delay and the stagger begin.
 */
#include "actions/eactionsetstunned.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/prototypeanimation.h"
#include "world/scenelink.h"

unsigned char EActionSetStunned::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionSetStunned::SetOwner(EGenericObject* owner) {
  if (!EAction::SetOwner(owner)) return false;
  mReturnAnim = owner != nullptr && owner->mAnimation != nullptr ? owner->mAnimation->GetEffectiveName() : BLString();
  // Update hands this name to SetAnimation at the end, so an owner without a current animation
  // falls back to "idle" here.
  if (mReturnAnim.IsEmpty()) mReturnAnim = "idle";
  mDelay = float(GameRand()) / 32767.0f;
  mElapsed = 0.0f;
  mState = 0;
  return true;
}

int EActionSetStunned::Update() {
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON) return UPDATE_ABORT;
  auto* person = static_cast<EPerson*>(mOwner);
  const SceneLink& link = GetSceneLink();
  mElapsed += link.StepLength();
  switch (mState) {
    case 0:
      person->mBlinded = true;
      // With a delay of 0.4 s the blinding is set to last 5.9 s, while the stagger is over after
      // about 5.4 s. The last state normally clears the flag before that time is reached.
      person->mBlindedUntil = link.GameTime() + mDelay + kBlindedFor;
      mElapsed = 0.0f;
      mState = 1;
      return UPDATE_RUNNING;
    case 1:
      if (mElapsed >= mDelay) {
        person->SetAnimation(BLString("getblended"), true, false, false);
        mElapsed = 0.0f;
        mState = 2;
      }
      return UPDATE_RUNNING;
    case 2:
      // The end is handled by the next update, through the default branch.
      if (mElapsed >= kStagger) mState = 3;
      return UPDATE_RUNNING;
    default:
      person->mBlinded = false;
      person->SetAnimation(mReturnAnim, true, false, false);
      return UPDATE_DONE;
  }
}

void EActionSetStunned::GetInfo(ActionCallback* callback) { EAction::GetInfo(callback); }

bool EActionSetStunned::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mReturnAnim);
  archive.Write(mDelay);
  archive.Write(mElapsed);
  return archive.Write(static_cast<int>(mState)) != 0;
}

bool EActionSetStunned::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  BLString animation;
  float delay = 0.0f, elapsed = 0.0f;
  int32_t state = 0;
  if (!in.Narrow(animation, "the animation to return to") || !in.Float(delay, "the delay") ||
      !in.Float(elapsed, "the time") || !in.Int(state, "the state"))
    return false;
  // Update treats any state beyond 2 as the end, so a stray number would not be noticed there.
  if (state < 0 || state > 3) return in.Fail("the state %d lies outside 0 and 3", state);
  // The cast turns a negative length into a huge one, which fails the same test.
  if (static_cast<uint32_t>(animation.Length()) > kMaxAnimationName) return in.Fail("the animation name is too long");
  if (!std::isfinite(delay) || !std::isfinite(elapsed)) return in.Fail("a time is not a number");
  mReturnAnim = animation.IsEmpty() ? BLString("idle") : animation;
  mDelay = delay;
  mElapsed = elapsed;
  mState = state;
  return true;
}

EActionSetStunned* EGenericObject::PushActionSetStunned(int mode) { return PushAction<EActionSetStunned>(mode); }
