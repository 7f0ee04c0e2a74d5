/*
 * Ends the aiming stance in a single step: Update clears the person's aim target, starts the
 * standing animation and reports done without waiting for it. EActionAim appends this action when
 * its target becomes invalid.
 */
#include "actions/eactionaimend.h"

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"

unsigned char EActionAimEnd::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionAimEnd::SetOwner(EGenericObject* owner) {
  // The type is tested before the base call, so a refused owner is never stored.
  return owner != nullptr && owner->mType == ACTOR_PERSON && EAction::SetOwner(owner);
}

int EActionAimEnd::Update() {
  // A nonzero mSkipReset leaves aim and animation as they are; the action finishes either way.
  if (mSkipReset == 0 && mOwner != nullptr && mOwner->mType == ACTOR_PERSON) {
    static_cast<EPerson*>(mOwner)->SetAimTarget(nullptr);
    mOwner->SetAnimation(BLString("standrifle"), true, false, false);
  }
  return UPDATE_DONE;
}

void EActionAimEnd::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  callback->Parameters[0].iValue = mSkipReset;
}

bool EActionAimEnd::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  return archive.Write(static_cast<int>(mSkipReset)) != 0;
}

bool EActionAimEnd::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  // The flag follows the base block, as SerializeTo wrote it.
  return in.Int(mSkipReset, "the skip flag");
}

EActionAimEnd* EGenericObject::PushActionAimEnd(int mode) { return PushAction<EActionAimEnd>(mode); }
