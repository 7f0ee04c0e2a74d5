/*
 * Holds a bus or taxi back until the trigger area of its stop is clear of other vehicles and
 * persons. Init keeps the stop's id, and Update looks the stop up again on each step, asks the
 * scene grid for actors near it and tests those against the trigger area. One actor inside keeps
 * the action running; none ends it.
 */
#include "actions/eactionbuswait.h"

#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/evehicle.h"
#include "world/blockreader.h"
#include "world/escene.h"
#include "world/estoppingpoint.h"

namespace {

constexpr int kAborted = EAction::kAbort;
constexpr int32_t kTaxi = 25;
constexpr int32_t kBus = 26;

}  // namespace

unsigned char EActionBusWait::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionBusWait::Init(EGenericObject* owner, EStoppingPoint* stop) {
  if (!SetOwner(owner) || stop == nullptr) return false;
  mTargetId = stop->mID;
  return true;
}

int EActionBusWait::Update() {
  EStoppingPoint* stop = gScene != nullptr ? gScene->GetStoppingPoint(mTargetId) : nullptr;
  // The type test has to come before the cast to EVehicle below. A missing stop or a wrong owner
  // aborts, whereas a clear stop finishes.
  if (stop == nullptr || mOwner == nullptr || mOwner->mType != ACTOR_VEHICLE) return kAborted;
  const int32_t type = static_cast<EVehicle*>(mOwner)->GetVehicleType();
  if (type != kBus && type != kTaxi) return kAborted;
  SceneGrid& grid = gScene->GetSceneGrid();
  const VisVector_cl at = stop->mPointPosition;
  // No actor in range at all means a clear stop, so the trigger area need not be tested.
  if (!grid.GetActorsInArea(at.x, at.y, at.z, kRange, ACTOR_VEHICLE | ACTOR_PERSON)) return kFinished;
  // The grid's list is the next query's: look at a copy.
  std::vector<EActor*> near;
  for (int i = 0; i < grid.GetResultCount(); ++i) near.push_back(grid.GetResult(i));
  // The owner is left out, or a bus still standing in the area would wait for itself. A car within
  // the range of 500 but outside the trigger area does not hold it either.
  for (EActor* actor : near)
    if (actor != mOwner && stop->IsInTriggerArea(actor->GetPosition())) return kRunning;
  return kFinished;
}

void EActionBusWait::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback != nullptr) callback->Parameters[0].iValue = mTargetId;
}

bool EActionBusWait::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mTargetId));
  return !archive.IsDamaged();
}

bool EActionBusWait::SerializeFrom(Archive& archive) {
  // The earlier block has no base part.
  if (archive.GetVersion() >= static_cast<int>(EScene::kRescueActionBlockVersion) && !EAction::SerializeFrom(archive))
    return false;
  ArchiveBlockReader in(archive, kClassName);
  return in.Int(mTargetId, "the stopping point");
}

EActionBusWait* EVehicle::PushActionBusWait(int mode, EStoppingPoint* stop) {
  return PushAction<EActionBusWait>(mode, stop);
}
