/*
 * Follows a chain in one step: from the owner to the entered vehicle, to its ladder role, to the
 * cannon part. Without a person, vehicle or role the result is kFinished; past that test it is
 * kAbort in every case.
 */
#include "actions/eactionstopusecannon.h"

#include "actions/eactioncreator.h"
#include "engine/math/vismatrix3x3.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehicleroledlk.h"
#include "world/egenericobject.h"

unsigned char EActionStopUseCannon::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

int EActionStopUseCannon::Update() {
  auto* person = mOwner != nullptr && mOwner->mType == ACTOR_PERSON ? static_cast<EPerson*>(mOwner) : nullptr;
  EVehicle* vehicle = person != nullptr ? person->GetEnteredCar() : nullptr;
  if (vehicle == nullptr || vehicle->GetRole() == nullptr) return kFinished;
  // Only the turntable ladder has the basket cannon.
  if (vehicle->GetVehicleType() != VehicleRoleDLK::kType) return kAbort;
  // The vehicle type test above is what makes this cast valid.
  auto* ladder = static_cast<VehicleRoleDLK*>(vehicle->GetRole());
  person->UpdateIdleAnimation();
  ladder->mCannonInUse = false;
  VisMatrix3x3_cl identity;
  identity.Identity();
  ladder->SetCannonRotation(identity);
  // Read only after the cannon was reset; without a cannon part the person keeps its rotation.
  if (EGenericObject* cannon = ladder->GetPart(VehicleRoleDLK::kCannon)) person->SetRotation(cannon->mRotation);
  return kAbort;
}

EActionStopUseCannon* EGenericObject::PushActionStopUseCannon(int mode) {
  return PushAction<EActionStopUseCannon>(mode);
}
