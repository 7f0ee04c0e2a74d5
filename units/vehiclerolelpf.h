#pragma once
// VehicleRoleLPF: the airport fire engine (type 11): range 1250, power 25, a jet 40 wide at its start and 250 at its end.
#include "units/vehiclerolecannon.h"

class VehicleRoleLPF : public VehicleRoleCannon {
 public:
  static constexpr int32_t kType = 11;

  VehicleRoleLPF(EVehicle& owner, int32_t type);
  ~VehicleRoleLPF() override;

  bool Init() override;
};
