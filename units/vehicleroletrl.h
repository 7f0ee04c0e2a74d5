#pragma once
// VehicleRoleTRL: the wheel-loader transporter (type 101). It carries a
// wheel loader and puts it down behind itself.
#include "units/vehicleroletransporter.h"

class VehicleRoleTRL : public VehicleRoleTransporter {
 public:
  static constexpr int32_t kType = 101;
  static constexpr const char16_t* kModel = u"mod:Prototypes/Vehicles/TEC/fgr_rb_dozer.z4p";

  VehicleRoleTRL(EVehicle& owner, int32_t type);

  bool HasVehicleUploaded() const { return mLoaded; }
};
