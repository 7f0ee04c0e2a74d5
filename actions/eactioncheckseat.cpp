/*
 * A one-step check that compares the owner's position with a waiting point and answers finished or
 * abort, without ever staying active. The point is kept by id and looked up when the step runs, so
 * one removed in the meantime aborts the action. Reading also accepts an older save layout.
 */
#include "actions/eactioncheckseat.h"

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/waitingpoint.h"

unsigned char EActionCheckSeat::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionCheckSeat::Init(EGenericObject* owner, WaitingPoint* point) {
  if (!SetOwner(owner) || point == nullptr) return false;
  mTargetId = point->mID;
  return true;
}

// The height counts too: 30 away on the ground and 45 above gives about 54 and aborts, while
// exactly 50 still finishes.
int EActionCheckSeat::Update() {
  WaitingPoint* point = gScene != nullptr ? gScene->GetWaitingPoint(mTargetId) : nullptr;
  if (mOwner == nullptr || point == nullptr) return kAbort;
  // The distance from the owner's position to the point (the ground-radius
  // rule lets seated civilians on, whose sitting does not yet survive a save).
  return (mOwner->mPosition - point->GetPointPosition()).GetLength() > kMaxDistance ? kAbort : kFinished;
}

void EActionCheckSeat::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback != nullptr) callback->Parameters[0].iValue = mTargetId;
}

bool EActionCheckSeat::SerializeFrom(Archive& archive) {
  // The earlier block has no base part.
  if (archive.GetVersion() >= static_cast<int>(EScene::kRescueActionBlockVersion) && !EAction::SerializeFrom(archive))
    return false;
  // In both layouts the waiting point's id is the value read here; they differ in whether the base
  // part comes before it.
  ArchiveBlockReader in(archive, kClassName);
  return in.Int(mTargetId, "the waiting point");
}

EActionCheckSeat* EGenericObject::PushActionCheckSeat(int mode, WaitingPoint* point) {
  return PushAction<EActionCheckSeat>(mode, point);
}

// Writes the base part every time, which is the layout that SerializeFrom expects from
// kRescueActionBlockVersion on.
bool EActionCheckSeat::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mTargetId));
  return !archive.IsDamaged();
}
