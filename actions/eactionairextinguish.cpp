/*
 * Applies one water drop to everything around a point in a single step. Init stores the owner and
 * a checked point, Update asks the scene grid for the actors near it, treats them by type and
 * finishes. GetPlanInfo, GetInfo and the save block all hand out that same point, and loading
 * repeats the finite check that Init makes.
 */
#include "actions/eactionairextinguish.h"

#include <cmath>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/blockreader.h"
#include "world/efireobject.h"
#include "world/escene.h"

unsigned char EActionAirExtinguish::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionAirExtinguish::Init(EGenericObject* owner, float x, float y, float z) {
  // The check comes before the first assignment, so a refused call leaves the owner and point as
  // they were.
  if (owner == nullptr || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return false;
  mOwner = owner;
  mTarget.Set(x, y, z);
  mReserved = 0;
  return true;
}

int EActionAirExtinguish::Update() {
  if (gScene == nullptr) return kFinished;
  SceneGrid& grid = gScene->GetSceneGrid();
  // The mask limits the query to the three types handled below; a query that reports nothing ends
  // the action as well.
  if (!grid.GetActorsInArea(mTarget.x, mTarget.y, mTarget.z, kRadius, ACTOR_VEHICLE | ACTOR_PERSON | ACTOR_FIREOBJECT))
    return kFinished;
  // The grid's list is the next query's: work on a copy.
  std::vector<EActor*> hit;
  for (int i = 0; i < grid.GetResultCount(); ++i) hit.push_back(grid.GetResult(i));
  for (EActor* actor : hit) {
    // The type tag decides the static_cast, so each branch must match its actor class. The fire
    // energy is negative, so adding it takes 1000 away.
    if (actor->mType == ACTOR_VEHICLE)
      static_cast<EVehicle*>(actor)->Damage(kDamage);
    else if (actor->mType == ACTOR_PERSON)
      static_cast<EPerson*>(actor)->Hurt(0, kDamage, -1);
    else if (actor->mType == ACTOR_FIREOBJECT)
      static_cast<EFireObject*>(actor)->AddEnergy(kFireEnergy, 1.0f, nullptr);
  }
  return kFinished;
}

EActionInfo EActionAirExtinguish::GetPlanInfo() const {
  EActionInfo info;
  info.hasTarget = true;
  info.target = mTarget;
  return info;
}

void EActionAirExtinguish::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback == nullptr) return;
  callback->Parameters[0].fValue = mTarget.x;
  callback->Parameters[1].fValue = mTarget.y;
  callback->Parameters[2].fValue = mTarget.z;
}

bool EActionAirExtinguish::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mReserved));
  archive.Write(mTarget);
  return !archive.IsDamaged();
}

bool EActionAirExtinguish::SerializeFrom(Archive& archive) {
  // The version test must come first and short-circuit: reading a base part from an earlier block
  // would consume the reserved word and the point.
  ArchiveBlockReader in(archive, kClassName);
  // The earlier block has no base part.
  if (archive.GetVersion() >= static_cast<int>(EScene::kUnitActionBaseBlockVersion) && !EAction::SerializeFrom(archive))
    return false;
  int32_t reserved = 0;
  VisVector_cl target;
  if (!in.Int(reserved, "the reserved word") || !in.Vector(target, "the drop point")) return false;
  if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z))
    return in.Fail("the drop point is not a number");
  // Members change only after each value has been read and checked, so a failed load leaves them
  // alone.
  mReserved = reserved;
  mTarget = target;
  return true;
}

EActionAirExtinguish* EGenericObject::PushActionAirExtinguish(int mode, float x, float y, float z) {
  return PushAction<EActionAirExtinguish>(mode, x, y, z);
}
