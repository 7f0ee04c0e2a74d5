/*
 * Sets range and power before SetupCannon runs on the cannon base.
 */
#include "units/vehicleroletlf.h"

VehicleRoleTLF::VehicleRoleTLF(EVehicle& owner, int32_t type) : VehicleRoleCannon(owner, type, 0.8f, 30.0f) {}

VehicleRoleTLF::~VehicleRoleTLF() = default;

bool VehicleRoleTLF::Init() {
  mRange = 1250.0f;
  mPower = 25.0f;
  return SetupCannon();
}
