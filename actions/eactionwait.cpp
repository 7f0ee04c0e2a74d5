/*
 * Holds up the owner's action list by reporting itself as running until the summed scene steps
 * reach the duration.
 */
#include "actions/eactionwait.h"

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/scenelink.h"

unsigned char EActionWait::GetStaticClassId() {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

unsigned char EActionWait::GetClassId() const { return GetStaticClassId(); }

bool EActionWait::Init(EGenericObject* owner, float seconds) {
  if (!SetOwner(owner)) return false;
  mDuration = seconds;
  return true;
}

int EActionWait::Update() {
  // The step is added before the test, so the first step already counts: a duration of 0.1 with
  // steps of 0.04 ends in the third step, at 0.12.
  mElapsed += GetSceneLink().StepLength();
  return mElapsed >= mDuration ? UPDATE_DONE : UPDATE_RUNNING;
}

bool EActionWait::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mDuration);
  return archive.Write(mElapsed) != 0;
}

bool EActionWait::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  // The time waited is restored too, so a wait of 5 seconds saved after 2 has 3 left.
  return in.Float(mDuration, "the duration") && in.Float(mElapsed, "the time waited");
}

EActionWait* EGenericObject::PushActionWait(int mode, float seconds) { return PushAction<EActionWait>(mode, seconds); }
