/*
 * Keeps cameras in a map by name, owns them, and remembers which one is active. Cameras enter
 * through AddCamera or AddFreeCamera and leave through OnCameraDeleted or the destructor, and both
 * of these also drop the active pointer. The cam_collisions handler reaches the manager through
 * sExisting, so a change of that variable does not create one.
 */
#include "app/cameramanager.h"

#include <vector>

#include "app/registrations/engineregistrations.h"
#include "app/vfreecamera.h"
#include "app/vworld.h"

CameraManager::CameraManager() {
  sExisting = this;
  cvar::cam_collisions().SetChangeHandler(&CameraManager::OnCollisionsChange);
}

CameraManager::~CameraManager() {
  // The pointers are copied out and the map is emptied before the deletes, so an OnCameraDeleted
  // call during a delete finds no node and cannot disturb the walk.
  std::vector<VCamera*> cameras;
  for (auto* node = mCameras.First(); node != nullptr; node = mCameras.Next(node)) cameras.push_back(node->value);
  mCameras.Clear();
  mActive = nullptr;
  for (VCamera* camera : cameras) delete camera;
  if (sExisting == this) sExisting = nullptr;
}

void CameraManager::SetActiveCamera(VCamera* camera) {
  if (mActive != nullptr && mActive != camera) {
    VCamera* previous = mActive;
    previous->SetActive(false);
  }
  // A camera that already reports itself active is not activated again; null leaves the manager
  // without an active camera.
  if (camera != nullptr && !camera->IsActive()) camera->SetActive(true);
  mActive = camera;
}

void CameraManager::ReInitAll() {
  const bool collisions = cvar::cam_collisions().GetBool();
  for (auto* node = mCameras.First(); node != nullptr; node = mCameras.Next(node)) {
    node->value->ReInit();
    node->value->SetCollisions(collisions);
  }
}

void CameraManager::SetCollisionsAll(bool on) {
  for (auto* node = mCameras.First(); node != nullptr; node = mCameras.Next(node)) node->value->SetCollisions(on);
}

bool CameraManager::AddCamera(const BLString& name, VCamera* camera) {
  if (camera == nullptr || mCameras.Find(name) != nullptr) return false;
  return mCameras.Insert(name, camera) != nullptr;
}

VCamera* CameraManager::FindCamera(const BLString& name) const {
  auto* node = mCameras.Find(name);
  return node != nullptr ? node->value : nullptr;
}

VCamera* CameraManager::AddFreeCamera(const BLString& name) {
  if (VCamera* existing = FindCamera(name)) return existing;
  auto* camera = new VFreeCamera();
  VWorld* world = VWorld::GetInstance();
  // Without a loaded map the camera is filed without ReInit; a later ReInitAll reaches it.
  if (world != nullptr && world->IsMapLoaded()) camera->ReInit();
  if (!AddCamera(name, camera)) {
    delete camera;
    return nullptr;
  }
  return camera;
}

void CameraManager::OnCameraDeleted(VCamera* camera) {
  if (mActive == camera) mActive = nullptr;
  for (auto* node = mCameras.First(); node != nullptr; node = mCameras.Next(node))
    if (node->value == camera) {
      mCameras.RemoveAt(node);
      // The walk must stop here, because the node it stands on is gone.
      break;
    }
}

bool CameraManager::OnCollisionsChange(ConfigVar& var, int phase, const BLString&) {
  if (phase == ConfigVar::kAfter)
    if (CameraManager* manager = GetExisting()) manager->SetCollisionsAll(var.GetBool());
  return true;
}
