/*
 * A thin layer over VehicleRoleCannon that supplies its numbers and delegates the setup.
 */
#include "units/vehicleroleflb.h"

VehicleRoleFLB::VehicleRoleFLB(EVehicle& owner, int32_t type) : VehicleRoleCannon(owner, type, 0.55f, 35.0f) {}

VehicleRoleFLB::~VehicleRoleFLB() = default;

bool VehicleRoleFLB::Init() {
  mRange = 3500.0f;
  mPower = 30.0f;
  return SetupCannon();
}
