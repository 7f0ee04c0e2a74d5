#include "actions/eactionentercar.h"

#include <cmath>

#include "actions/eactioncreator.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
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

unsigned char EActionEnterCar::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionEnterCar::Init(EGenericObject* owner, EGenericObject* vehicle) {
  if (owner == nullptr || vehicle == nullptr || owner->mType != ACTOR_PERSON) return false;
  mOwner = owner;
  mVehicleId = vehicle->mID;
  return true;
}

int EActionEnterCar::Update() {
  EVehicle* vehicle = VehicleOf(mVehicleId);
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON || vehicle == nullptr || vehicle->mDestroyed) return kFinished;
  auto* person = static_cast<EPerson*>(mOwner);
  switch (mPhase) {
    case 0: {
      VisVector_cl d = vehicle->mPosition - person->mPosition;
      d.z = 0.0f;
      const float gap = d.GetLength() - vehicle->mRadiusXY - person->mRadiusXY;
      if (gap > kMaxGap) {
        LogPrintf("Too far: %.1f (max %.1f)", static_cast<double>(gap), static_cast<double>(kMaxGap));
        return kFinished;
      }
      if (vehicle->GetFreePassengers() <= 0) return kFinished;
      vehicle->PlayAnimOpenDoor(kPersonDoor, kDoorTime, person);
      mPhase = 1;
      return kRunning;
    }
    case 1:
      if (!vehicle->AddPassenger(person)) return kFinished;
      mPhase = 2;
      return kRunning;
    default:
      vehicle->PlayAnimCloseDoor(kPersonDoor, kDoorTime, person);
      return kFinished;
  }
}

bool EActionEnterCar::SerializeTo(Archive& archive) { return archive.Write(static_cast<int>(mVehicleId)) != 0; }

bool EActionEnterCar::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "EActionEnterCar");
  return true && in.Int(mVehicleId, "the object");
}

EActionEnterCar* EGenericObject::PushActionEnterCar(int mode, EGenericObject* vehicle) {
  return PushAction<EActionEnterCar>(mode, vehicle);
}
