#include "world/egenericobject.h"

#include "physics/physicsobject.h"
#include "world/prototype.h"
#include "world/scenelink.h"

float MainLoopFrameShare = 1.0f;

EGenericObject::EGenericObject(int type, bool preview) : EActor(type), mPreview(preview) {}

EGenericObject::EGenericObject(int type, Prototype* prototype, bool preview)
    : EActor(type), mPrototype(prototype), mPreview(preview) {
  if (prototype == nullptr) return;
  mPlacement = prototype->mPlacement;
  mCollision = prototype->mCollision;
  if (prototype->mPhysics != nullptr) {
    mPhysicsEnabled = prototype->mPhysics->mEnabled;
    mStartFrozen = prototype->mPhysics->mFrozen;
  }
  mFlags = prototype->mFlags;
  mTerrain = prototype->mTerrainClass;
}

EGenericObject::~EGenericObject() = default;

void EGenericObject::InterpolateEntityTransform() {
  mInterpolation += MainLoopFrameShare;
  if (mInterpolation > 1.0f) mInterpolation = 1.0f;
}

void EGenericObject::ClassifyStatic() {
  const SceneLink& link = GetSceneLink();
  if (link.InEditor() || link.IsClientMatch() || mType != ACTOR_OBJECT) {
    mStatic = false;
    return;
  }
  const BLString& name = GetName();
  mStatic = mFlags == 0 && !mRoadblock && !mJumppad && !mHydrant && !mAreaLight && !mPhysicsEnabled &&
            mFireChildren.GetCount() == 0 && mLights.GetCount() == 0 && mParentHouseID == -1 &&
            (name == "Unnamed" || name == "") && !mHasBlockedPerson && mObjectPath == nullptr &&
            (mPrototype == nullptr || (mPrototype->mAnimations.GetCount() == 0 && !mPrototype->mIsParticle));
}
