// EFireObject: construction and destruction, the scene's fire list, the
// material and the mission's consent.
#include "world/efireobject.h"

#include "gfx/particlemanager.h"
#include "gfx/screenoverlays.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/material.h"
#include "world/scenelink.h"
#include "world/undocommand.h"

// Builds and tears down a fire, and enters it into or takes it out of the scene's fire list.
// mRegistered follows that list, so repeated Register or Unregister calls do no harm to it. State
// twins stay out of the list and leave the destructor before the owner or the scene is touched.
// The material pointer is looked up from the stored name and belongs to the scene, so
// RefreshMaterial has to run again once the scene has reloaded its materials. Starting and
// stopping ask the mission through SceneLink callbacks.
EFireObject::EFireObject() : EActor(ACTOR_FIREOBJECT), mSmutTexture("black.dds") {
  const VisVector_cl r(mInnerRadius, mInnerRadius, mInnerRadius);
  mBox.m_vMin = mFirePosition - r;
  mBox.m_vMax = mFirePosition + r;
  mBoxEmpty = false;
  mNetUpdateClass = 3;
  if (GetSceneLink().InEditor()) {
    MakeRing();
    mRingWanted = mRingShown = true;
  }
}

EFireObject::~EFireObject() {
  DestroyInstances(mSmallEmitters);
  DestroyInstances(mLargeEmitters);
  ReleaseRing();
  ReleaseSmutMesh();
  if (mIsTwin) return;
  // The editor's history keeps no command of a deleted fire.
  PurgeUndoCommands(this);
  // The owner keeps no pointer to a deleted fire.
  if (mOwner != nullptr) mOwner->ForgetFireChild(this);
  if (gScene != nullptr) {
    gScene->GetSceneGrid().RemoveActor(this, true);
    if (mRegistered) gScene->UnregisterFireObject(this);
  }
}

void EFireObject::PostLoad() {
  if (mActive) UpdateBounds();
}

// ---------------------------------------------------------------- the fire list

void EFireObject::Register() {
  if (mRegistered || mIsTwin || gScene == nullptr) return;
  gScene->RegisterFireObject(this);
  mRegistered = true;
}

void EFireObject::Unregister() {
  if (mRegistered && gScene != nullptr) gScene->UnregisterFireObject(this);
  mRegistered = false;
  mFireLight.Remove();
}

// ---------------------------------------------------------------- material

void EFireObject::SetMaterial(const BLString& name) {
  RecordEdit("Material", false);
  mMaterialName = name;
  RefreshMaterial();
}

void EFireObject::RefreshMaterial() {
  mMaterial = nullptr;
  if (gScene == nullptr) return;
  mMaterial = gScene->GetMaterial(mMaterialName);
  // The requested name stays in mMaterialName, so a later refresh can still find it. mMaterial
  // remains null if "Standard" is absent too, which is why its users test it.
  if (mMaterial == nullptr) mMaterial = gScene->GetMaterial(BLString("Standard"));
}

// ---------------------------------------------------------------- the mission and the owner

bool EFireObject::MissionAllowsStart() const {
  const SceneLink& link = GetSceneLink();
  // Consent is the default: without a game, a callback or a mission the answer is true, and only
  // missionStartBurning can refuse.
  if (!link.HasGame() || link.hasMission == nullptr || !link.hasMission()) return true;
  return link.missionStartBurning == nullptr || link.missionStartBurning(mOwner);
}

bool EFireObject::MissionAllowsStop() const {
  const SceneLink& link = GetSceneLink();
  if (!link.HasGame() || link.hasMission == nullptr || !link.hasMission()) return true;
  return link.missionStopBurning == nullptr || link.missionStopBurning(mOwner);
}

void EFireObject::OwnerUpdateBurning() {
  if (mOwner != nullptr) mOwner->UpdateBurning();
}

// ---------------------------------------------------------------- rings

void EFireObject::MakeRing() {
  // Frees an earlier ring first, so a repeated call still leaves one marker.
  ReleaseRing();
  mRing = new RingMarker(mFirePosition, mInnerRadius, mOuterRadius, kRingSegments);
}

void EFireObject::ReleaseRing() {
  if (mRing == nullptr) return;
  mRing->Release();
  delete mRing;
  mRing = nullptr;
}
