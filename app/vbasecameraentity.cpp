/*
 * Passes engine callbacks on to the linked camera, if any.
 */
#include "app/vbasecameraentity.h"

#include "app/vcamera.h"

void VBaseCameraEntity::InitFunction() {
  if (mCamera != nullptr) mCamera->OnEntityInit();
}

void VBaseCameraEntity::DeInitFunction() {
  // A camera that already holds another entity must keep it.
  if (mCamera != nullptr && mCamera->GetEntity() == this) mCamera->OnEntityRemoved();
  mCamera = nullptr;
}

void VBaseCameraEntity::ThinkFunction() {
  if (mCamera != nullptr) mCamera->Think();
}
