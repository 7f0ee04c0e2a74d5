/*
 * Sorts vehicle type numbers into helicopters, boats and the rest, and derives the flying test and
 * the entry point kind from those two lists.
 */
#include "Game/vehicletypes.h"

#include "units/evehicle.h"
#include "units/vehicleroleheli.h"
#include "world/entryexitpoint.h"

namespace VI3 {

bool IsHelicopterType(int type) { return type == kVtPolicePhc || type == kVtAmbulanceRhc || type == kVtThwFgrtBh; }

bool IsBoatType(int type) { return type == kVtFirefightersFlb || type == kVtFirefightersFmb; }

bool IsFlyingHelicopter(const EVehicle& vehicle) {
  if (!IsHelicopterType(vehicle.GetVehicleType())) return false;
  const auto* heli = dynamic_cast<const VehicleRoleHeli*>(vehicle.GetRole());
  // A helicopter type whose role is missing or of another class counts as flying.
  return heli == nullptr || !heli->IsOnGround();
}

int EntryPointKind(const EntryExitPoint& point) {
  if (IsHelicopterType(point.mVehicleType)) return 2;
  if (IsBoatType(point.mVehicleType)) return 1;
  return 0;
}

}  // namespace VI3
