#include "actions/eactionmove.h"

#include <cmath>

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "world/egenericobject.h"
#include "world/epath.h"

unsigned char EActionMove::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionMove::Init(EGenericObject* owner, float x, float y, float z, int flags) {
  if (owner == nullptr || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return false;
  mOwner = owner;
  mFlags = flags;
  mRoute.points.assign(1, VisVector_cl(x, y, z));
  owner->mMoveRotation = owner->mRotation;
  return true;
}

bool EActionMove::Init(EGenericObject* owner, EPath* path, int nodeId) {
  if (owner == nullptr || path == nullptr) return false;
  Polygon* lane = path->GetLane(owner->mPathForward);
  EPathNode* node = EPath::FindNode(lane, nodeId);
  if (node == nullptr) return false;
  mOwner = owner;
  mPathId = path->mID;
  mRoute.points.clear();
  mRoute.alongPath = true;
  EPathNode* first = lane->GetVertices().GetHead();
  const bool closing = path->mPathType == PATH_LOOP && node != first;
  for (; node != nullptr; node = node->next) mRoute.points.push_back(PointOf(node->value));
  // A loop closes: from its last point the way goes on to its first.
  if (closing && first != nullptr) mRoute.points.push_back(PointOf(first->value));
  owner->mMoveRotation = owner->mRotation;
  return true;
}

int EActionMove::Update() {
  if (mOwner == nullptr) return kFinished;
  if (!mStarted || !mOwner->mMoving) mOwner->OnMoveStart();
  return mRoute.Step(mOwner) ? kFinished : kRunning;
}

void EActionMove::End(bool) {
  if (mOwner != nullptr) mOwner->OnMoveStop();
}

EActionInfo EActionMove::GetPlanInfo() const {
  EActionInfo info;
  info.hasTarget = !mRoute.points.empty();
  info.target = mRoute.Target();
  return info;
}

bool EActionMove::SerializeTo(Archive& archive) {
  return archive.Write(int(mFlags)) != 0 && archive.Write(int(mPathId)) != 0 && mRoute.SerializeTo(archive);
}

bool EActionMove::SerializeFrom(Archive& archive) {
  int flags = 0, path = -1;
  return archive.Read(flags) != 0 && archive.Read(path) != 0 && mRoute.SerializeFrom(archive) &&
         ((mFlags = flags), (mPathId = path), (mRoute.alongPath = path != -1), true);
}

EActionMove* EGenericObject::PushEActionMove(int mode, float x, float y, float z) {
  return PushAction<EActionMove>(mode, x, y, z, 0);
}

EActionMove* EGenericObject::PushEActionMoveOnPath(int mode, EPath* path, int value) {
  return PushAction<EActionMove>(mode, path, value);
}
