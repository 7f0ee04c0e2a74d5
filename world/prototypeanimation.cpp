/*
 * Resolves an entry's standard animation through the global scene on each call, so the effective
 * name changes with mStandardId and the scene.
 */
#include "world/prototypeanimation.h"

#include "world/animationinfo.h"
#include "world/escene.h"

const AnimationInfo* PrototypeAnimation::GetStandard() const {
  if (mStandardId < 0 || gScene == nullptr) return nullptr;
  return gScene->GetAnimationInfo(mStandardId);
}

const BLString& PrototypeAnimation::GetEffectiveName() const {
  const AnimationInfo* standard = GetStandard();
  return standard != nullptr ? standard->mName : mName;
}
