/*
 * Switches the owner's visibility in a single step: Init stores the direction, Update calls Hide
 * or Show once and reports UPDATE_DONE. The flag is archived behind the base part, so an action
 * that still waits for its turn is restored with its direction.
 */
#include "actions/eactionshowhide.h"

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"

unsigned char EActionShowHide::GetStaticClassId() {
  // The static local registers the name on the first call only; later calls return the same id.
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

unsigned char EActionShowHide::GetClassId() const { return GetStaticClassId(); }

bool EActionShowHide::Init(EGenericObject* owner, bool hide) {
  if (!SetOwner(owner)) return false;
  mHide = hide;
  return true;
}

int EActionShowHide::Update() {
  if (mOwner == nullptr) return UPDATE_DONE;
  if (mHide)
    mOwner->Hide();
  else
    mOwner->Show();
  return UPDATE_DONE;
}

void EActionShowHide::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  callback->Parameters[0].bValue = mHide;
}

bool EActionShowHide::SerializeTo(Archive& archive) { return EAction::SerializeTo(archive) && archive.Write(mHide) != 0; }

bool EActionShowHide::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  // The base part has to be read first, because SerializeTo writes it ahead of the flag.
  ArchiveBlockReader in(archive, kClassName);
  return in.Bool(mHide, "the hide flag");
}

EActionShowHide* EGenericObject::PushActionShowHide(int mode, bool hide) { return PushAction<EActionShowHide>(mode, hide); }
