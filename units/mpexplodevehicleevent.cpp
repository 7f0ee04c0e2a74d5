/*
 * Carries one vehicle id from the host to a client, where Execute looks the vehicle up and calls
 * MakeWreck on it.
 */
#include "units/mpexplodevehicleevent.h"

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "units/evehicle.h"
#include "world/escene.h"
#include "world/scenelink.h"

void MPExplodeVehicleEvent::Execute(int sender) {
  if (gScene == nullptr) return;
  // Both conditions are needed: the host itself refuses the event, and a client refuses it from
  // any other sender.
  if (!GetSceneLink().IsClient() || sender != MPEvent::kHost) {
    LogPrintf("?%s refused: wrecks are made on a client by its host only (sender %d)", GetName(), sender);
    return;
  }
  if (EVehicle* vehicle = gScene->GetVehicle(mId)) vehicle->MakeWreck();
}

bool MPExplodeVehicleEvent::Write(Archive& stream) { return stream.Write(mId) != 0; }

bool MPExplodeVehicleEvent::Read(Archive& stream) { return stream.Read(mId) != 0; }
