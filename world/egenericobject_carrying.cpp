// EGenericObject: carrying and putting down, containers, the linked person
// and the object's own waiting point.
#include <algorithm>

#include "baselib/core/gamerandom.h"
#include "router/ecollisionobject.h"
#include "router/eroutefinder.h"
#include "router/routershapeset.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenelink.h"
#include "world/waitingpoint.h"

// Keeps the links between an object and whatever carries, contains or accompanies it, mostly as
// object ids instead of pointers. No carrier and no carried person are stored as -1, while no
// container is 0. Links that affect movement also update the router, so a carried or attached
// object stops being an obstacle and returns once it is free. PickUpObject and
// ReleaseCarriedObject form a pair with separate paths for a person carrying a person and for
// everything else.
bool EGenericObject::SetCarriedBy(EGenericObject* carrier, bool hide) {
  const SceneLink& link = GetSceneLink();
  if (carrier != nullptr) {
    mCarrierID = carrier->mID;
    if (hide) {
      Hide();
      return true;
    }
    if (link.routerRemove != nullptr) link.routerRemove(this);
    Show();
    if (mWaitingPoint != nullptr) mWaitingPoint->SetActive(false);
    return true;
  }
  mCarrierID = -1;
  if (!mHidden && link.routerAdd != nullptr) link.routerAdd(this);
  Show();
  return true;
}

void EGenericObject::SetAttached(bool attached) {
  if (mAttached == attached) return;
  mAttached = attached;
  // The flag is already stored here, but objects with a rigid body and hidden ones leave the
  // router untouched.
  if (GetRigidBody() != nullptr || mHidden) return;
  const SceneLink& link = GetSceneLink();
  if (attached) {
    if (link.routerRemove != nullptr) link.routerRemove(this);
  } else if (mCarrierID == -1 && link.routerAdd != nullptr) {
    link.routerAdd(this);
  }
}

bool EGenericObject::CanPlaceAt(const VisVector_cl& position, const VisMatrix3x3_cl& rotation) {
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (router == nullptr) return true;
  // The set is static and reused by every call, so it must be cleared before each search.
  static RouterShapeSet touched;
  touched.Clear();
  router->FindCollisions(this, position, rotation, touched, 0, 0.0f);
  for (int i = 0; i < touched.GetCount(); ++i) {
    const ECollisionObject* shape = touched.Get(i);
    const EGenericObject* other = shape != nullptr ? shape->GetOwnerObject() : nullptr;
    if (other == nullptr || other == this) continue;
    // Of all touched owners, just vehicles and persons that are not physics objects block the
    // spot.
    if ((other->mType == ACTOR_VEHICLE || other->mType == ACTOR_PERSON) && !other->IsPhysicsObject()) return false;
  }
  return true;
}

void EGenericObject::PickUpObject(EGenericObject* object) {
  if (object == nullptr || object == this) return;
  if (mType == ACTOR_PERSON && object->mType == ACTOR_PERSON) {
    mCarriedPersonID = object->mID;
    if (object->mPlacement != PLACEMENT_NONE) {
      // The world z is saved as height before the placement mode is dropped.
      object->mHeight = object->mPosition.z;
      object->mPlacement = PLACEMENT_NONE;
    }
    object->mPlacementDirty = true;
    object->UpdatePlacement();
    object->SyncPhysicsTransform(false);
    return;
  }
  mCarriedObjects.Append(object->mID);
  object->mContainerID = mID;
}

void EGenericObject::ReleaseCarriedObject(EGenericObject* object) {
  if (object == nullptr) return;
  if (mType == ACTOR_PERSON && object->mType == ACTOR_PERSON) {
    if (mCarriedPersonID != object->mID) return;
    object->SetHeight(0.0f);
    // This test needs the old placement, so it runs before PLACEMENT_CUSTOM_PLACEMENT is set.
    if (object->mPlacement == PLACEMENT_NONE) object->mHeight -= GetFloorHeight(object->mPosition);
    object->mPlacement = PLACEMENT_CUSTOM_PLACEMENT;
    object->mPlacementDirty = true;
    object->UpdatePlacement();
    object->SyncPhysicsTransform(false);
    mCarriedPersonID = -1;
    return;
  }
  // An object missing from the list keeps its mContainerID, which may name another container.
  if (mCarriedObjects.Remove(object->mID)) object->mContainerID = 0;
}

bool EGenericObject::SetContainer(EGenericObject* container) {
  mContainerID = container != nullptr ? container->mID : 0;
  return true;
}

EGenericObject* EGenericObject::GetContainerObject() const {
  return mContainerID != 0 && gScene != nullptr ? gScene->GetObject(mContainerID) : nullptr;
}

void EGenericObject::SetLinkedPersonID(int32_t id) {
  mLinkedPersonID = id;
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (router == nullptr) return;
  // The id is stored first, so registration runs with the new link, also when -1 unlinks.
  if (mRouterRegistered) router->ReregisterObject(this);
  if (id == -1) return;
  VisVector_cl position = mPosition;
  if (router->FindFreePosition(this, position, 100.0f, 0.5f, 0)) SetPositionXYZ(position.x, position.y, position.z);
}

WaitingPoint* EGenericObject::AddWaitingPoint() {
  if (!GetSceneLink().HasGame() || gScene == nullptr) return nullptr;
  if (mWaitingPoint != nullptr) return mWaitingPoint;
  WaitingPoint* point = gScene->CreateWaitingPoint();
  if (point == nullptr) return nullptr;
  mWaitingPoint = point;
  point->SetOwner(this);
  point->mKind = WaitingPoint::kObjectGazers;
  point->SetPosition(mPosition);
  point->SetRadius(3.0f * mRadiusXY);
  // A radius of 150 gives 450 and a catchment of 1500; above 200 the catchment stays at 2000.
  point->SetCatchmentRadius(std::min(10.0f * mRadiusXY, 2000.0f));
  point->SetProbability(0.5f);
  point->mDurationVariation = float(GameRand()) / 32767.0f * 5.0f;
  return point;
}
