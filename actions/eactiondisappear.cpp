#include "actions/eactiondisappear.h"

#include <algorithm>
#include <cmath>

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/scenelink.h"

unsigned char EActionDisappear::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionDisappear::Init(EGenericObject* owner, float disappearTime, float waitTime, unsigned char fadeOut) {
  if (owner == nullptr || !std::isfinite(disappearTime) || !std::isfinite(waitTime)) return false;
  mOwner = owner;
  mDisappearTime = disappearTime > 0.0f ? disappearTime : 0.0f;
  mWaitTime = waitTime > 0.0f ? waitTime : 0.0f;
  mFadeOut = fadeOut != 0;
  return true;
}

int EActionDisappear::Update() {
  if (mOwner == nullptr) return kFinished;
  if (mFadeOut) {
    mOwner->PushActionWait(ACTION_INSERTAFTERFIRST, mDisappearTime + 2.0f);
    return kFinished;
  }
  mElapsed += GetSceneLink().StepLength();
  if (mElapsed < mWaitTime) return kRunning;
  if (!mSinking) {
    mSinking = true;
    mStartHeight = mOwner->mPosition.z;
  }
  const float depth = 1.2f * (mOwner->mBox.m_vMax.z - mOwner->mBox.m_vMin.z);
  const float share = mDisappearTime > 0.0f ? std::min((mElapsed - mWaitTime) / mDisappearTime, 1.0f) : 1.0f;
  const VisVector_cl& p = mOwner->mPosition;
  mOwner->SetTransform(VisVector_cl(p.x, p.y, mStartHeight - depth * share), mOwner->mRotation);
  return share >= 1.0f ? kFinished : kRunning;
}

bool EActionDisappear::SerializeTo(Archive& archive) {
  archive.Write(mDisappearTime);
  archive.Write(mWaitTime);
  archive.Write(mFadeOut);
  archive.Write(mElapsed);
  archive.Write(mStartHeight);
  return archive.Write(mSinking) != 0;
}

bool EActionDisappear::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "EActionDisappear");
  return in.Float(mDisappearTime, "the time") && in.Float(mWaitTime, "the wait") && in.Bool(mFadeOut, "the fade") &&
         in.Float(mElapsed, "the time passed") && in.Float(mStartHeight, "the height") &&
         in.Bool(mSinking, "the sinking");
}

EActionDisappear* EGenericObject::PushActionDisappear(int mode, float disappearTime, float waitTime,
                                                      unsigned char fadeOut) {
  return PushAction<EActionDisappear>(mode, disappearTime, waitTime, fadeOut);
}
