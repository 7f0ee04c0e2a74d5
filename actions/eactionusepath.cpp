/*
 * Changes which path an object follows, all within one step. Either Init stores the request as an
 * id, a direction, a speed and a clear flag; Update later looks the id up in the scene and hands
 * the path to the owner, or hands over none. Because an id is kept and not a pointer, the request
 * can be written to an archive, and Update has to allow for a lookup that finds nothing.
 */
#include "actions/eactionusepath.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/evehicle.h"
#include "world/blockreader.h"
#include "world/epath.h"
#include "world/escene.h"

unsigned char EActionUsePath::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionUsePath::Init(EGenericObject* owner, EPath* path, bool forward, float speed, bool forceRouter) {
  if (!std::isfinite(speed) || !SetOwner(owner)) return false;
  mClear = path == nullptr;
  mPathId = path != nullptr ? path->mID : -1;
  mForward = forward;
  mSpeed = speed;
  mForceRouter = forceRouter;
  return true;
}

bool EActionUsePath::InitWithName(EGenericObject* owner, const char* name, float speed, bool forward) {
  if (!std::isfinite(speed) || !SetOwner(owner)) return false;
  mForward = forward;
  mSpeed = speed;
  if (name == nullptr || name[0] == '\0') {
    // The id stays untouched here: Update tests the clear flag first and then never looks at the
    // id.
    mClear = true;
    return true;
  }
  EPath* path = gScene != nullptr ? gScene->FindPathByName(name) : nullptr;
  // An unknown name stores -1 with the clear flag off, so Update finds no path and the owner keeps
  // the one it has.
  mPathId = path != nullptr ? path->mID : -1;
  mClear = false;
  return true;
}

int EActionUsePath::Update() {
  if (mOwner == nullptr) return UPDATE_DONE;
  if (mClear) {
    mOwner->SetObjectPath(nullptr, mForward, 0.0f, false);
    return UPDATE_DONE;
  }
  EPath* path = gScene != nullptr ? gScene->GetPath(mPathId) : nullptr;
  if (path != nullptr) mOwner->SetObjectPath(path, mForward, mSpeed, mForceRouter);
  return UPDATE_DONE;
}

void EActionUsePath::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  callback->Parameters[0].iValue = mPathId;
  callback->Parameters[1].bValue = mForward;
  callback->Parameters[2].bValue = mClear;
}

bool EActionUsePath::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mPathId));
  archive.Write(mForward);
  archive.Write(mSpeed);
  archive.Write(mClear);
  return archive.Write(mForceRouter) != 0;
}

bool EActionUsePath::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  // Read in the order SerializeTo writes. Locals take the values first, so a block that fails
  // halfway leaves this class's fields as they were.
  int32_t id = -1;
  bool forward = true, clear = true, force = false;
  float speed = 0.0f;
  if (!in.Int(id, "the path") || !in.Bool(forward, "the direction") || !in.Float(speed, "the speed") ||
      !in.Bool(clear, "the clear flag") || !in.Bool(force, "the route finder flag"))
    return false;
  if (!std::isfinite(speed)) return in.Fail("the speed is not a number");
  mPathId = id;
  mForward = forward;
  mSpeed = speed;
  mClear = clear;
  mForceRouter = force;
  return true;
}

EActionUsePath* EVehicle::PushActionUsePath(int mode, EPath* path, bool forward, float speed) {
  return PushAction<EActionUsePath>(mode, path, forward, speed, false);
}
