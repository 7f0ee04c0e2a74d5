/*
 * Makes a person riding in a turntable ladder hold the basket cannon and marks the cannon as in
 * use, all in a single step.
 */
#include "actions/eactionusecannon.h"

#include "actions/eactioncreator.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehicleroledlk.h"
#include "world/egenericobject.h"

unsigned char EActionUseCannon::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

int EActionUseCannon::Update() {
  EVehicle* vehicle =
      mOwner != nullptr && mOwner->mType == ACTOR_PERSON ? static_cast<EPerson*>(mOwner)->GetEnteredCar() : nullptr;
  // A person outside a vehicle finishes normally here, whereas the wrong kind of vehicle aborts.
  if (vehicle == nullptr || vehicle->GetRole() == nullptr) return kFinished;
  // Only the turntable ladder has the basket cannon.
  if (vehicle->GetVehicleType() != VehicleRoleDLK::kType) return kAbort;
  mOwner->SetAnimation(BLString("holdobj2"), true, false, false);
  // The cast relies on the vehicle type check above.
  static_cast<VehicleRoleDLK*>(vehicle->GetRole())->mCannonInUse = true;
  return kAbort;
}

EActionUseCannon* EGenericObject::PushActionUseCannon(int mode) { return PushAction<EActionUseCannon>(mode); }
