#include "units/vehicleroleheli.h"

#include "units/evehicle.h"
#include "world/escene.h"

VehicleRoleHeli::~VehicleRoleHeli() = default;

bool VehicleRoleHeli::IsOnGround() const {
  if (gScene == nullptr) return true;
  const VisVector_cl& position = mOwner->mPosition;
  const float ground = gScene->GetSceneGrid().GetFloorHeight(VisVector_cl(position.x, position.y, position.z + 1.0f));
  return position.z - ground <= 15.0f;
}
