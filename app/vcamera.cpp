/*
 * Keeps a camera's own position and orientation and mirrors them to a replaceable engine entity.
 * The stored values are the master copy: they survive when the entity is replaced, and PlaceEntity
 * writes them to the new one. Entity and camera point at each other, so both links have to be cut
 * before an entity is removed. Activation goes through the camera manager and attaches the engine
 * camera only while a map is loaded.
 */
#include "app/vcamera.h"

#include "app/cameramanager.h"
#include "app/vbasecameraentity.h"
#include "app/vworld.h"
#include "baselib/console/console.h"
#include "engine/core/vision.h"

namespace {

bool WorldLoaded() {
  VWorld* world = VWorld::GetInstance();
  return world != nullptr && world->IsMapLoaded();
}

void SetBackPointer(VisBaseEntity_cl* entity, VCamera* camera) {
  if (auto* e = dynamic_cast<VBaseCameraEntity*>(entity)) e->SetCamera(camera);
}

}  // namespace

// The counter only goes up, so deleting a camera does not free its number; the first is "Camera0".
VCamera::VCamera() { mName.Format("Camera%i", sCount++); }

VCamera::~VCamera() {
  if (mEntity != nullptr) {
    // With the link cut first, the entity's DeInitFunction cannot call back into a camera that is
    // being destroyed.
    SetBackPointer(mEntity, nullptr);
    if (Vision::Camera.GetAttachedEntity() == mEntity) Vision::Camera.AttachToEntity(nullptr);
    Vision::Game.RemoveEntity(mEntity);
    mEntity = nullptr;
  }
  if (CameraManager* manager = CameraManager::GetExisting()) manager->OnCameraDeleted(this);
}

VisBaseEntity_cl* VCamera::CreateEntity() {
  VWorld* world = VWorld::GetInstance();
  return world != nullptr ? world->CreateEntity("VBaseCameraEntity", mPosition, nullptr, nullptr, nullptr) : nullptr;
}

void VCamera::PlaceEntity() {
  if (mEntity == nullptr) return;
  mEntity->SetPosition(mPosition);
  mEntity->SetOrientation(mOrientation);
  mEntity->UpdateEntityChangedStatus();
}

void VCamera::ReInit() {
  if (mEntity != nullptr) {
    SetBackPointer(mEntity, nullptr);
    VisBaseEntity_cl* old = mEntity;
    // Cleared before the removal, so nothing that runs during it finds the old entity here.
    mEntity = nullptr;
    Vision::Game.RemoveEntity(old);
  }
  VisBaseEntity_cl* entity = CreateEntity();
  if (entity == nullptr) {
    DebugLogPrintf("?VCamera::ReInit(): could not create VCamEntity");
    return;
  }
  mEntity = entity;
  mPerspective = Vision::Renderer.GetPerspective();
  PlaceEntity();
  SetBackPointer(entity, this);
  // An active camera has to attach again, because the engine camera was following the old entity.
  if (mActive) Vision::Camera.AttachToEntity(entity, VisVector_cl(), nullptr);
}

void VCamera::SetActive(bool on) {
  if (on == mActive) return;
  mActive = on;
  CameraManager* manager = CameraManager::GetInstance();
  if (on) {
    // The manager first lets the previous camera go (which detaches the
    // engine camera), then this camera takes the engine camera.
    if (manager != nullptr) manager->SetActiveCamera(this);
    // Without a map only the flag is set; a later ReInit sees it and attaches then.
    if (WorldLoaded()) {
      if (mEntity == nullptr) ReInit();
      if (mEntity != nullptr && mActive) {
        Vision::Camera.AttachToEntity(mEntity, VisVector_cl(), nullptr);
        // While inactive, the setters only store their values, so the entity catches up here.
        PlaceEntity();
      }
    }
    return;
  }
  if (WorldLoaded()) Vision::Camera.AttachToEntity(nullptr);
  if (manager != nullptr && manager->GetActiveCamera() != nullptr) {
    VCamera* active = manager->GetActiveCamera();
    // The nested call ends after one level, as the active camera then finds itself in the manager.
    if (active != this) active->SetActive(false);
    manager->SetActiveCamera(nullptr);
  }
}

void VCamera::SetPosition(const VisVector_cl& position) {
  mPosition = position;
  if (mActive && mEntity != nullptr) {
    mEntity->SetPosition(position);
    mEntity->UpdateEntityChangedStatus();
  }
}

// The qualified call bypasses overrides of the vector form in derived classes.
void VCamera::SetPosition(float x, float y, float z) { VCamera::SetPosition(VisVector_cl(x, y, z)); }

void VCamera::SetOrientation(const VisVector_cl& angles) {
  mOrientation = angles;
  if (mActive && mEntity != nullptr) {
    mEntity->SetOrientation(angles);
    mEntity->UpdateEntityChangedStatus();
  }
}

void VCamera::SetOrientation(float x, float y, float z) { VCamera::SetOrientation(VisVector_cl(x, y, z)); }

// The call is virtual, so a derived camera's own handling of the angles also applies.
void VCamera::AddOrientation(float dx, float dy, float dz) {
  SetOrientation(mOrientation.x + dx, mOrientation.y + dy, mOrientation.z + dz);
}

VisVector_cl VCamera::GetDirection() const {
  if (!mActive || mEntity == nullptr) return VisVector_cl();
  return mEntity->GetRotationMatrix().GetColumn(0);
}

VisMatrix3x3_cl VCamera::GetRotationMatrix() const {
  if (mEntity == nullptr) {
    VisMatrix3x3_cl zero;
    zero.SetZero();
    return zero;
  }
  return mEntity->GetRotationMatrix();
}
