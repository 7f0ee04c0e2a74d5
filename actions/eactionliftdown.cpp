/*
 * Moves an object along z by speed times step length, one step per Update, until it stands exactly
 * at the target height. Before the owner moves, persons and objects near it whose position lies in
 * its box are shifted by the same amount, so they keep their place relative to it. An object with
 * PLACEMENT_NONE has its height in mHeight, which is why reading and moving both treat that case
 * apart.
 */
#include "actions/eactionliftdown.h"

#include <cmath>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenegrid.h"
#include "world/scenelink.h"

namespace {

float LiftHeightOf(const EGenericObject& object) {
  return object.mPlacement == PLACEMENT_NONE ? object.mHeight : object.mPosition.z;
}

}  // namespace

unsigned char EActionLiftDown::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionLiftDown::Init(EGenericObject* owner, float targetHeight, float speed, bool downward) {
  if (!SetOwner(owner) || owner == nullptr || !std::isfinite(targetHeight) || !std::isfinite(speed)) return false;
  mTargetHeight = targetHeight;
  mSpeed = speed;
  mDownward = downward;
  return true;
}

int EActionLiftDown::Update() {
  if (mOwner == nullptr) return kFinished;
  const float step = GetSceneLink().StepLength();
  const float a = mSpeed * step;
  const float b = LiftHeightOf(*mOwner);
  float c = mDownward ? b - a : b + a;
  // The clamp makes the last step land on the target: going down from 100 with a = 5 gives 95, but
  // a target of 97 turns that into 97. The end test below relies on it.
  if (mDownward ? c < mTargetHeight : c > mTargetHeight) c = mTargetHeight;
  if (gScene != nullptr) {
    SceneGrid& grid = gScene->GetSceneGrid();
    // The hits are copied out first, so that the loop that moves them does not depend on the
    // grid's own result list.
    std::vector<EGenericObject*> riders;
    if (grid.GetActorsNearActor(mOwner, 10.0f, ACTOR_PERSON | ACTOR_OBJECT))
      for (int i = 0; i < grid.GetResultCount(); ++i)
        if (auto* object = dynamic_cast<EGenericObject*>(grid.GetResult(i))) riders.push_back(object);
    const VisBoundingBox_cl& box = mOwner->mBox;
    for (EGenericObject* rider : riders) {
      if (rider == mOwner) continue;
      VisVector_cl at = rider->mPosition;
      at.z = LiftHeightOf(*rider);
      if (at.x < box.m_vMin.x || at.y < box.m_vMin.y || at.z < box.m_vMin.z || at.x > box.m_vMax.x ||
          at.y > box.m_vMax.y || at.z > box.m_vMax.z)
        continue;
      // The shift is taken after the clamp, so riders stop with the platform: in the example above
      // they sink by 3, not by 5.
      at.z += c - b;
      rider->MoveTo(at, rider->mRotation, true);
      if (rider->mPlacement == PLACEMENT_NONE) rider->SetHeight(at.z);
    }
  }
  mOwner->MoveTo(VisVector_cl(mOwner->mPosition.x, mOwner->mPosition.y, c), mOwner->mRotation, true);
  if (mOwner->mPlacement == PLACEMENT_NONE) mOwner->SetHeight(c);
  if (mDownward ? mTargetHeight >= c : mTargetHeight <= c) {
    mOwner->mSpeed = 0.0f;
    return kFinished;
  }
  // This is the owner's field, not the action's: a lift speed of 100 shows as 2 while moving, and
  // the last step sets it to 0.
  mOwner->mSpeed = mSpeed / 50.0f;
  return kRunning;
}

void EActionLiftDown::GetInfo(ActionCallback* callback) {
  if (callback == nullptr) return;
  callback->Owner = mOwner;
  callback->Parameters[0].fValue = mSpeed;
}

bool EActionLiftDown::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mSpeed);
  archive.Write(mTargetHeight);
  archive.Write(mDownward);
  return !archive.IsDamaged();
}

bool EActionLiftDown::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  float speed = 0.0f, target = 0.0f;
  bool downward = true;
  if (!in.Float(speed, "the speed") || !in.Float(target, "the height") || !in.Bool(downward, "the direction"))
    return false;
  // With a NaN height the end test in Update would stay false and the action would never finish.
  if (!std::isfinite(speed) || !std::isfinite(target)) return in.Fail("the speed or the height is not a number");
  mSpeed = speed;
  mTargetHeight = target;
  mDownward = downward;
  return true;
}

EActionLiftDown* EGenericObject::PushActionLiftDown(int mode, float targetHeight, float speed, bool downward) {
  return PushAction<EActionLiftDown>(mode, targetHeight, speed, downward);
}
