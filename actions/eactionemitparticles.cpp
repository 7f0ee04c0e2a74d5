/*
 * Keeps one particle effect at the owner's position until the time is up. Init only stores the
 * checked name and the duration; the first Update creates and starts the effect, and each later
 * one moves it along with the owner. The clock runs on even when there is no effect to move.
 */
#include "actions/eactionemitparticles.h"

#include "actions/eactioncreator.h"
#include "actions/effectname.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "gfx/particleeffect.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/scenelink.h"

unsigned char EActionEmitParticles::GetStaticClassId() {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

unsigned char EActionEmitParticles::GetClassId() const { return GetStaticClassId(); }

bool EActionEmitParticles::Init(EGenericObject* owner, const char* effect, float seconds) {
  if (!SetOwner(owner)) return false;
  mEffectName = effect != nullptr ? effect : "";
  if (!IsPlainEffectName(mEffectName)) {
    LogPrintf("?EActionEmitParticles: the effect name \"%s\" is refused", mEffectName.Text());
    return false;
  }
  mDuration = seconds;
  mElapsed = 0.0f;
  return true;
}

int EActionEmitParticles::Update() {
  mElapsed += GetSceneLink().StepLength();
  // The flag is set before the attempt, so a failed Create is not repeated in every step.
  if (!mMade) {
    mMade = true;
    if (mEffect.Create(mEffectName)) mEffect.Get()->Start();
  }
  if (ParticleEffect* effect = mEffect.Get(); effect != nullptr && mOwner != nullptr) {
    effect->SetPosition(mOwner->mPosition);
    if (!mSent) EAction::SendEffectToClients(effect);
    mSent = true;
  }
  // The comparison is strict: with a duration of 1.0 and steps of 0.25 the fourth step reaches 1.0
  // and still runs, and the fifth ends the action.
  return mElapsed > mDuration ? UPDATE_DONE : UPDATE_RUNNING;
}

bool EActionEmitParticles::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mEffectName);
  archive.Write(mDuration);
  return archive.Write(mElapsed) != 0;
}

bool EActionEmitParticles::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  if (!in.Narrow(mEffectName, "the effect name") || !in.Float(mDuration, "the time") ||
      !in.Float(mElapsed, "the time run"))
    return false;
  if (!IsPlainEffectName(mEffectName)) return in.Fail("the effect name \"%s\" is refused", mEffectName.Text());
  // Clearing both flags along with the old effect makes the next Update create and send a new one.
  mEffect.Destroy();
  mMade = false;
  mSent = false;
  return true;
}

EActionEmitParticles* EGenericObject::PushActionEmitParticles(int mode, const char* effect, float seconds) {
  return PushAction<EActionEmitParticles>(mode, effect, seconds);
}
