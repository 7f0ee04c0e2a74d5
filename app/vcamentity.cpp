#include "app/vcamentity.h"

#include "baselib/strings/blstring.h"
#include "physics/phcontrol.h"
#include "physics/phcollisionobject.h"
#include "physics/phworld.h"

void VCamEntity::InitFunction() {
  VBaseCameraEntity::InitFunction();
  PHCollisionObject* object = PHWorld::CreateCollisionObject();
  object->SetCapsule(0, kSphereRadius, kSphereRadius, 2);
  object->SetCollisionMode(kCollisionModeNone);
  object->SetPosition(GetPosition());
  PHControl* control = PHControl::GetInstance();
  if (control != nullptr && control->GetWorld() != nullptr) {
    control->GetWorld()->AddObject(object);
    // Moved once, the object is stepped by its velocity from then on.
    object->NotifyMoved();
    mPhysicsObject = object;
  } else {
    delete object;
  }
  SetTraceAccuracy(VIS_TRACEACC_NOCOLLISION);
}

void VCamEntity::MessageFunction(int id, intptr_t paramA, intptr_t) {
  if (id != kContactMessage || paramA == 0) return;
  const auto* contact = reinterpret_cast<const CameraContact*>(paramA);
  if ((contact->flags & 1u) == 0 || contact->otherEntity == nullptr || contact->otherEntity == this) return;
  if (BLString(contact->otherEntity->GetClassTypeName()) == "Trigger_cl")
    VisBase_cl::SendMsg(contact->otherEntity, 0, 0, 0);
}
