/*
 * Gives the cannon base its range and power at construction; Init runs SetupCannon first, then
 * sets the jet's widths if there is one.
 */
#include "units/vehiclerolelpf.h"

#include "world/ewaterjet.h"

VehicleRoleLPF::VehicleRoleLPF(EVehicle& owner, int32_t type) : VehicleRoleCannon(owner, type, 0.37f, 62.0f) {
  mRange = 1250.0f;
  mPower = 25.0f;
}

VehicleRoleLPF::~VehicleRoleLPF() = default;

bool VehicleRoleLPF::Init() {
  const bool part = SetupCannon();
  if (mJet != nullptr) {
    mJet->mBaseWidth = 40.0f;
    mJet->mWidthGrowth = 250.0f;
  }
  return part;
}
