/*
 * Flies a camera by a target velocity and carries its placement and collision mode over to a
 * physics object. Rotate and SetVelocity only store what is wanted; Think, called through the
 * entity, applies the orientation, smooths the velocity and passes the resulting movement to
 * physics. The smoothed velocity is static, so a change from one free camera to another carries
 * the current speed along. Each physics service is a function pointer that may be null, in which
 * case that step is skipped.
 */
#include "app/vfreecamera.h"

#include <cmath>

#include "app/basegameentity.h"
#include "app/physicsservices.h"
#include "app/registrations/engineregistrations.h"
#include "app/vworld.h"
#include "engine/core/vision.h"

namespace {

void SetObjectCollisionMode(PHObject* object, int mode) {
  if (GetPhysicsServices().setCollisionMode != nullptr) GetPhysicsServices().setCollisionMode(object, mode);
}

void SetObjectPosition(PHObject* object, const VisVector_cl& position) {
  if (GetPhysicsServices().setPosition != nullptr) GetPhysicsServices().setPosition(object, position);
}

void SetObjectAngles(PHObject* object, float x, float y, float z) {
  if (GetPhysicsServices().setAngles != nullptr) GetPhysicsServices().setAngles(object, x, y, z);
}

}  // namespace

PHObject* VFreeCamera::GetPhysicsObject() const {
  // The cast yields null both for a missing entity and for one of another class, so callers need
  // only one test.
  auto* entity = dynamic_cast<BaseGameEntity_cl*>(mEntity);
  return entity != nullptr ? entity->GetPhysicsObject() : nullptr;
}

VisBaseEntity_cl* VFreeCamera::CreateEntity() {
  VWorld* world = VWorld::GetInstance();
  return world != nullptr ? world->CreateEntity("VCamEntity", mPosition, nullptr, nullptr, nullptr) : nullptr;
}

void VFreeCamera::ReInit() {
  VCamera::ReInit();
  // The setting belongs to the camera and outlives the entity, so a new physics object has to be
  // told that collisions are off.
  if (!mCollisions)
    if (PHObject* object = GetPhysicsObject()) SetObjectCollisionMode(object, kCollisionModeOff);
}

void VFreeCamera::SetPosition(const VisVector_cl& position) {
  VCamera::SetPosition(position);
  if (mEntity != nullptr)
    if (PHObject* object = GetPhysicsObject()) SetObjectPosition(object, position);
}

void VFreeCamera::SetPosition(float x, float y, float z) {
  const VisVector_cl position(x, y, z);
  VCamera::SetPosition(position);
  if (mActive && mEntity != nullptr)
    if (PHObject* object = GetPhysicsObject()) SetObjectPosition(object, position);
}

void VFreeCamera::SetOrientation(const VisVector_cl& angles) {
  VCamera::SetOrientation(angles);
  if (mEntity != nullptr)
    if (PHObject* object = GetPhysicsObject()) SetObjectAngles(object, angles.x, angles.y, angles.z);
}

void VFreeCamera::SetOrientation(float x, float y, float z) {
  VCamera::SetOrientation(VisVector_cl(x, y, z));
  if (mActive && mEntity != nullptr)
    if (PHObject* object = GetPhysicsObject()) SetObjectAngles(object, x, y, z);
}

void VFreeCamera::SetCollisions(bool on) {
  mCollisions = on;
  if (mEntity != nullptr)
    if (PHObject* object = GetPhysicsObject()) SetObjectCollisionMode(object, on ? kCollisionModeOn : kCollisionModeOff);
}

void VFreeCamera::Rotate(float dx, float dy, float dz) {
  if (mEntity != nullptr) {
    const int current = Vision::Renderer.GetPerspective();
    // With a perspective of 90 at ReInit and 45 now, f is 2, and a dx of 10 turns by 10 * 2 * 0.5
    // = 10. A current value of 0 would divide by zero, so f is 1 then.
    const float f = current != 0 ? static_cast<float>(mPerspective) / static_cast<float>(current) : 1.0f;
    mOrientation.x += f * dx * 0.5f;
    mOrientation.y += f * dy * 0.5f;
    mOrientation.z += f * dz * 0.5f;
  } else {
    mOrientation.x += dx;
    mOrientation.y += dy;
    mOrientation.z += dz;
  }
  // SetOrientation does not apply this limit, so a steeper angle set there is pulled back at the
  // next Rotate.
  if (mOrientation.y < -80.0f) mOrientation.y = -80.0f;
  if (mOrientation.y > 80.0f) mOrientation.y = 80.0f;
}

namespace {

// Moves value towards target by step, which must not be negative, without passing it: from 0.9 to
// 1 with step 0.25 gives 1, not 1.15.
float Approach(float value, float target, float step) {
  if (value < target) return value + step >= target ? target : value + step;
  if (value > target) return value - step <= target ? target : value - step;
  return value;
}

}  // namespace

void VFreeCamera::Think() {
  if (mEntity == nullptr) return;
  const float d = Vision::Timer.GetTimeDifference() * 100.0f;
  // Comes before the rotation matrix is read, so the movement follows the angles that Rotate has
  // stored since the last frame.
  mEntity->SetOrientation(mOrientation);
  if (cvar::cam_inertia().GetBool()) {
    // Scaled by frame time: a time difference of 0.02 gives d = 2 and a step of about 0.06, so a
    // change of 1 takes 17 frames.
    const float step = d * 0.030303f;
    sSmoothed.x = Approach(sSmoothed.x, mTargetVelocity.x, step);
    sSmoothed.y = Approach(sSmoothed.y, mTargetVelocity.y, step);
    sSmoothed.z = Approach(sSmoothed.z, mTargetVelocity.z, step);
  } else {
    sSmoothed.Set(mTargetVelocity.x, mTargetVelocity.y, mTargetVelocity.z);
  }
  const VisMatrix3x3_cl& rot = mEntity->GetRotationMatrix();
  // Velocity is relative to the view: x runs along the sideways axis, y along the viewing
  // direction and z along the camera's up axis.
  const VisVector_cl movement =
      (rot.GetColumn(1) * sSmoothed.x + rot.GetColumn(0) * sSmoothed.y + rot.GetColumn(2) * (sSmoothed.z * d)) * 400.0f;
  if (PHObject* object = GetPhysicsObject())
    if (GetPhysicsServices().setVelocity != nullptr) GetPhysicsServices().setVelocity(object, movement, mPosition);
  mEntity->SetPosition(mPosition);
}
