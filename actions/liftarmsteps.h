#pragma once
// The steps the lift-arm helicopter's actions share: the doors, the engineer
// taken out of the cabin and lowered on the arm, his return, and what an
// aborted sequence gives back. R is the helicopter's rotation and
// heli + R(a, b, c) a point given in its frame.
#include <cstdint>

#include "engine/math/visvector.h"

class EGenericObject;
class EPerson;
class EVehicle;
class VehicleRoleBH;

namespace liftarm {

constexpr float kDoorTime = 2.0f;
// An engineer this far from the helicopter is lost.
constexpr float kLostDistance = 250.0f;

VehicleRoleBH* Role(EGenericObject* owner);
// The doors open, the helicopter taken from the player.
void Open(EVehicle& heli);
// The first passenger with the command "Repair"; null when none.
EPerson* FindEngineer(EVehicle& heli);
// Out of the cabin to the arm: out of the passengers, uncommandable, energy
// ignored, sitting by the door; the arm object starts "out".
void EngineerOut(EVehicle& heli, VehicleRoleBH& role, EPerson& engineer, bool removeEquipment, bool armFirst);
// Both animations done: true, and the arm goes down with him (the floor
// under the arm's point plus 40).
bool EngineerDown(EVehicle& heli, VehicleRoleBH& role, EPerson& engineer);
// The arm's lower point, heli + R(-10, 80, 35).
VisVector_cl ArmPoint(const EVehicle& heli);
// Back into the cabin, as a passenger with the tool case.
void EngineerBack(EVehicle& heli, EPerson& engineer);
// Let go on the ground: no container, his own placement, commandable again.
void EngineerReleased(EPerson& engineer);
// The arm let go of whoever hangs on it.
void ClearArm(VehicleRoleBH& role);
// The engineer by id when he still exists and is near enough; null when
// lost (an uninjured one is commandable again, the rope and arm come up).
EPerson* KeepEngineer(EVehicle& heli, VehicleRoleBH& role, int32_t& engineerId, bool* lost);
// After an abort: the engineer on the arm back in the cabin (back on the
// ground when he is off it), his energy counter balanced, the arm and strap
// in, the rope in unless a person hangs on it, the helicopter commandable.
void RestoreAfterAbort(EVehicle& heli, VehicleRoleBH* role, EPerson* engineer, bool onArm, bool energyIgnored);
// The closing steps, from state `first` on: the wait for the arm to come in,
// the door closing and the wait for it, the helicopter given back (done).
// The step's answer; state and elapsed advance with it.
int CloseUp(EVehicle& heli, VehicleRoleBH& role, int32_t& state, float& elapsed, int32_t first);

}  // namespace liftarm
