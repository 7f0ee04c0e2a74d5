#pragma once
// What the game asks of a vehicle's type: the vehicle types it names, helicopters and boats,
// and the kind of an entry point (0 ground, 1 water, 2 air), which follows its vehicle type.
class EVehicle;
class EntryExitPoint;

namespace VI3 {

constexpr int kVtFirefightersFlb = 10;
constexpr int kVtFirefightersFmb = 12;
constexpr int kVtPolicePhc = 16;
constexpr int kVtAmbulanceRhc = 22;
constexpr int kVtThwFgrtBh = 102;
constexpr int kAllSquadVehicles = 500;

// 16, 22 and 102.
bool IsHelicopterType(int type);
// 10 and 12.
bool IsBoatType(int type);
// A helicopter more than 15 units above the floor under it.
bool IsFlyingHelicopter(const EVehicle& vehicle);
// 2 for a helicopter type, 1 for a boat type, else 0.
int EntryPointKind(const EntryExitPoint& point);

}  // namespace VI3
