/*
 * Removes an object in one of two ways. Fading hands the work over: Update starts the effect,
 * queues a wait and a delete behind itself and is done in one step. Sinking stays in Update and
 * goes through three phases, lowering the owner until it lies under the floor and then ending with
 * UPDATE_DONE_FINAL, which takes the owner along. Phase, target height and speed are saved, so a
 * loaded sink goes on where it stood.
 */
#include "actions/eactiondisappear.h"

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/eactiondeleteowner.h"
#include "actions/eactionlist.h"
#include "actions/eactionwait.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenelink.h"

unsigned char EActionDisappear::GetStaticClassId() {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

unsigned char EActionDisappear::GetClassId() const { return GetStaticClassId(); }

bool EActionDisappear::Init(EGenericObject* owner, float disappearTime, float waitTime, bool fadeOut) {
  if (!SetOwner(owner)) return false;
  mDisappearTime = disappearTime;
  mWaitTime = waitTime;
  mFadeOut = fadeOut;
  mPhase = 0;
  return true;
}

int EActionDisappear::Update() {
  if (mOwner == nullptr) return UPDATE_DONE;
  SceneLink& link = GetSceneLink();
  if (mFadeOut) {
    const BLString options = BLString::Printf("time=%.2f;fadetime=%.1f;", link.GameTime(), mDisappearTime);
    mOwner->SetEffect("Light_Default_Fade", options.Text());
    // Both pushes insert right behind this action, so the later one comes first: the wait runs,
    // then the delete. With a disappear time of 3 the wait lasts 5, so the owner outlives the fade
    // by 2.
    mOwner->PushActionDeleteOwner(ACTION_INSERTAFTERFIRST);
    mOwner->PushActionWait(ACTION_INSERTAFTERFIRST, mDisappearTime + 2.0f);
    return UPDATE_DONE;
  }
  mWaitTime -= link.StepLength();
  switch (mPhase) {
    case 0:
      if (mWaitTime <= 0.0f) mPhase = 1;
      return UPDATE_RUNNING;
    case 1: {
      // No time to sink in: the owner goes at once.
      if (!(mDisappearTime > 0.0f)) return UPDATE_DONE_FINAL;
      // The height is read before the placement is dropped and set again after, so the sink starts
      // where the owner stands.
      const float z = mOwner->mPosition.z;
      mOwner->SetPlacement(PLACEMENT_NONE);
      mOwner->SetHeight(z);
      const float floor = gScene != nullptr ? gScene->GetSceneGrid().GetFloorHeight(mOwner->mPosition) : 0.0f;
      mTargetHeight = floor - 1.2f * (mOwner->mBox.m_vMax.z - mOwner->mBox.m_vMin.z);
      // Negative, as the target lies below. A box 200 tall on a floor at 0 gives a target of -240;
      // sinking from 0 in 4 s makes -60 per second. The test above keeps the divisor over zero.
      mSinkSpeed = (mTargetHeight - z) / mDisappearTime;
      mPhase = 2;
      return UPDATE_RUNNING;
    }
    default:
      if (!(mOwner->mHeight > mTargetHeight)) return UPDATE_DONE_FINAL;
      mOwner->SetHeight(mOwner->mHeight + link.StepLength() * mSinkSpeed);
      return UPDATE_RUNNING;
  }
}

void EActionDisappear::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  callback->Parameters[0].fValue = mDisappearTime;
  callback->Parameters[1].fValue = mWaitTime;
  callback->Parameters[2].fValue = mTargetHeight;
}

bool EActionDisappear::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mDisappearTime);
  archive.Write(mWaitTime);
  archive.Write(mPhase);
  archive.Write(mTargetHeight);
  archive.Write(mFadeOut);
  return archive.Write(mSinkSpeed) != 0;
}

bool EActionDisappear::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  if (!in.Float(mDisappearTime, "the time") || !in.Float(mWaitTime, "the wait") || !in.Int(mPhase, "the phase") ||
      !in.Float(mTargetHeight, "the target height") || !in.Bool(mFadeOut, "the fade flag") ||
      !in.Float(mSinkSpeed, "the sink speed"))
    return false;
  if (mPhase < 0 || mPhase > 2) return in.Fail("phase %d is out of range", mPhase);
  return true;
}

EActionDisappear* EGenericObject::PushActionDisappear(int mode, float disappearTime, float waitTime, bool fadeOut) {
  return PushAction<EActionDisappear>(mode, disappearTime, waitTime, fadeOut);
}
