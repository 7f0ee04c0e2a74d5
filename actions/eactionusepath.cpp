#include "actions/eactionusepath.h"

#include <cmath>

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/evehicle.h"
#include "world/epath.h"
#include "world/escene.h"

unsigned char EActionUsePath::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionUsePath::Init(EGenericObject* owner, EPath* path, bool forward, float speed) {
  if (owner == nullptr || path == nullptr || !std::isfinite(speed)) return false;
  mOwner = owner;
  mPathId = path->mID;
  mForward = forward;
  mSpeed = speed;
  return true;
}

int EActionUsePath::Update() {
  EPath* path = gScene != nullptr ? gScene->GetPath(mPathId) : nullptr;
  if (mOwner != nullptr && path != nullptr) mOwner->SetObjectPath(path, mForward, mSpeed, false);
  return kFinished;
}

bool EActionUsePath::SerializeTo(Archive& archive) {
  archive.Write(static_cast<int>(mPathId));
  archive.Write(mForward);
  return archive.Write(mSpeed) != 0;
}

bool EActionUsePath::SerializeFrom(Archive& archive) {
  int id = -1;
  if (archive.Read(id) == 0 || archive.Read(mForward) == 0 || archive.Read(mSpeed) == 0) return false;
  mPathId = id;
  return std::isfinite(mSpeed);
}

EActionUsePath* EVehicle::PushActionUsePath(int mode, EPath* path, bool forward, float speed) {
  return PushAction<EActionUsePath>(mode, path, forward, speed);
}
