/*
 * Carries one vehicle id from the host to a client and calls StartDust on that vehicle's
 * helicopter role. A vehicle that is gone, has no role or is not flying is left alone.
 */
#include "units/mpstarthelidusteffectevent.h"

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "units/evehicle.h"
#include "units/vehicleroleheli.h"
#include "world/escene.h"
#include "world/scenelink.h"

void MPStartHeliDustEffectEvent::Execute(int sender) {
  if (gScene == nullptr) return;
  if (!GetSceneLink().IsClient() || sender != MPEvent::kHost) {
    LogPrintf("?%s refused: the dust starts on a client by its host only (sender %d)", GetName(), sender);
    return;
  }
  EVehicle* vehicle = gScene->GetVehicle(mVehicleId);
  if (vehicle == nullptr || vehicle->GetRole() == nullptr || !vehicle->GetRole()->IsFlying()) return;
  // IsFlying does not settle the class, so the dynamic_cast does: a flying role of another class
  // gives null and nothing happens.
  if (auto* heli = dynamic_cast<VehicleRoleHeli*>(vehicle->GetRole())) heli->StartDust();
}

bool MPStartHeliDustEffectEvent::Write(Archive& stream) { return stream.Write(static_cast<int>(mVehicleId)) != 0; }

bool MPStartHeliDustEffectEvent::Read(Archive& stream) {
  int id = -1;
  if (stream.Read(id) == 0) return false;
  mVehicleId = id;
  return true;
}
