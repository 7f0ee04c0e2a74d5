/*
 * Gathers a pack in an area and sends its members off along their paths once enough are there.
 * Each wolf runs its own copy of this action: it walks into the area if needed, then counts in
 * each step the persons there whose current action is this one. When the count is reached it
 * queues its own departure and ends one step later. The wolves share no counter, so the area's
 * collected list, refreshed before each use, is what ties them together.
 */
#include "actions/eactionwolfpackwait.h"

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/eactionusepath.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/evirtualobject.h"

namespace {

constexpr int kWolfpackAreaMask = ACTOR_OBJECT | ACTOR_VEHICLE | ACTOR_PERSON;

// Searches the last collection, so CollectActors must have run just before.
bool WolfpackAreaHolds(const EVirtualObject* area, const EActor* actor) {
  for (int i = 0; i < area->mCollected.GetCount(); ++i)
    if (area->mCollected[i] == actor) return true;
  return false;
}

}  // namespace

unsigned char EActionWolfpackWait::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionWolfpackWait::Init(EGenericObject* owner, EActor* area, int packSize) {
  if (!SetOwner(owner) || area == nullptr || owner->mType != ACTOR_PERSON || area->mType != ACTOR_VIRTUAL)
    return false;
  mAreaId = area->mID;
  mPackSize = packSize;
  mDone = false;
  mFirstStep = true;
  return true;
}

int EActionWolfpackWait::Update() {
  EVirtualObject* area = gScene != nullptr ? gScene->GetVirtualObject(mAreaId) : nullptr;
  if (mOwner == nullptr || area == nullptr) return UPDATE_ABORT;
  if (mDone) return UPDATE_DONE;
  if (mFirstStep) {
    area->CollectActors(kWolfpackAreaMask);
    if (!WolfpackAreaHolds(area, mOwner)) {
      // The first-step flag stays set, so the area is tested again when this action resumes after
      // the move, and another move follows if the owner is still outside.
      mOwner->PushActionMove(ACTION_INSERT, area->GetPosition(), false);
      return UPDATE_RUNNING;
    }
    if (mOwner->mType == ACTOR_PERSON) static_cast<EPerson*>(mOwner)->UpdateIdleAnimation();
    mFirstStep = false;
  }
  area->CollectActors(kWolfpackAreaMask);
  int waiting = 0;
  // Counting stops at the pack size, and a size of 0 or less is met at once. The owner is not left
  // out of the count.
  for (int i = 0; i < area->mCollected.GetCount() && waiting < mPackSize; ++i) {
    const EActor* actor = area->mCollected[i];
    if (actor->mType == ACTOR_PERSON && static_cast<const EGenericObject*>(actor)->IsCurrentAction(kClassName))
      ++waiting;
  }
  if (waiting < mPackSize) return UPDATE_RUNNING;
  if (EPath* path = mOwner->GetCurrentPath()) {
    const bool forward = mOwner->mPathForward;
    // Each push goes in directly behind the current action, so the three run in reverse: move to
    // the lane's first point, wait up to a second, then take the path. An owner without a path
    // gets none of them.
    mOwner->PushAction<EActionUsePath>(ACTION_INSERTAFTERFIRST, path, forward, mOwner->mPathSpeed, false);
    mOwner->PushActionWait(ACTION_INSERTAFTERFIRST, static_cast<float>(GameRand()) * (1.0f / GAME_RAND_MAX));
    Polygon* lane = path->GetLane(forward);
    if (lane != nullptr && lane->GetVertexCount() > 0) {
      const PolygonVertex* first = lane->GetVertices().GetHead()->value;
      mOwner->PushActionMove(ACTION_INSERTAFTERFIRST, VisVector_cl(first->x, first->y, first->z), false);
    }
  }
  // The action stays current for one more step so that the others can still count it. If the first
  // of three ended at once, the second would find just two waiting.
  mDone = true;
  return UPDATE_RUNNING;
}

void EActionWolfpackWait::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback == nullptr) return;
  callback->Parameters[0].iValue = mAreaId;
  callback->Parameters[1].iValue = mPackSize;
}

bool EActionWolfpackWait::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mAreaId));
  archive.Write(static_cast<int>(mPackSize));
  archive.Write(mDone);
  return archive.Write(mFirstStep) != 0;
}

bool EActionWolfpackWait::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t area = -1, pack = 0;
  bool done = false, first = true;
  if (!in.Int(area, "the area") || !in.Int(pack, "the pack size") || !in.Bool(done, "the done flag") ||
      !in.Bool(first, "the first step"))
    return false;
  mAreaId = area;
  mPackSize = pack;
  mDone = done;
  mFirstStep = first;
  return true;
}

EActionWolfpackWait* EGenericObject::PushActionWolfpackWait(int mode, EActor* area, int packSize) {
  return PushAction<EActionWolfpackWait>(mode, area, packSize);
}
