#pragma once
// VehicleRoleTFMB: the fire-boat transporter (type 13). It carries a fire
// boat and puts it down at, and takes it up from, a landing stage of kind 6.
#include "units/vehicleroletransporter.h"

class VehicleRoleTFMB : public VehicleRoleTransporter {
 public:
  static constexpr int32_t kType = 13;
  static constexpr const char16_t* kModel = u"mod:Prototypes/Vehicles/Fire Department/fmb_anim.z4p";

  VehicleRoleTFMB(EVehicle& owner, int32_t type);

  bool HasBoatUploaded() const { return mLoaded; }
  WaitingPoint* GetLandingStage();

 protected:
  WaitingPoint* LandingStage() override { return GetLandingStage(); }
};
