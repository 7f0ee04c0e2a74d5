/*
 * Configures the transporter base with one constant Kind shared by all instances, and looks the
 * landing stage up afresh at each request.
 */
#include "units/vehicleroletfmb.h"

#include "units/evehicle.h"
#include "units/landingstage.h"

namespace {

const VehicleRoleTransporter::Kind kBoatTransporter = {
    VehicleRoleTFMB::kModel, {"FMB", "FMB1", "FMB2"}, "VehicleRoleTFMB", {39, 40, 41, 42}};

}  // namespace

VehicleRoleTFMB::VehicleRoleTFMB(EVehicle& owner, int32_t type) : VehicleRoleTransporter(owner, type, kBoatTransporter) {}

WaitingPoint* VehicleRoleTFMB::GetLandingStage() { return landingstage::Find(*mOwner, landingstage::kTransporter); }
