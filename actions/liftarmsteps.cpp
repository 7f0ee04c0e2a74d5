/*
 * Provides the steps by which a helicopter lets an engineer down on its lift arm and takes the
 * engineer back. The calling action keeps the engineer's id, the state and the elapsed time, and
 * passes them in. Open takes the helicopter out of the player's command, and CloseUp or
 * RestoreAfterAbort must follow to give it back. EngineerOut likewise starts an energy exemption
 * that has to be ended once.
 */
#include "actions/liftarmsteps.h"

#include "actions/eaction.h"
#include "engine/math/vismath.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehiclerolebh.h"
#include "world/escene.h"
#include "world/scenegrid.h"

namespace liftarm {

VehicleRoleBH* Role(EGenericObject* owner) {
  if (owner == nullptr || owner->mType != ACTOR_VEHICLE) return nullptr;
  auto* heli = static_cast<EVehicle*>(owner);
  if (heli->GetVehicleType() != VehicleRoleBH::kType) return nullptr;
  return dynamic_cast<VehicleRoleBH*>(heli->GetRole());
}

void Open(EVehicle& heli) {
  heli.PlayAnimOpenDoor(3, kDoorTime, nullptr);
  heli.SetCommandable(false);
}

EPerson* FindEngineer(EVehicle& heli) {
  if (gScene == nullptr) return nullptr;
  // The first passenger with the command is taken; ids of 0 or less are passed over.
  for (int32_t id : heli.mPassengers) {
    EPerson* person = id > 0 ? gScene->GetPerson(id) : nullptr;
    if (person != nullptr && person->HasCommand(BLString("Repair"))) return person;
  }
  return nullptr;
}

void EngineerOut(EVehicle& heli, VehicleRoleBH& role, EPerson& engineer, bool removeEquipment, bool armFirst) {
  const VisMatrix3x3_cl& r = heli.mRotation;
  heli.RemovePassenger(&engineer);
  engineer.SetCommandable(false);
  // Paired with the PopIgnoreEnergy in EngineerBack or RestoreAfterAbort; a way out through
  // neither has to pop it itself.
  engineer.PushIgnoreEnergy();
  if (removeEquipment) engineer.RemoveEquipment();
  engineer.mPlacement = PLACEMENT_NONE;
  // The offset is in the helicopter's own axes: unrotated at (100, 200, 300), the seat is at (110,
  // 245, 300).
  const VisVector_cl seat = heli.mPosition + r * VisVector_cl(10.0f, 45.0f, 0.0f);
  engineer.mHeight = seat.z;
  EGenericObject* arm = role.GetLiftArm();
  if (armFirst && arm != nullptr) arm->SetAnimation(BLString("out"), true, false, false);
  engineer.PlaceAt(seat, r * VisMath_cl::EulerToMatrix(90.0f, 0.0f, 0.0f));
  engineer.SetAnimation(BLString("sitdown"), true, false, false);
  // Only the last tenth is played, 0.2 seconds of a 2 second animation. EngineerDown waits for its
  // end.
  engineer.SetAnimationTime(0.9f * engineer.GetAnimationLength(), false);
  if (!armFirst && arm != nullptr) arm->SetAnimation(BLString("out"), true, false, false);
}

VisVector_cl ArmPoint(const EVehicle& heli) { return heli.mPosition + heli.mRotation * VisVector_cl(-10.0f, 80.0f, 35.0f); }

bool EngineerDown(EVehicle& heli, VehicleRoleBH& role, EPerson& engineer) {
  EGenericObject* arm = role.GetLiftArm();
  // Meant to be called again until it answers true; before that nothing is changed. A missing arm
  // isn't waited for.
  if (!engineer.IsAnimationFinished() || (arm != nullptr && !arm->IsAnimationFinished())) return false;
  const VisMatrix3x3_cl& r = heli.mRotation;
  engineer.SetAnimation(BLString("engineer_roping"), true, false, false);
  const VisVector_cl a = ArmPoint(heli);
  engineer.SetPositionAndRotation(a + r * VisVector_cl(-15.0f, -10.0f, 0.0f), r);
  // Measured below the arm's point, not below the engineer, who hangs slightly beside it. A floor
  // at 120 lowers the strap to 160.
  const float floor = gScene != nullptr ? gScene->GetSceneGrid().GetFloorHeight(a) : 0.0f;
  role.LowerStrapTo(a.x, a.y, floor + 40.0f, &engineer);
  return true;
}

void EngineerBack(EVehicle& heli, EPerson& engineer) {
  heli.AddPassenger(&engineer);
  engineer.SetCommandable(true);
  engineer.SetEquipment(EQUIP_THW_CASE);
  engineer.UpdateIdleAnimation();
  engineer.mPlacement = PLACEMENT_CUSTOM_PLACEMENT;
  engineer.PopIgnoreEnergy();
}

// Doesn't touch the energy exemption, so RestoreAfterAbort pops it before calling this.
void EngineerReleased(EPerson& engineer) {
  engineer.SetContainer(nullptr);
  engineer.mPlacement = PLACEMENT_CUSTOM_PLACEMENT;
  engineer.SetCommandable(true);
  engineer.SetHeight(0.0f);
}

void ClearArm(VehicleRoleBH& role) { role.mHanging[0] = role.mHanging[1] = -1; }

EPerson* KeepEngineer(EVehicle& heli, VehicleRoleBH& role, int32_t& engineerId, bool* lost) {
  EPerson* engineer = gScene != nullptr && engineerId > 0 ? gScene->GetPerson(engineerId) : nullptr;
  // The distance must be strictly below the limit; a missing engineer counts as lost just like one
  // too far away.
  const bool near = engineer != nullptr && heli.GetBoundingRadiusDistXYToObject(engineer) < kLostDistance;
  if (lost != nullptr) *lost = !near;
  if (near) return engineer;
  if (engineer != nullptr && engineer->GetState() == EPerson::PERSONSTATE_NORMAL) engineer->SetCommandable(true);
  // Clearing the caller's id makes the loss final: later calls answer null even if the engineer
  // comes near again.
  engineerId = -1;
  if (role.mRopeShown) role.RaiseRope();
  role.RaiseStrap(nullptr, nullptr);
  return nullptr;
}

void RestoreAfterAbort(EVehicle& heli, VehicleRoleBH* role, EPerson* engineer, bool onArm, bool energyIgnored) {
  // An engineer already back among the passengers needs no repair. Otherwise energyIgnored must
  // say whether the exemption is still open, so that it is popped exactly once.
  if (engineer != nullptr && heli.GetPassengerIndex(engineer) < 0) {
    if (energyIgnored) engineer->PopIgnoreEnergy();
    // Only an engineer on the arm and in normal state goes back aboard; any other is shown and
    // released on the spot.
    if (onArm && engineer->GetState() == EPerson::PERSONSTATE_NORMAL) {
      engineer->SetCommandable(true);
      engineer->SetEquipment(EQUIP_THW_CASE);
      engineer->mPlacement = PLACEMENT_CUSTOM_PLACEMENT;
      heli.AddPassenger(engineer);
    } else {
      engineer->Show();
      EngineerReleased(*engineer);
      engineer->UpdateIdleAnimation();
    }
  }
  if (role != nullptr) {
    ClearArm(*role);
    role->HideStrap();
    if (EGenericObject* arm = role->GetLiftArm()) arm->SetAnimation(BLString("in"), true, false, false);
    // The rope stays out while a person on the stretcher still depends on it.
    if (!role->HasStretcherPerson()) role->HideRope();
  }
  heli.SetCommandable(true);
}

int CloseUp(EVehicle& heli, VehicleRoleBH& role, int32_t& state, float& elapsed, int32_t first) {
  // Steps count from the caller's first state: with first = 4, state 4 waits for the arm, 5 starts
  // the door, 6 waits for it and 7 finishes. Each call handles one step, so the end takes at least
  // four calls.
  const int32_t step = state - first;
  if (step == 0) {
    EGenericObject* arm = role.GetLiftArm();
    if (arm == nullptr || arm->IsAnimationFinished()) state = first + 1;
  } else if (step == 1) {
    heli.PlayAnimCloseDoor(3, kDoorTime, nullptr);
    elapsed = 0.0f;
    state = first + 2;
  } else if (step == 2) {
    // The time is reset here but never advanced, so the caller has to add to elapsed between calls
    // or the door wait never ends.
    if (elapsed > kDoorTime) state = first + 3;
  } else if (step == 3) {
    heli.SetCommandable(true);
    return UPDATE_DONE;
  }
  return UPDATE_RUNNING;
}

}  // namespace liftarm
