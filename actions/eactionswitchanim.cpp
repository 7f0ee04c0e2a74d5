#include "actions/eactionswitchanim.h"

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"

unsigned char EActionSwitchAnim::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionSwitchAnim::Init(EGenericObject* owner, const BLString& animation) {
  if (owner == nullptr) return false;
  mOwner = owner;
  mAnimation = animation;
  return true;
}

int EActionSwitchAnim::Update() {
  if (mOwner != nullptr) mOwner->SetAnimation(mAnimation, true, false, false);
  return kFinished;
}

bool EActionSwitchAnim::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "EActionSwitchAnim");
  return in.Narrow(mAnimation, "the animation");
}

EActionSwitchAnim* EGenericObject::PushActionSwitchAnim(int mode, const BLString& animation) {
  return PushAction<EActionSwitchAnim>(mode, animation);
}

bool EActionSwitchAnim::SerializeTo(Archive& archive) { return archive.Write(mAnimation) != 0; }
