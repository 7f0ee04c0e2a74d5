/*
 * Gives the camera entity a physics sphere and turns the start of a contact with a trigger into a
 * message to that trigger.
 */
#include "app/vcamentity.h"

#include "app/physicsservices.h"
#include "baselib/strings/blstring.h"

void VCamEntity::InitFunction() {
  VBaseCameraEntity::InitFunction();
  const PhysicsServices& physics = GetPhysicsServices();
  // The service is optional; without it the physics object stays null.
  if (physics.createSphere != nullptr)
    if (PHObject* object = physics.createSphere(GetPosition(), kSphereRadius, kCollisionModeNone))
      mPhysicsObject = object;
  SetTraceAccuracy(VIS_TRACEACC_NOCOLLISION);
}

void VCamEntity::MessageFunction(int id, intptr_t paramA, intptr_t paramB) {
  if (id != kContactMessage || paramA == 0) return;
  const auto* contact = reinterpret_cast<const CameraContact*>(paramA);
  auto* other = reinterpret_cast<VisBaseEntity_cl*>(paramB);
  // Only the start counts, so the end of a contact sends no second message.
  if (contact->kind != 1 || other == nullptr || other == this) return;
  if (BLString(other->GetClassTypeName()) == "Trigger_cl") VisBase_cl::SendMsg(other, 0, 0, 0);
}
