#pragma once
// VCamEntity: the engine entity of a flying camera, with a physics sphere
// that stops it at obstacles. Touching a trigger sets the trigger off.
#include "app/vbasecameraentity.h"

// What the physics layer's contact message carries, as far as the camera
// entity reads it: parameter A points to the contact record, which begins
// with the contact's kind; parameter B is the entity of the other object.
struct CameraContact {
  int kind = 0;  // 1: the contact began, 2: it ended
};

class VCamEntity : public VBaseCameraEntity {
 public:
  // The physics layer's contact message; parameter A points to a CameraContact,
  // parameter B is the other object's entity or 0.
  static constexpr int kContactMessage = -9999;
  static constexpr float kSphereRadius = 30.0f;
  static constexpr int kCollisionModeNone = 23;

  VCamEntity() = default;
  ~VCamEntity() override = default;

  static VTypedObject* CreateObject() { return new VCamEntity(); }

  // Forwards to the camera, then builds the physics sphere.
  void InitFunction() override;
  void MessageFunction(int id, intptr_t paramA, intptr_t paramB) override;
  PHObject* GetPhysicsObject() override { return mPhysicsObject; }

 private:
  PHObject* mPhysicsObject = nullptr;  // owned by the physics world
};
