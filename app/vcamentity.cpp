#include "app/vcamentity.h"

#include "app/physicsservices.h"
#include "baselib/strings/blstring.h"

void VCamEntity::InitFunction() {
  VBaseCameraEntity::InitFunction();
  const PhysicsServices& physics = GetPhysicsServices();
  if (physics.createSphere != nullptr)
    if (PHObject* object = physics.createSphere(GetPosition(), kSphereRadius, kCollisionModeNone))
      mPhysicsObject = object;
  SetTraceAccuracy(VIS_TRACEACC_NOCOLLISION);
}

void VCamEntity::MessageFunction(int id, intptr_t paramA, intptr_t) {
  if (id != kContactMessage || paramA == 0) return;
  const auto* contact = reinterpret_cast<const CameraContact*>(paramA);
  if ((contact->flags & 1u) == 0 || contact->otherEntity == nullptr || contact->otherEntity == this) return;
  if (BLString(contact->otherEntity->GetClassTypeName()) == "Trigger_cl")
    VisBase_cl::SendMsg(contact->otherEntity, 0, 0, 0);
}
