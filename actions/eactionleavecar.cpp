#include "actions/eactionleavecar.h"

#include "actions/eactioncreator.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"

namespace {

constexpr int kPersonDoor = 2;  // DAT_PERSON
constexpr float kDoorTime = 0.5f;

EVehicle* VehicleOf(int32_t id) {
  EActor* actor = gScene != nullptr ? gScene->GetActor(id) : nullptr;
  return actor != nullptr && actor->mType == ACTOR_VEHICLE ? static_cast<EVehicle*>(actor) : nullptr;
}

}  // namespace

unsigned char EActionLeaveCar::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionLeaveCar::Init(EGenericObject* owner, EGenericObject* vehicle) {
  if (owner == nullptr || vehicle == nullptr || owner->mType != ACTOR_PERSON) return false;
  mOwner = owner;
  mVehicleId = vehicle->mID;
  return true;
}

int EActionLeaveCar::Update() {
  EVehicle* vehicle = VehicleOf(mVehicleId);
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON || vehicle == nullptr || vehicle->mDestroyed) return kFinished;
  auto* person = static_cast<EPerson*>(mOwner);
  switch (mPhase) {
    case 0:
      if (vehicle->mMoving) return kFinished;
      vehicle->PlayAnimOpenDoor(kPersonDoor, kDoorTime, person);
      mPhase = 1;
      return kRunning;
    case 1: {
      VisVector_cl place = vehicle->GetTargetPoint(person, TARGET_PASSENGERDOOR, nullptr);
      ERouteFinder* router = ERouteFinder::GetInstance();
      if (router != nullptr && !router->FindAvailablePosition(person, place, kPlaceRadius, 0)) {
        LogPrintf("?no free position found to leave car");
        vehicle->PlayAnimCloseDoor(kPersonDoor, kDoorTime, person);
        return kFinished;
      }
      const bool seated = vehicle->GetPassengerIndex(person) >= 0;
      if (seated ? !vehicle->RemovePassenger(person) : !vehicle->RemoveTransport(person)) return kFinished;
      person->SetPosition(place);
      mPhase = 2;
      return kRunning;
    }
    default:
      vehicle->PlayAnimCloseDoor(kPersonDoor, kDoorTime, person);
      return kFinished;
  }
}

bool EActionLeaveCar::SerializeTo(Archive& archive) { return archive.Write(static_cast<int>(mVehicleId)) != 0; }

bool EActionLeaveCar::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "EActionLeaveCar");
  return true && in.Int(mVehicleId, "the object");
}

EActionLeaveCar* EGenericObject::PushActionLeaveCar(int mode, EGenericObject* vehicle) {
  return PushAction<EActionLeaveCar>(mode, vehicle);
}
