/*
 * Carries a vehicle id and a one-byte value from the host to a client. Execute hands the value to
 * the mast animation and derives the lights from it, so both come from a single number.
 */
#include "units/mpplayrwlightanimationevent.h"

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "units/evehicle.h"
#include "units/vehiclerolerw.h"
#include "world/escene.h"
#include "world/scenelink.h"

void MPPlayRwLightAnimationEvent::Execute(int sender) {
  if (gScene == nullptr) return;
  if (!GetSceneLink().IsClient() || sender != MPEvent::kHost) {
    LogPrintf("?%s refused: the mast moves on a client by its host only (sender %d)", GetName(), sender);
    return;
  }
  EVehicle* vehicle = gScene->GetVehicle(mVehicleId);
  if (vehicle == nullptr || vehicle->GetVehicleType() != VehicleRoleRW::kType) return;
  auto* mast = static_cast<VehicleRoleRW*>(vehicle->GetRole());
  mast->PlayMastAnimation(mValue);
  // Only 0 switches the lights on; any other value switches them off.
  mast->SetLightOn(mValue == 0);
}

bool MPPlayRwLightAnimationEvent::Write(Archive& stream) {
  stream.Write(static_cast<int>(mVehicleId));
  return stream.Write(static_cast<unsigned char>(mValue)) != 0;
}

bool MPPlayRwLightAnimationEvent::Read(Archive& stream) {
  int id = -1;
  // Read as the same single byte that Write sends; the members change only after both reads
  // succeed.
  unsigned char value = 0;
  if (stream.Read(id) == 0 || stream.Read(value) == 0) return false;
  mVehicleId = id;
  mValue = value;
  return true;
}
