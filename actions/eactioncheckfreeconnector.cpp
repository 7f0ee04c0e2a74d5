/*
 * Runs as a single step that either finishes or queues its own repetition. Update looks up the
 * vehicle by its stored id, picks the free connector nearest to the owner and compares two
 * distances with the reach limits. When either is too large it queues a move and a fresh copy of
 * this action, so the choice is made anew on arrival. Because just the id is kept between steps
 * and in saves, a vehicle that has gone leads to an abort.
 */
#include "actions/eactioncheckfreeconnector.h"

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/evehicle.h"
#include "units/vehiclerolegtf.h"
#include "world/blockreader.h"
#include "world/escene.h"

unsigned char EActionCheckFreeConnector::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionCheckFreeConnector::Init(EGenericObject* owner, EGenericObject* vehicle) {
  if (!SetOwner(owner) || vehicle == nullptr) return false;
  mVehicleId = vehicle->mID;
  return true;
}

int EActionCheckFreeConnector::Update() {
  EVehicle* vehicle = gScene != nullptr ? gScene->GetVehicle(mVehicleId) : nullptr;
  if (vehicle == nullptr || mOwner == nullptr) return UPDATE_ABORT;
  // The type is compared before the cast, and a vehicle of another type gives null and so an
  // abort.
  auto* gtf = vehicle->GetVehicleType() == VehicleRoleGTF::kType ? dynamic_cast<VehicleRoleGTF*>(vehicle->GetRole())
                                                                  : nullptr;
  if (gtf == nullptr || !gtf->HasFreeConnector()) return UPDATE_ABORT;
  // A negative slot stands for no connector and ends in the abort below.
  const int slot = gtf->GetNearestFreeConnector(mOwner->mPosition);
  EGenericObject* connector = slot >= 0 ? gtf->GetConnector(slot) : nullptr;
  if (connector == nullptr) return UPDATE_ABORT;
  if (mOwner->GetBoundingRadiusDistXYToObject(vehicle) > kVehicleReach ||
      mOwner->GetBoundingRadiusDistXYToObject(connector) > kConnectorReach) {
    // The move goes first, the check after it.
    mOwner->PushAction<EActionCheckFreeConnector>(ACTION_INSERTAFTERFIRST, vehicle);
    // Both calls insert directly behind the running action, so the one pushed last runs first:
    // after the check the queue is this, check; after the move it is this, move, check. Swapping
    // the calls would check before walking.
    mOwner->PushActionMoveToObject(ACTION_INSERTAFTERFIRST, vehicle, TARGET_FREE_CONNECTOR, 0);
  }
  return UPDATE_DONE;
}

void EActionCheckFreeConnector::GetInfo(ActionCallback* callback) {
  if (callback == nullptr) return;
  callback->Owner = mOwner;
  callback->Parameters[0].iValue = mVehicleId;
}

bool EActionCheckFreeConnector::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  return archive.Write(mVehicleId) != 0;
}

bool EActionCheckFreeConnector::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t vehicle = -1;
  if (!in.Int(vehicle, "the vehicle")) return false;
  // Assigned after a successful read, so a cut-off block leaves the old id in place.
  mVehicleId = vehicle;
  return true;
}

EActionCheckFreeConnector* EGenericObject::PushActionCheckFreeConnector(int mode, EGenericObject* vehicle) {
  return PushAction<EActionCheckFreeConnector>(mode, vehicle);
}
