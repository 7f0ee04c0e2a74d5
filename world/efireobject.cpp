#include "world/efireobject.h"

#include <algorithm>

#include "app/registrations/appregistrations.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/material.h"
#include "world/scenelink.h"

EFireObject::EFireObject() : EActor(ACTOR_FIREOBJECT), mSootTexture("black.dds") { UpdateBounds(); }

EFireObject::~EFireObject() {
  if (mIsTwin) return;
  // The owner keeps no pointer to a deleted fire.
  if (mOwner != nullptr) mOwner->ForgetFireChild(this);
  if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(this, true);
}

void EFireObject::SetMaterial(const BLString& name) {
  mMaterialName = name;
  mMaterial = nullptr;
  if (gScene == nullptr) return;
  mMaterial = gScene->GetMaterial(name);
  if (mMaterial == nullptr) mMaterial = gScene->GetMaterial(BLString("Standard"));
}

void EFireObject::SetInnerRadius(float radius) {
  mInnerRadius = std::clamp(radius, 0.0f, mOuterRadius);
  UpdateBounds();
}

void EFireObject::SetOuterRadius(float radius) {
  mOuterRadius = std::max(radius, mInnerRadius);
  UpdateBounds();
}

void EFireObject::SetPosition(const VisVector_cl& position, const VisMatrix3x3_cl& rotation) {
  if (!mActive && GetSceneLink().HasGame()) return;
  mFirePosition = position;
  mFireRotation = rotation;
  UpdateBounds();
}

void EFireObject::SetSootPatch(const PrototypeFireChild& template_) {
  mSootColumns = template_.mSootWidth;
  mSootRows = template_.mSootHeight;
  mSootTexture = template_.mSootTexture;
}

void EFireObject::UpdateBounds() {
  const VisVector_cl r(mInnerRadius, mInnerRadius, mInnerRadius);
  mBox.m_vMin = mFirePosition - r;
  mBox.m_vMax = mFirePosition + r;
  mBoxEmpty = false;
  if (mIsTwin || gScene == nullptr || gScene->GetActor(mID) != this) return;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (grid.RemoveActor(this, false)) grid.AddActor(this);
}

void EFireObject::Register() {
  if (mRegistered || gScene == nullptr) return;
  gScene->RegisterFireObject(this);
  mRegistered = true;
}

void EFireObject::Burn() {
  Register();
  mBurning = true;
  if (mOwner != nullptr) mOwner->UpdateBurning();
  mTemperature = 0.0f;
  mHeatInput = 0.0f;
}

void EFireObject::AddEnergy(float amount, float factor, EFireObject* source) {
  Register();
  if (amount > 0.0f && mBurning) return;
  if (source != nullptr && mStarter <= -1 && source->mStarter >= 0) mStarter = source->mStarter;
  mReceivedEnergy += amount * factor;
  mHeatInput += amount * factor;
}

void EFireObject::Extinguish() {
  mTemperature = -3000.0f;
  mBurning = false;
  mHeatInput = 0.0f;
}

void EFireObject::SetSmutIntensity(float level) { mSmutIntensity = std::clamp(level, 0.0f, 1.0f); }

void EFireObject::StopBurning() {
  mBurning = false;
  if (mOwner != nullptr) mOwner->UpdateBurning();
}

void EFireObject::Think(float dt) {
  if (!mActive) return;
  if (mEnergy <= 0.0f) {
    mActive = false;
    if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(this, true);
    if (mOwner != nullptr) mOwner->UpdateBurning();
    mTemperature = 0.0f;
    return;
  }
  const Material fallback;
  const Material& material = mMaterial != nullptr ? *mMaterial : fallback;
  const float lowest = cvar::z4_minfiretemp().GetFloat();
  if (mTemperature < 0.0f) mTemperature = std::min(0.0f, mTemperature + 10.0f * dt);
  if (mHeatInput > 0.0f) {
    mHeatInput = std::max(0.0f, mHeatInput - material.mHeatResistance * dt);
    mTemperature += mHeatInput;
    if (mTemperature > material.mCombustion) {
      if (material.mExplodes && !mExploded) {
        mExploded = true;
        if (mOwner != nullptr && !mOwner->Explode()) {
          mExploded = false;
          return;
        }
      }
      mTemperature -= material.mCombustion;
      mBurning = true;
      if (mOwner != nullptr) mOwner->UpdateBurning();
    }
  } else if (mHeatInput < 0.0f) {
    mTemperature = std::max(lowest, mTemperature + mHeatInput);
    if (mTemperature < 0.0f && mBurning) {
      StopBurning();
      mTemperature = lowest;
    }
  }
  mHeatInput = 0.0f;
  if (mBurning) {
    if (material.mExplodes && !mExploded) {
      mExploded = true;
      if (mOwner != nullptr) mOwner->Explode();
    }
    const float maxTemperature = material.mMaxTemperature > 0.0f ? material.mMaxTemperature : 1.0f;
    const float charge = material.mChargeTime > 0.0f ? material.mChargeTime : 1.0f;
    const float burnTime = material.mBurnTime > 0.0f ? material.mBurnTime : 1.0f;
    mTemperature = std::min(maxTemperature, mTemperature + maxTemperature / charge * dt);
    mEnergy -= (mTemperature / maxTemperature) * (1.0f / burnTime) * dt;
    SetSmutIntensity(mSmutTarget + (mTemperature / maxTemperature) * (3.0f / burnTime) * dt);
    if (mEnergy <= 0.0f) StopBurning();
    return;
  }
  if (mTemperature > 0.0f) mTemperature = std::max(0.0f, mTemperature - material.mCooling * dt);
}
