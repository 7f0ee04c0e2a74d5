/*
 * Holds a target id and a state for a search but does no searching: its Update finishes at once.
 * Taking an owner clears both values, and the archive methods carry them through a save.
 */
#include "actions/eactiondogsearch.h"

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"

unsigned char EActionDogSearch::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionDogSearch::SetOwner(EGenericObject* owner) {
  if (!EAction::SetOwner(owner)) return false;
  mTargetId = 0;
  mState = 0;
  return true;
}

void EActionDogSearch::GetInfo(ActionCallback* callback) {
  if (callback == nullptr) return;
  callback->Owner = mOwner;
  callback->Parameters[0].iValue = mTargetId;
}

bool EActionDogSearch::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(static_cast<int>(mState));
  // One look at the damage flag stands for both writes.
  return !archive.IsDamaged();
}

bool EActionDogSearch::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t target = 0, state = 0;
  if (!in.Int(target, "the target") || !in.Int(state, "the state")) return false;
  // Stored after both reads have worked, so a cut block leaves the fields as they were.
  mTargetId = target;
  mState = state;
  return true;
}

EActionDogSearch* EGenericObject::PushActionDogSearch(int mode) { return PushAction<EActionDogSearch>(mode); }
