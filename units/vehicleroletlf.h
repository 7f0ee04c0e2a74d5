#pragma once
// VehicleRoleTLF: the fire engine with a roof cannon (type 8): range 1250, power 25.
#include "units/vehiclerolecannon.h"

class VehicleRoleTLF : public VehicleRoleCannon {
 public:
  static constexpr int32_t kType = 8;

  VehicleRoleTLF(EVehicle& owner, int32_t type);
  ~VehicleRoleTLF() override;

  bool Init() override;
};
