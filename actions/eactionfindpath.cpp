#include "actions/eactionfindpath.h"

#include <cmath>

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "world/egenericobject.h"

unsigned char EActionFindPath::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

namespace {

bool Finite(float x, float y, float z) { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

}  // namespace

bool EActionFindPath::Init(EGenericObject* owner, float x, float y, float z, int flags) {
  if (owner == nullptr || !Finite(x, y, z)) return false;
  mOwner = owner;
  mFlags = flags;
  mRoute.points.assign(1, VisVector_cl(x, y, z));
  return true;
}

bool EActionFindPath::Init(EGenericObject* owner, float x, float y, float z, float distance) {
  if (!Init(owner, x, y, z, 0) || !std::isfinite(distance)) return false;
  mRoute.arriveDistance = distance > 0.0f ? distance : 0.0f;
  return true;
}

bool EActionFindPath::Init(EGenericObject* owner, EGenericObject* target, int kind, int extra, int, float) {
  if (owner == nullptr || target == nullptr || target == owner) return false;
  VisVector_cl point;
  target->GetTargetPoint(point, owner, kind, nullptr);
  if (!Init(owner, point.x, point.y, point.z, 0)) return false;
  mTargetId = target->mID;
  mTargetKind = kind;
  mExtra = extra;
  return true;
}

bool EActionFindPath::Init(EGenericObject* owner, const std::vector<VisVector_cl>& route) {
  if (owner == nullptr || route.empty()) return false;
  for (const VisVector_cl& p : route)
    if (!Finite(p.x, p.y, p.z)) return false;
  mOwner = owner;
  mRoute.points = route;
  return true;
}

int EActionFindPath::Update() {
  if (mOwner == nullptr) return kFinished;
  if (!mOwner->mMoving) mOwner->OnMoveStart();
  mOwner->SetFindPathActive(true);
  return mRoute.Step(mOwner) ? kFinished : kRunning;
}

void EActionFindPath::End(bool) {
  if (mOwner == nullptr) return;
  mOwner->SetFindPathActive(false);
  mOwner->mReversing = false;
  mOwner->OnMoveStop();
}

EActionInfo EActionFindPath::GetPlanInfo() const {
  EActionInfo info;
  info.hasTarget = !mRoute.points.empty();
  info.target = mRoute.Target();
  return info;
}

float EActionFindPath::GetProgress() const {
  return mRoute.points.empty() ? 1.0f : float(mRoute.next) / float(mRoute.points.size());
}

bool EActionFindPath::SerializeTo(Archive& archive) {
  return archive.Write(int(mFlags)) != 0 && archive.Write(int(mTargetId)) != 0 && archive.Write(int(mTargetKind)) != 0 &&
         archive.Write(int(mExtra)) != 0 && mRoute.SerializeTo(archive);
}

bool EActionFindPath::SerializeFrom(Archive& archive) {
  int flags = 0, target = -1, kind = 0, extra = 0;
  if (archive.Read(flags) == 0 || archive.Read(target) == 0 || archive.Read(kind) == 0 || archive.Read(extra) == 0 ||
      !mRoute.SerializeFrom(archive))
    return false;
  mFlags = flags;
  mTargetId = target;
  mTargetKind = kind;
  mExtra = extra;
  return true;
}

EActionFindPath* EGenericObject::PushActionFindPath(int mode, float x, float y, float z) {
  return PushAction<EActionFindPath>(mode, x, y, z, 0);
}

EActionFindPath* EGenericObject::PushActionFindPathWithDistance(int mode, float x, float y, float z, float distance) {
  return PushAction<EActionFindPath>(mode, x, y, z, distance);
}

EActionFindPath* EGenericObject::PushActionFindPathToObject(int mode, EGenericObject* target, int kind, int extra) {
  return PushAction<EActionFindPath>(mode, target, kind, extra, 50, 200.0f);
}

EActionFindPath* EGenericObject::PushActionFindPathOnPath(int mode, const std::vector<VisVector_cl>& route) {
  return PushAction<EActionFindPath>(mode, route);
}
