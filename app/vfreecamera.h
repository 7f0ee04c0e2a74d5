#pragma once
// VFreeCamera: a flying camera with a velocity, optional inertia and a physics
// sphere that stops it at obstacles (the editor's fly camera).
#include "app/vcamera.h"

class PHObject;

class VFreeCamera : public VCamera {
 public:
  static constexpr int kCollisionModeOn = 16;
  static constexpr int kCollisionModeOff = 23;

  VFreeCamera() = default;
  ~VFreeCamera() override = default;

  // Moves the camera by its smoothed velocity (every frame, through its entity).
  void Think() override;
  VisBaseEntity_cl* CreateEntity() override;
  void ReInit() override;
  void SetPosition(const VisVector_cl& position) override;
  void SetPosition(float x, float y, float z) override;
  void SetOrientation(const VisVector_cl& angles) override;
  void SetOrientation(float x, float y, float z) override;
  void SetCollisions(bool on) override;

  virtual void SetVelocity(const VisVector_cl& velocity) { SetVelocity(velocity.x, velocity.y, velocity.z); }
  virtual void SetVelocity(float x, float y, float z) { mTargetVelocity.Set(x, y, z); }
  virtual void Rotate(const VisVector_cl& angles) { Rotate(angles.x, angles.y, angles.z); }
  // Scaled by the change of the engine's perspective since ReInit; the pitch
  // stays within -80 to 80.
  virtual void Rotate(float dx, float dy, float dz);

  bool GetCollisions() const { return mCollisions; }
  const VisVector_cl& GetTargetVelocity() const { return mTargetVelocity; }
  // The velocity shared by all free cameras, following the target velocity.
  static const VisVector_cl& GetSmoothedVelocity() { return sSmoothed; }
  static void ResetSmoothedVelocity() { sSmoothed.SetZero(); }
  PHObject* GetPhysicsObject() const;

 private:
  bool mCollisions = true;
  VisVector_cl mTargetVelocity;
  static inline VisVector_cl sSmoothed;
};
