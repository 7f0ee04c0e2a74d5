/*
 * Turns a car into a getaway car within one step. Init keeps ids only; Update finds the car and
 * the path in the scene, checks that the owner sits at the wheel, informs the mission and free
 * play, and then sets the car's role and path. A condition that does not hold ends the action with
 * UPDATE_DONE, the same result as a successful start.
 */
#include "actions/eactionstartflightwithcar.h"

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/scenelink.h"

unsigned char EActionStartFlightWithCar::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionStartFlightWithCar::Init(EGenericObject* owner, EGenericObject* car, EActor* path,
                                     int incidentId) {
  if (!SetOwner(owner)) return false;
  // A missing car or path does not make Init fail: it is stored as -1 and left for Update to
  // judge.
  mVehicleId = car != nullptr ? car->mID : -1;
  mPathId = path != nullptr ? path->mID : -1;
  mIncidentId = incidentId;
  return true;
}

int EActionStartFlightWithCar::Update() {
  // The type test has to come before the cast to EPerson below.
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON || gScene == nullptr) return UPDATE_DONE;
  EVehicle* car = gScene->GetVehicle(mVehicleId);
  EPath* path = gScene->GetPath(mPathId);
  auto* thief = static_cast<EPerson*>(mOwner);
  // A person sits in the car it entered; the driver holds the first seat.
  if (car == nullptr || path == nullptr || car->GetNumPassengers() == 0 || thief->GetEnteredCarID() != car->mID ||
      car->GetPassengerIndex(thief) != 0)
    return UPDATE_DONE;
  const SceneLink& link = GetSceneLink();
  if (link.missionVehicleStolen != nullptr) link.missionVehicleStolen(car);
  // The hooks may be unset, so each is tested before its call; without an incident id nothing is
  // announced, but the getaway still starts.
  if (mIncidentId != -1 && link.isFreeplay != nullptr && link.isFreeplay() && link.freeplayAnnounceIncident != nullptr)
    link.freeplayAnnounceIncident(mIncidentId, car->mPosition);
  car->SetVehicleRole(kGetawayType);
  car->SetObjectPath(path, true, 0.0f, false);
  return UPDATE_DONE;
}

void EActionStartFlightWithCar::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback == nullptr) return;
  callback->Parameters[0].iValue = mVehicleId;
  callback->Parameters[1].iValue = mPathId;
  callback->Parameters[2].iValue = mIncidentId;
}

bool EActionStartFlightWithCar::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mVehicleId));
  archive.Write(static_cast<int>(mPathId));
  return archive.Write(static_cast<int>(mIncidentId)) != 0;
}

bool EActionStartFlightWithCar::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t vehicle = -1, path = -1, incident = -1;
  if (!in.Int(vehicle, "the car") || !in.Int(path, "the path")) return false;
  // A stream of version 278 has no incident and keeps -1; from 279 on the id is read.
  if (archive.GetVersion() > kIncidentVersion && !in.Int(incident, "the incident")) return false;
  // The ids are taken over together, after the last read succeeded.
  mVehicleId = vehicle;
  mPathId = path;
  mIncidentId = incident;
  return true;
}
