/*
 * Turns a person into a gangster in one step. Init keeps the behaviour and two flags, Update
 * passes them to the person after changing its role, and the action is then done. The save block
 * holds all three values, with the last one present only from a certain version on.
 */
#include "actions/eactionbecomegangster.h"

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"

unsigned char EActionBecomeGangster::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionBecomeGangster::Init(EGenericObject* owner, int behaviour, bool fleeing, bool followPath) {
  if (!SetOwner(owner)) return false;
  mBehaviour = behaviour;
  mFleeing = fleeing;
  mFollowPath = followPath;
  return true;
}

int EActionBecomeGangster::Update() {
  // An owner that is not a person is left unchanged, and the action still reports done, so it does
  // not hold up the list.
  if (mOwner != nullptr && mOwner->mType == ACTOR_PERSON) {
    auto* person = static_cast<EPerson*>(mOwner);
    person->SetRole(ROLE_GANGSTER, false);
    person->SetBehaviour(mBehaviour);
    person->SetFleeing(mFleeing, false, mFollowPath);
  }
  return UPDATE_DONE;
}

// The callback receives the behaviour and the fleeing flag; the follow-path flag is not reported.
void EActionBecomeGangster::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  callback->Parameters[0].iValue = mBehaviour;
  callback->Parameters[1].bValue = mFleeing;
}

bool EActionBecomeGangster::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mBehaviour));
  archive.Write(mFleeing);
  return archive.Write(mFollowPath) != 0;
}

bool EActionBecomeGangster::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t behaviour = 1;
  bool fleeing = false, followPath = true;
  if (!in.Int(behaviour, "the behaviour") || !in.Bool(fleeing, "the fleeing flag")) return false;
  // Earlier saves end before this flag. The version test then skips the read and the value stays
  // true, the same one that PushActionBecomeGangster passes.
  if (archive.GetVersion() >= kFollowPathVersion && !in.Bool(followPath, "the follow-path flag")) return false;
  mBehaviour = behaviour;
  mFleeing = fleeing;
  mFollowPath = followPath;
  return true;
}

EActionBecomeGangster* EGenericObject::PushActionBecomeGangster(int mode, int behaviour, bool flee) {
  return PushAction<EActionBecomeGangster>(mode, behaviour, flee, true);
}
