/*
 * Carries one vehicle id from the host to a client and, on arrival, has the getaway role of that
 * vehicle add a rifle. Write and Read pass the id as one int.
 */
#include "units/mpaddrifletogetawaycarevent.h"

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "units/evehicle.h"
#include "units/vehiclerolegetaway.h"
#include "world/escene.h"
#include "world/scenelink.h"

void MPAddRifleToGetawayCarEvent::Execute(int sender) {
  if (gScene == nullptr) return;
  if (!GetSceneLink().IsClient() || sender != MPEvent::kHost) {
    LogPrintf("?%s refused: a rifle comes to a client's car from its host only (sender %d)", GetName(), sender);
    return;
  }
  EVehicle* vehicle = gScene->GetVehicle(mVehicleId);
  // The vehicle type vouches for the role's class, so this test must come before the static_cast.
  if (vehicle == nullptr || vehicle->GetVehicleType() != VehicleRoleGetaway::kType) return;
  static_cast<VehicleRoleGetaway*>(vehicle->GetRole())->AddRifle();
}

bool MPAddRifleToGetawayCarEvent::Write(Archive& stream) { return stream.Write(static_cast<int>(mVehicleId)) != 0; }

bool MPAddRifleToGetawayCarEvent::Read(Archive& stream) {
  // Read into a local, so a cut record leaves mVehicleId as it was.
  int id = -1;
  if (stream.Read(id) == 0) return false;
  mVehicleId = id;
  return true;
}
