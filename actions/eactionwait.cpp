#include "actions/eactionwait.h"

#include <cmath>

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "world/egenericobject.h"
#include "world/scenelink.h"

unsigned char EActionWait::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionWait::Init(EGenericObject* owner, float seconds) {
  if (owner == nullptr || !std::isfinite(seconds) || seconds < 0.0f) return false;
  mOwner = owner;
  mRemaining = seconds;
  return true;
}

int EActionWait::Update() {
  mRemaining -= GetSceneLink().StepLength();
  return mRemaining <= 0.0f ? kFinished : kRunning;
}

bool EActionWait::SerializeTo(Archive& archive) { return archive.Write(mRemaining) != 0; }

bool EActionWait::SerializeFrom(Archive& archive) { return archive.Read(mRemaining) != 0 && std::isfinite(mRemaining); }

EActionWait* EGenericObject::PushActionWait(int mode, float seconds) { return PushAction<EActionWait>(mode, seconds); }
