/*
 * Plays a waving animation on a person while a countdown runs, then puts the idle animation back.
 * Init sets the time, the first Update starts the animation, and later ones just count down.
 */
#include "actions/eactionwavehelp.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/scenelink.h"

unsigned char EActionWaveHelp::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionWaveHelp::Init(EGenericObject* owner, float seconds) {
  if (!SetOwner(owner) || owner == nullptr || !std::isfinite(seconds)) return false;
  mTimeLeft = seconds;
  mFirstStep = true;
  return true;
}

int EActionWaveHelp::Update() {
  if (mOwner == nullptr) return kFinished;
  if (mFirstStep) {
    mFirstStep = false;
    // An owner that is no person ends here, before an animation is set or time is counted.
    if (mOwner->mType != ACTOR_PERSON) return kFinished;
    mOwner->SetAnimation(BLString("wavehelp"), true, false, false);
  }
  mTimeLeft -= GetSceneLink().StepLength();
  // A time left of exactly 0 still runs: 0.5 seconds with steps of 0.25 goes 0.25, 0, -0.25 and
  // ends in the third step.
  if (!(mTimeLeft < 0.0f)) return kRunning;
  if (mOwner->mType == ACTOR_PERSON) static_cast<EPerson*>(mOwner)->UpdateIdleAnimation();
  return kFinished;
}

void EActionWaveHelp::GetInfo(ActionCallback* callback) {
  if (callback == nullptr) return;
  callback->Owner = mOwner;
  callback->Parameters[0].fValue = mTimeLeft;
}

bool EActionWaveHelp::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mTimeLeft);
  archive.Write(mFirstStep);
  return !archive.IsDamaged();
}

bool EActionWaveHelp::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  float left = 0.0f;
  bool first = true;
  if (!in.Float(left, "the time left") || !in.Bool(first, "the first-step flag")) return false;
  if (!std::isfinite(left)) return in.Fail("the time left is not a number");
  mTimeLeft = left;
  // With the flag restored, an action saved in mid-wave goes on counting without setting the
  // animation again.
  mFirstStep = first;
  return true;
}

EActionWaveHelp* EGenericObject::PushActionWaveHelp(int mode, float seconds) {
  return PushAction<EActionWaveHelp>(mode, seconds);
}
