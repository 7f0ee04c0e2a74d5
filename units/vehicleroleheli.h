#pragma once
// VehicleRoleHeli: the controller of the helicopters (types 16, 22, 29 and,
// through its derived class, 102). Here what the world asks of it: it flies,
// and whether it stands on the ground.
#include "units/vehiclerole.h"

class VehicleRoleHeli : public VehicleRole {
 public:
  VehicleRoleHeli(EVehicle& owner, int32_t type) : VehicleRole(owner, type) {}
  ~VehicleRoleHeli() override;

  bool IsFlying() const override { return true; }
  bool Update() override { return true; }
  // At most 15 units above the floor under its position.
  bool IsOnGround() const;
};
