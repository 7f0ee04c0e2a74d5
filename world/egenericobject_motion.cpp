// EGenericObject: the transform and its refreshes, and the operations of
// placement, physics coupling, object paths, the action queue and carrying
// in the neutral form they have until those aspects come: an object stays
// where it is put, has no simulation, follows no path and carries nothing.
#include <cmath>

#include "app/registrations/appregistrations.h"
#include "actions/eaction.h"
#include "app/registrations/actionregistrations.h"
#include "engine/core/visglobals.h"
#include "engine/model/vismodel.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visphysics.h"
#include "physics/phcontrol.h"
#include "physics/phobject.h"
#include "physics/phworld.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/scenelink.h"
#include "world/waitingpoint.h"

// ---------------------------------------------------------------- the transform

void EGenericObject::RefileInGrid() {
  if (gScene == nullptr || gScene->GetActor(mID) != this || mPrototype == nullptr || !mPrototype->mCollision ||
      mPrototype->mIsParticle)
    return;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (grid.RemoveActor(this, false)) grid.AddActor(this);
}

void EGenericObject::SetPositionXYZ(float x, float y, float z) {
  mInterpolate = false;
  mPosition.Set(x, y, z);
  UpdateTransform();
  mPlacementDirty = true;
  RefileInGrid();
}

void EGenericObject::SetRotation(const VisMatrix3x3_cl& rotation) {
  mRotation = rotation;
  UpdateTransform();
  mPlacementDirty = true;
  RefileInGrid();
}

void EGenericObject::SetTransform(const VisVector_cl& position, const VisMatrix3x3_cl& rotation) {
  mInterpolate = false;
  mPosition = position;
  mRotation = rotation;
  OnMoved();
}

void EGenericObject::PlaceAt(const VisVector_cl& position, const VisMatrix3x3_cl& rotation) {
  mInterpolate = false;
  mPosition = position;
  mRotation = rotation;
  mPlacementDirty = true;
  UpdatePlacement();
}

// Until objects stand on the ground by their mode, placement keeps the
// transform and only refreshes what follows it.
int EGenericObject::UpdatePlacement() {
  if (!mPlacementDirty) return 0;
  if (mEntity == nullptr) {
    mPlacementDirty = false;
    return 0;
  }
  OnMoved();
  return 0;
}

void EGenericObject::OnMoved() {
  if (mPhysicsFrozen) UpdateTransform();
  RefileInGrid();
  const bool point = mBox.m_vMin == mBox.m_vMax;
  mPlacementDirty = point;
  if (!point && mFakeShadow != nullptr) PlaceFakeShadow(false);
  if (mWaitingPoint != nullptr) mWaitingPoint->SetPosition(mPosition);
}

void EGenericObject::UpdateTransform() {
  const bool simulated = IsPhysicsObject();
  if (!simulated && mEntity != nullptr) {
    mEntity->SetPosition(mPosition);
    mEntity->SetRotationMatrix(mRotation);
    if (ParticleEffect* effect = GetParticleEffect()) PlaceEffect(effect, mPosition, mRotation);
    mEntity->UpdateEntityChangedStatus();
  }
  SyncPhysicsTransform(true);
  UpdateBoundingValues();
  MoveLightObjects(mPosition, mRotation);
  PlaceFireChildrenAtTransform();
  UpdateChildTransforms();
  UpdateMarkerPosition();
}

void EGenericObject::UpdateBoundingValues() {
  VisBoundingBox_cl box;
  if (mEntity != nullptr) Vision::Physics.GetEntityBoundingBox(mEntity, box);
  if (!box.IsValid() || box.m_vMin == box.m_vMax) {
    const VisVector_cl point = box.IsValid() ? box.m_vMin : VisVector_cl();
    box.Set(point - VisVector_cl(64.0f, 64.0f, 64.0f), point + VisVector_cl(64.0f, 64.0f, 64.0f));
  }
  const VisVector_cl lo = mRotation * box.m_vMin + mPosition;
  const VisVector_cl hi = mRotation * box.m_vMax + mPosition;
  mCentre = (lo + hi) * 0.5f;
  const VisVector_cl size = box.m_vMax - box.m_vMin;
  mRadius = 0.5f * size.GetLength();
  mRadiusXY = 0.5f * std::sqrt(size.x * size.x + size.y * size.y);
  ResetBox();
  ExtendBox(box.m_vMin + mPosition);
  ExtendBox(box.m_vMax + mPosition);
}

void EGenericObject::SetVelocity(const VisVector_cl& velocity) {
  if (cvar::z4_smoothmovement().GetBool() && !mInterpolate) {
    mVelocity = velocity;
    mVelocityLength = velocity.GetLength();
  } else {
    mVelocity.SetZero();
    mVelocityLength = 0.0f;
  }
  mVelocityValue = 0.0f;
}

void EGenericObject::OnMoveStop() {
  mMoving = false;
  SetVelocity(VisVector_cl());
}

void EGenericObject::InterpolateEntityTransform(float) { mInterpolateFirst = true; }

VisVector_cl& EGenericObject::GetTargetPoint(VisVector_cl& out, EActor* initiator, int kind,
                                             VisVector_cl* outDirection) {
  out = GetTargetPoint(initiator, kind, outDirection);
  return out;
}

void EGenericObject::StartIdleAnimation() {
  if (mPrototype == nullptr) return;
  const SceneLink& link = GetSceneLink();
  if (link.HasGame() && cvar::z4_detaillevel().GetInt() <= 1) {
    const BLWString& folder = mPrototype->mFolder;
    if (folder == BLWString(u"Trees") || folder == BLWString(u"Bushes") || folder == BLWString(u"Plants")) {
      SetAnimation(BLString("none"), false, false, false);
      return;
    }
  }
  if (mStartAnimation.Length() == 0) {
    SetAnimation(mPrototype->mDefaultAnimation, true, false, false);
  } else {
    SetAnimation(mStartAnimation, true, false, false);
    mStartAnimation = "";
  }
}

bool EGenericObject::IsMovable() {
  return mType != ACTOR_HOUSE && mType != ACTOR_OPEN_HOUSE && mCarrierID == -1 && mContainerID == 0;
}

int EGenericObject::GetTerrain() const {
  if (mTerrain != 0) return mTerrain;
  return mPrototype != nullptr ? mPrototype->mTerrainClass : 0;
}

EGenericObject* EGenericObject::GetContainerObject() const {
  return mContainerID != 0 && gScene != nullptr ? gScene->GetObject(mContainerID) : nullptr;
}

// ---------------------------------------------------------------- physics

bool EGenericObject::IsPhysicsObject() const {
  return mPhysicsObject != nullptr && mPhysicsObject->GetKind() == PHObject::kPhysicsObject;
}

void EGenericObject::RemovePhysicsObject() {
  if (mPhysicsObject == nullptr) return;
  PHControl* control = PHControl::GetInstance();
  if (PHWorld* world = control != nullptr ? control->GetWorld() : nullptr) world->RemoveObject(mPhysicsObject);
  mPhysicsObject = nullptr;
}

void EGenericObject::HandEntityToPhysics() {
  if (mPhysicsObject != nullptr) mPhysicsObject->SetEntity(mEntity);
}

void EGenericObject::DetachEntityFromPhysics() {
  if (mPhysicsObject != nullptr) mPhysicsObject->SetEntity(nullptr);
}

void EGenericObject::UpdateChildCollision(ChildModel& record, bool enabled) {
  if (enabled || record.mCollision == nullptr) return;
  PHControl* control = PHControl::GetInstance();
  if (PHWorld* world = control != nullptr ? control->GetWorld() : nullptr) world->RemoveObject(record.mCollision);
  record.mCollision = nullptr;
}

// The simulation of rigid bodies and collision objects comes with the physics
// coupling; until then an object has none to start or stop.
bool EGenericObject::EnablePhysicsSimulation(bool, bool) { return false; }
bool EGenericObject::DisablePhysicsSimulation(bool) { return true; }
void EGenericObject::EnablePhysics(bool) {}
void EGenericObject::DisablePhysics(bool) {}
void EGenericObject::SyncPhysicsTransform(bool) {}
void EGenericObject::SyncTransformFromPhysics() {}
void EGenericObject::ApplyExplosion(ForceField*) {}
void EGenericObject::ApplyForce(int, const VisVector_cl&, const VisVector_cl&) {}
void EGenericObject::ApplyForceToObject(const VisVector_cl&) {}
void EGenericObject::SetCollisionResponseByForces(float) {}
void EGenericObject::OnPhysicsFrozen() { mPhysicsFrozen = true; }
void EGenericObject::OnPhysicsUnfrozen() { mPhysicsFrozen = false; }
void EGenericObject::WritePhysicsState(Archive&) {}
bool EGenericObject::ReadPhysicsState(Archive&, bool) {
  DisablePhysicsSimulation(false);
  return true;
}

// ---------------------------------------------------------------- paths, actions, carrying

bool EGenericObject::CanStopAction() const {
  if (GetSceneLink().IsClient()) return mCanStopAction;
  return true;
}

bool EGenericObject::UpdatePathEnd() { return false; }
void EGenericObject::FollowObjectPath() {}
int EGenericObject::SetObjectPathNamed(const char16_t*, bool, float, bool) { return 0; }
int EGenericObject::SetObjectPathByName(const char*, bool, float, bool) { return 0; }
int EGenericObject::SetObjectPath(EPath*, bool, float, bool) { return 0; }
void EGenericObject::UpdateObjectPath(bool) {}
void EGenericObject::UpdateTrafficLight() {}

void EGenericObject::ReleaseCarriedObject(EGenericObject* object) {
  if (object == nullptr) return;
  mCarriedObjects.Remove(object->mID);
}

void EGenericObject::RestoreObjectPath(int32_t pathId, int32_t nodeId) {
  mObjectPath = gScene != nullptr ? gScene->GetPath(pathId) : nullptr;
  mPathNode = nullptr;
  mPendingPathNode = mObjectPath != nullptr ? nodeId : -1;
}

int32_t EGenericObject::PathNodeId() const { return -1; }

// Hoses and traffic areas are linked once those kinds exist.
int32_t EGenericObject::FireHoseId() const { return -1; }
EFireHose* EGenericObject::FindFireHose(int32_t) const { return nullptr; }
int32_t EGenericObject::TrafficVirtualObjectId() const { return -1; }
void EGenericObject::RestoreTrafficArea(int32_t) {}

// ---------------------------------------------------------------- the unit ring

bool EGenericObject::NeedsUnitRing() const {
  if (mType == ACTOR_PERSON) return static_cast<const EPerson*>(this)->mRole == 2;
  if (mType == ACTOR_VEHICLE) return !static_cast<const EVehicle*>(this)->IsCivil();
  return false;
}

bool EGenericObject::IsSceneLoadingSave() const { return false; }
