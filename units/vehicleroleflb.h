#pragma once
// VehicleRoleFLB: the fire boat with a cannon (type 10): range 3500, power 30.
#include "units/vehiclerolecannon.h"

class VehicleRoleFLB : public VehicleRoleCannon {
 public:
  static constexpr int32_t kType = 10;

  VehicleRoleFLB(EVehicle& owner, int32_t type);
  ~VehicleRoleFLB() override;

  bool Init() override;
};
