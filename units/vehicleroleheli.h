#pragma once
// VehicleRoleHeli: the role of a helicopter. Here only what the fires ask of
// it: whether it stands on the ground.
class EVehicle;

class VehicleRoleHeli {
 public:
  explicit VehicleRoleHeli(const EVehicle& vehicle) : mVehicle(vehicle) {}

  // At most 15 units above the floor under its position.
  bool IsOnGround() const;

 private:
  const EVehicle& mVehicle;
};
