/*
 * Switches a vehicle's water off through its role and ends in the same step.
 */
#include "actions/eactionwateroff.h"

#include "actions/eactioncreator.h"
#include "units/evehicle.h"
#include "units/vehiclerolewaw.h"
#include "world/egenericobject.h"

unsigned char EActionWaterOff::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

int EActionWaterOff::Update() {
  if (mOwner == nullptr || mOwner->mType != ACTOR_VEHICLE) return kAbort;
  auto* vehicle = static_cast<EVehicle*>(mOwner);
  // The static_cast below checks nothing itself, so both the role's presence and the vehicle type
  // must be tested before it.
  if (vehicle->GetRole() == nullptr || vehicle->GetVehicleType() != VehicleRoleWAW::kType) return kAbort;
  static_cast<VehicleRoleWAW*>(vehicle->GetRole())->SetWaterOn(false);
  return kFinished;
}

EActionWaterOff* EGenericObject::PushActionWaterOff(int mode) { return PushAction<EActionWaterOff>(mode); }
