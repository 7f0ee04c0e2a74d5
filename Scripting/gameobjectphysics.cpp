// GameObject's physics members: simulation on and off, velocities, mass,
// friction, floatage, collision modes, physics events and contacts.
#include <cmath>

#include "Scripting/scripthandles.h"
#include "Scripting/scriptobjecthelpers.h"
#include "physics/phbody.h"
#include "physics/phobject.h"
#include "physics/phphysicsobject.h"
#include "physics/phworld.h"
#include "world/egenericobject.h"

namespace ScriptApi {

namespace {

// A single bit of the collision mode, so that DisableCollisionResponse can add it to the others.
constexpr int kPhysicsNoResponse = 32;

// The rigid body of a simulated object; null for a collision object or none.
PHPhysicsObject* PhysicsRigidBodyOf(const EGenericObject* object) { return object->GetRigidBody(); }

// The counterpart of PhysicsRigidBodyOf: it lets through only the collision kind, so the
// box-collision members below do nothing on a simulated object.
PHObject* PhysicsCollisionOf(const EGenericObject* object) {
  PHObject* physics = object->mPhysicsObject;
  return physics != nullptr && physics->GetKind() == PHObject::kCollisionObject ? physics : nullptr;
}

// Both velocity getters come through here. With 3 bodies, numbers 0 to 2 are accepted, and an
// empty slot fails like a number out of range. On failure out keeps its old value, so the caller
// must look at the result first.
bool PhysicsBodyVelocity(const EGenericObject* object, int bodyNum, Vector& out, bool angular) {
  PHPhysicsObject* body = PhysicsRigidBodyOf(object);
  if (body == nullptr || bodyNum < 0 || bodyNum >= body->GetNumBodies() || body->GetBody(bodyNum) == nullptr)
    return false;
  const VisVector_cl v =
      angular ? body->GetBody(bodyNum)->GetAngularVelocity() : body->GetBody(bodyNum)->GetLinearVelocity();
  out.Set(v.x, v.y, v.z);
  return true;
}

bool PhysicsCollidesNow(PHPhysicsObject* body) {
  PHWorld* world = body->GetWorld();
  if (world == nullptr) return false;
  // The answer is read from this depth, not from the call's result. It starts at 0 and must be
  // raised above it, so contact without penetration is no collision.
  float deepest = 0.0f;
  world->CheckObjectCollision(body, deepest);
  return deepest > 0.0f;
}

}  // namespace

void GameObject::DisablePhysics() {
  if (IsValid()) mObject->DisablePhysics(false);
}

void GameObject::EnablePhysics() {
  if (IsValid()) mObject->EnablePhysics(false);
}

bool GameObject::EnablePhysicsSimulation(bool keepSpeed_, bool freeze_, bool clearActions_) {
  if (!IsValid() || !mObject->EnablePhysicsSimulation(keepSpeed_, clearActions_)) return false;
  // Fetched only after the simulation was switched on, since before that there may be no rigid
  // body. Passing false for freeze_ actively releases the body instead of leaving its state alone.
  if (PHPhysicsObject* body = PhysicsRigidBodyOf(mObject)) {
    if (freeze_)
      body->Freeze(true);
    else
      body->SetFreezed(false);
  }
  return true;
}

bool GameObject::DisablePhysicsSimulation(bool forceUseOfPhysicsGeometry_) {
  return IsValid() && mObject->DisablePhysicsSimulation(forceUseOfPhysicsGeometry_);
}

void GameObject::SetPhysicsVelocity(float speedX_, float speedY_, float speedZ_) {
  if (IsValid() && IsFiniteXYZ(speedX_, speedY_, speedZ_))
    mObject->SetPhysicsVelocity(VisVector_cl(speedX_, speedY_, speedZ_));
}

bool GameObject::GetPhysicsLinearVelocity(int bodyNum, Vector& linVel_) {
  return IsValid() && PhysicsBodyVelocity(mObject, bodyNum, linVel_, false);
}

bool GameObject::GetPhysicsAngularVelocity(int bodyNum, Vector& angVel_) {
  return IsValid() && PhysicsBodyVelocity(mObject, bodyNum, angVel_, true);
}

float GameObject::GetPhysicsMass() {
  PHPhysicsObject* body = IsValid() ? PhysicsRigidBodyOf(mObject) : nullptr;
  // A mass of 0 means that there is no rigid body to ask.
  return body != nullptr ? body->GetTotalMass() : 0.0f;
}

void GameObject::SetPhysicsFriction(float friction_) {
  PHPhysicsObject* body = IsValid() ? PhysicsRigidBodyOf(mObject) : nullptr;
  if (body != nullptr && std::isfinite(friction_)) body->SetFriction(friction_);
}

// An invalid handle reads as frozen, yet as not simulated in the query below.
bool GameObject::IsPhysicsFreezed() const { return IsValid() ? mObject->IsPhysicsFreezed() : true; }

bool GameObject::IsPhysicsSimulationEnabled() { return IsValid() && mObject->IsPhysicsObject(); }

// Each call multiplies again.
void GameObject::SetFloatage(float densityFactor_) {
  PHPhysicsObject* body = IsValid() ? PhysicsRigidBodyOf(mObject) : nullptr;
  // The argument scales the present factor and does not replace it: from 1, two calls with 0.5
  // leave 0.25. After a 0, later calls cannot raise it again.
  if (body != nullptr && std::isfinite(densityFactor_))
    body->SetFloatageFactor(body->GetFloatageFactor() * densityFactor_);
}

bool GameObject::IsPhysicsObjectFloating() {
  PHPhysicsObject* body = IsValid() ? PhysicsRigidBodyOf(mObject) : nullptr;
  return body != nullptr && body->IsFloating();
}

bool GameObject::ReplacePhysicsObject(const GameObject* obj_) {
  // Both handles must be valid, because the other one's object is handed over directly.
  if (!IsValid() || obj_ == nullptr || !obj_->IsValid()) return false;
  return mObject->ReplacePhysicsObject(obj_->GetObject());
}

bool GameObject::SetCollisionResponseByForces(float force_) {
  if (IsValid() && std::isfinite(force_)) mObject->SetCollisionResponseByForces(force_);
  // The result is false on every path and so says nothing about whether the force was set.
  return false;
}

void GameObject::DisableCollisionResponse() {
  // The bit is added with OR, so the rest of the mode stays: 5 becomes 37. This works on either
  // kind of physics object. A later SetCollisionMode writes the whole mode and can drop the bit
  // again.
  if (IsValid() && mObject->mPhysicsObject != nullptr)
    mObject->mPhysicsObject->SetCollisionMode(mObject->mPhysicsObject->GetCollisionMode() | kPhysicsNoResponse);
}

void GameObject::SetPhysicsStatic(bool enable_) {
  if (PHPhysicsObject* body = IsValid() ? PhysicsRigidBodyOf(mObject) : nullptr) body->SetStatic(enable_);
}

// False in every case, also when the switch was set.
bool GameObject::ActivateOBBCollision() {
  PHObject* collision = IsValid() ? PhysicsCollisionOf(mObject) : nullptr;
  if (collision != nullptr) {
    collision->SetOBBCollision(true);
    collision->SetStatic(false);
  }
  return false;
}

bool GameObject::GetOBBCollision() {
  PHObject* collision = IsValid() ? PhysicsCollisionOf(mObject) : nullptr;
  return collision != nullptr && collision->IsOBBCollision();
}

bool GameObject::StartPhysicsEvent(int steps_) {
  // Refused without a rigid body; the number of steps is passed on unchecked.
  if (!IsValid() || PhysicsRigidBodyOf(mObject) == nullptr) return false;
  mObject->StartPhysicsEvent(steps_);
  return true;
}

void GameObject::SetCollisionMode(PhysicCollisionMode mode_) {
  if (IsValid() && mObject->mPhysicsObject != nullptr) mObject->mPhysicsObject->SetCollisionMode(mode_);
}

bool GameObject::FreezePhysics() const {
  PHPhysicsObject* body = IsValid() ? PhysicsRigidBodyOf(mObject) : nullptr;
  if (body == nullptr) return false;
  // Allowed in a const member because only the handle is const, not the body it leads to.
  body->Freeze(true);
  return true;
}

// Physics is enabled first and the body fetched afterwards, so one that appears through enabling
// is released too. The result is true even without a body, whereas FreezePhysics then answers
// false.
bool GameObject::UnfreezePhysics() const {
  if (!IsValid()) return false;
  mObject->EnablePhysics(false);
  if (PHPhysicsObject* body = PhysicsRigidBodyOf(mObject)) body->SetFreezed(false);
  return true;
}

bool GameObject::HasHadContact() const { return IsValid() && mObject->mHadContact; }

bool GameObject::GetPhysicsPosition(Vector& Pos_) const {
  PHPhysicsObject* body = IsValid() ? PhysicsRigidBodyOf(mObject) : nullptr;
  // Pos_ is not written when there is no rigid body.
  if (body == nullptr) return false;
  const VisVector_cl p = body->GetPosition();
  Pos_.Set(p.x, p.y, p.z);
  return true;
}

bool GameObject::SetPhysicsPosition(const Vector& Pos_) {
  PHPhysicsObject* body = IsValid() ? PhysicsRigidBodyOf(mObject) : nullptr;
  if (body == nullptr || !IsFiniteVector(Pos_)) return false;
  // Must come before the disable and enable below, or the body would be filed at its old place.
  body->SetPosition(EngineVectorOf(Pos_));
  // Filed again at the new place.
  body->Disable(true);
  body->Enable();
  return true;
}

// A simulated object is tested as it stands. One without a rigid body is simulated just for the
// question and switched back afterwards, so the query is not free of side effects.
bool GameObject::HasPhysicsCollision() {
  if (!IsValid()) return false;
  if (PHPhysicsObject* body = PhysicsRigidBodyOf(mObject)) return PhysicsCollidesNow(body);
  // Simulated for the test alone.
  if (!mObject->EnablePhysicsSimulation(false, true)) return false;
  bool collides = false;
  if (PHPhysicsObject* body = PhysicsRigidBodyOf(mObject)) {
    // The body is released before the test, so that it is not checked in a frozen state.
    body->SetFreezed(false);
    collides = PhysicsCollidesNow(body);
  }
  // Runs whether or not a body was found, to undo the switch made above. The early return before
  // it needs no undoing, as the simulation did not start.
  mObject->DisablePhysicsSimulation(false);
  return collides;
}

void GameObject::EnableOnContactCallback(bool enable_) {
  if (IsValid()) mObject->EnableContactCallback(enable_);
}

void GameObject::ApplyForce(int bodyNum_, const Vector& Pos_, const Vector& Force_) {
  // The script gives position then force, the object takes force then position. Both are vectors
  // of one type, so the compiler would not notice a swap. The body number is not checked here.
  if (IsValid() && IsFiniteVector(Pos_) && IsFiniteVector(Force_))
    mObject->ApplyForce(bodyNum_, EngineVectorOf(Force_), EngineVectorOf(Pos_));
}

}  // namespace ScriptApi
