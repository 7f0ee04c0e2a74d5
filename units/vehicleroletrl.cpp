/*
 * Hands the shared transporter sequence the wheel loader's model, mount names and event numbers in
 * a static table the base refers to.
 */
#include "units/vehicleroletrl.h"

#include "units/evehicle.h"

namespace {

const VehicleRoleTransporter::Kind kLoaderTransporter = {
    VehicleRoleTRL::kModel, {"RL", "RL1", "RL2"}, "VehicleRoleTRL", {43, 44, 45, 46}};

}  // namespace

VehicleRoleTRL::VehicleRoleTRL(EVehicle& owner, int32_t type) : VehicleRoleTransporter(owner, type, kLoaderTransporter) {}
