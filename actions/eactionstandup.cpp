#include "actions/eactionstandup.h"

#include <cmath>

#include "actions/eactioncreator.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "router/eroutefinder.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/prototype.h"
#include "world/scenelink.h"

unsigned char EActionStandUp::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionStandUp::Init(EGenericObject* owner, float seconds) {
  if (owner == nullptr || !std::isfinite(seconds)) return false;
  mOwner = owner;
  mSeconds = seconds;
  return true;
}

int EActionStandUp::Update() {
  if (mOwner == nullptr) return kFinished;
  if (!mRisen) {
    mRisen = true;
    if (mOwner->IsPhysicsObject()) {
      mOwner->DisablePhysicsSimulation(false);
      VisVector_cl position = mOwner->mPosition;
      ERouteFinder* router = ERouteFinder::GetInstance();
      if (router != nullptr && router->FindFreePosition(mOwner, position, 100.0f, 0.5f, 0)) {
        mOwner->SetPosition(position);
      } else {
        const BLString prototype =
            mOwner->mPrototype != nullptr ? mOwner->mPrototype->mFileName.ToNarrow() : BLString("");
        LogPrintf("?Could not find free position in action 'StandUp' for person %s of prototype %s",
                  mOwner->GetName().Text(), prototype.Text());
      }
    }
    mOwner->SetAnimation(BLString("standup3"), true, false, false);
    return kRunning;
  }
  mElapsed += GetSceneLink().StepLength();
  return mOwner->IsAnimationFinished() || (mSeconds > 0.0f && mElapsed >= mSeconds) ? kFinished : kRunning;
}

bool EActionStandUp::SerializeTo(Archive& archive) {
  archive.Write(mSeconds);
  archive.Write(mElapsed);
  return archive.Write(mRisen) != 0;
}

bool EActionStandUp::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "EActionStandUp");
  return in.Float(mSeconds, "the time") && in.Float(mElapsed, "the time passed") && in.Bool(mRisen, "the rising");
}

EActionStandUp* EGenericObject::PushActionStandUp(int mode, float seconds) {
  return PushAction<EActionStandUp>(mode, seconds);
}
