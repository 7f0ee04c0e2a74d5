#pragma once
// VBaseCameraEntity: the engine entity of a camera. It forwards its engine
// callbacks to the camera it belongs to and reports the type of
// BaseGameEntity_cl.
#include "app/basegameentity.h"

class VCamera;

class VBaseCameraEntity : public BaseGameEntity_cl {
 public:
  VBaseCameraEntity() = default;
  ~VBaseCameraEntity() override = default;

  // The plug-in factory.
  static VTypedObject* CreateObject() { return new VBaseCameraEntity(); }

  void InitFunction() override;
  // Tells the camera that its entity goes, then forgets the camera.
  void DeInitFunction() override;
  void ThinkFunction() override;

  void SetCamera(VCamera* camera) { mCamera = camera; }
  VCamera* GetCamera() const { return mCamera; }

 protected:
  VCamera* mCamera = nullptr;
};
