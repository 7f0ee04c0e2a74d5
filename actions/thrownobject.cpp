/*
 * Holds the steps of a throw: the wind-up animations, the making of the physics object at the
 * hand, and the force. StepThrowWindUp keeps its progress in the caller's state. The force
 * functions only return a vector; applying it to the body from SimulatingBody is left to the
 * caller.
 */
#include "actions/thrownobject.h"

#include <algorithm>
#include <cmath>

#include "baselib/strings/blwstring.h"
#include "physics/phphysicsobject.h"
#include "units/eperson.h"
#include "world/eprototypemanager.h"
#include "world/egenericobject.h"
#include "world/escene.h"

namespace {

VisVector_cl ThrowDirection(const VisVector_cl& start, const VisVector_cl& target, float& length) {
  VisVector_cl d = target - start;
  length = d.GetLength();
  // When start and target coincide the direction stays zero, which avoids a division by 0.
  if (length > 0.0f) d *= 1.0f / length;
  return d;
}

}  // namespace

VisVector_cl FlashGrenadeThrowForce(const VisVector_cl& start, const VisVector_cl& target) {
  float length = 0.0f;
  const VisVector_cl n = ThrowDirection(start, target, length);
  // For a level target 400 away along x, v = 20 * 8.6 = 172 and the force is (172, 0, 172). Beyond
  // 1000 the force grows no further.
  const float v = std::sqrt(std::min(length, 1000.0f)) * 8.6f;
  return VisVector_cl(n.x * v, n.y * v, (n.z + 1.0f) * v);
}

VisVector_cl LobThrowForce(const VisVector_cl& start, const VisVector_cl& target, float cap) {
  float length = 0.0f;
  const VisVector_cl n = ThrowDirection(start, target, length);
  // The cap must not be negative, since its root may be taken. Length 400 with cap 900 gives t =
  // 20, so a level throw along x yields (5000, 0, 60).
  const float t = std::sqrt(std::min(length, cap));
  return VisVector_cl(250.0f * t * n.x, 250.0f * t * n.y, 15.0f * t * (n.z + 0.2f));
}

EGenericObject* ReleaseThrownObject(EPerson* thrower, const char16_t* prototypeFile, const char16_t* name) {
  if (thrower == nullptr || gScene == nullptr) return nullptr;
  EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
  Prototype* prototype = prototypes != nullptr ? prototypes->GetPrototype(BLWString(prototypeFile)) : nullptr;
  if (prototype == nullptr) return nullptr;
  EGenericObject* object = gScene->CreateObject(prototype, -1);
  if (object == nullptr) return nullptr;
  object->SetName(BLWString(name));
  VisVector_cl hand;
  thrower->GetRightHandPoint(hand);
  object->SetPosition(hand + VisVector_cl(10.0f, 10.0f, 10.0f));
  object->EnablePhysicsSimulation(false, true);
  object->SyncPhysicsTransform(false);
  object->SetPlacement(PLACEMENT_PHYSICS);
  return object;
}

// Accepts null, so the result of ReleaseThrownObject can be passed straight in.
PHPhysicsObject* SimulatingBody(EGenericObject* object) {
  PHPhysicsObject* body = object != nullptr ? object->GetRigidBody() : nullptr;
  return body != nullptr && body->IsSimulated() ? body : nullptr;
}

// Makes at most one change per call. State 2 means the second animation has started, not that it
// has finished.
void StepThrowWindUp(EGenericObject* thrower, int32_t& state) {
  if (state == 0) {
    thrower->SetAnimation(BLString("throwgrenade01"), true, false, false);
    state = 1;
  } else if (state == 1 && thrower->IsAnimationFinished()) {
    thrower->SetAnimation(BLString("throwgrenade02"), true, false, false);
    state = 2;
  }
}
