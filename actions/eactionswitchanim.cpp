/*
 * Starts a named animation on the owner and finishes in the same step, without waiting for the
 * animation to end. Init stores the name, Update hands it to the owner, and the archive methods
 * carry it behind the base part.
 */
#include "actions/eactionswitchanim.h"

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"

unsigned char EActionSwitchAnim::GetStaticClassId() {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

unsigned char EActionSwitchAnim::GetClassId() const { return GetStaticClassId(); }

bool EActionSwitchAnim::Init(EGenericObject* owner, const BLString& animation) {
  if (!SetOwner(owner)) return false;
  // The name is not checked here; an empty one is accepted, and SerializeTo allows for it.
  mAnimation = animation;
  return true;
}

int EActionSwitchAnim::Update() {
  // Without an owner the step has no effect but still counts as done, so the action cannot linger.
  if (mOwner != nullptr) mOwner->SetAnimation(mAnimation, true, false, false);
  return UPDATE_DONE;
}

void EActionSwitchAnim::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  callback->Parameters[0].cValue = mAnimation.Text();
}

bool EActionSwitchAnim::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  // A memory archive counts a text's bits without its length: an empty name writes 0.
  return archive.Write(mAnimation) != 0 || mAnimation.IsEmpty();
}

bool EActionSwitchAnim::SerializeFrom(Archive& archive) {
  // The base part comes first, as in SerializeTo; if it fails, the name stays untouched.
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  return in.Narrow(mAnimation, "the animation");
}

EActionSwitchAnim* EGenericObject::PushActionSwitchAnim(int mode, const BLString& animation) {
  return PushAction<EActionSwitchAnim>(mode, animation);
}
