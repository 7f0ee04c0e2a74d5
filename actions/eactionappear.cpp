/*
 * Raises the owner step by step until its height meets the floor above it. Init stores the owner
 * and the speed, and Update moves the owner and keeps running until the floor is reached. The
 * progress lives in the owner's height, so besides the base part the speed is all that is saved.
 */
#include "actions/eactionappear.h"

#include <algorithm>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenelink.h"

unsigned char EActionAppear::GetStaticClassId() {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

unsigned char EActionAppear::GetClassId() const { return GetStaticClassId(); }

bool EActionAppear::Init(EGenericObject* owner, float speed) {
  if (!SetOwner(owner)) return false;
  mSpeed = speed;
  return true;
}

int EActionAppear::Update() {
  if (mOwner == nullptr) return UPDATE_DONE;
  const float step = GetSceneLink().StepLength();
  const VisVector_cl& p = mOwner->mPosition;
  // The query point lies at 32000 instead of the owner's own height, which is still under the
  // floor. Without a scene the floor counts as 0.
  const float floor = gScene != nullptr ? gScene->GetSceneGrid().GetFloorHeight(VisVector_cl(p.x, p.y, 32000.0f)) : 0.0f;
  const float climb = step * mSpeed;
  // With a climb of 2 and the floor at 0, an owner at -3 goes to -1, then to 0 and is done. An
  // owner that starts above the floor is put on it at once.
  const float z = std::min(mOwner->mHeight + climb, floor);
  mOwner->MoveTo(VisVector_cl(p.x, p.y, z), mOwner->mRotation, false);
  mOwner->SetHeight(z);
  // This equals the speed divided by 50, so 100 gives 2; the test avoids dividing by a zero step.
  mOwner->mCurrentSpeed = step > 0.0f ? climb / (step * 50.0f) : 0.0f;
  if (z < floor) return UPDATE_RUNNING;
  if (mOwner->mType == ACTOR_PERSON || mOwner->mType == ACTOR_VEHICLE) mOwner->SetPlacement(PLACEMENT_CUSTOM_PLACEMENT);
  mOwner->mCurrentSpeed = 0.0f;
  return UPDATE_DONE;
}

void EActionAppear::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  callback->Parameters[0].fValue = mSpeed;
}

bool EActionAppear::SerializeTo(Archive& archive) { return EAction::SerializeTo(archive) && archive.Write(mSpeed) != 0; }

bool EActionAppear::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  return in.Float(mSpeed, "the speed");
}

EActionAppear* EGenericObject::PushActionAppear(int mode, float speed) { return PushAction<EActionAppear>(mode, speed); }
