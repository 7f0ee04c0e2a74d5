#include "actions/eactionflyto.h"

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "world/egenericobject.h"
#include "world/epath.h"

unsigned char EActionFlyTo::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionFlyTo::Init(EGenericObject* owner, EPath* path, int nodeId, float height) {
  if (owner == nullptr || path == nullptr) return false;
  EPathNode* node = EPath::FindNode(path->GetLane(owner->mPathForward), nodeId);
  if (node == nullptr) return false;
  mOwner = owner;
  mFlightHeight = height;
  mRoute.points.clear();
  for (; node != nullptr; node = node->next) mRoute.points.push_back(PointOf(node->value));
  return true;
}

bool EActionFlyTo::Init(EGenericObject* owner, float x, float y, float z, bool landing, float landingDirection) {
  if (owner == nullptr) return false;
  mOwner = owner;
  mFlightHeight = -1.0f;
  mLanding = landing;
  mLandingDirection = landingDirection;
  mRoute.points.assign(1, VisVector_cl(x, y, z));
  return true;
}

int EActionFlyTo::Update() {
  if (mOwner == nullptr) return kFinished;
  if (!mOwner->mMoving) mOwner->OnMoveStart();
  if (mFlightHeight >= 0.0f) mOwner->mHeight = mFlightHeight;
  return mRoute.Step(mOwner) ? kFinished : kRunning;
}

void EActionFlyTo::End(bool) {
  if (mOwner != nullptr) mOwner->OnMoveStop();
}

EActionInfo EActionFlyTo::GetPlanInfo() const {
  EActionInfo info;
  info.hasTarget = !mRoute.points.empty();
  info.target = mRoute.Target();
  return info;
}

bool EActionFlyTo::SerializeTo(Archive& archive) {
  return archive.Write(mFlightHeight) != 0 && mRoute.SerializeTo(archive);
}

bool EActionFlyTo::SerializeFrom(Archive& archive) {
  return archive.Read(mFlightHeight) != 0 && mRoute.SerializeFrom(archive);
}

EActionFlyTo* EGenericObject::PushActionFlyTo(int mode, EPath* path, int nodeId, float height) {
  return PushAction<EActionFlyTo>(mode, path, nodeId, height);
}

EActionFlyTo* EGenericObject::PushActionFlyTo(int mode, float x, float y, float z, bool landing,
                                              float landingDirection) {
  return PushAction<EActionFlyTo>(mode, x, y, z, landing, landingDirection);
}
