#include "actions/eactionentercar.h"

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"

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

bool EActionEnterCar::SerializeTo(Archive& archive) { return archive.Write(static_cast<int>(mVehicleId)) != 0; }

bool EActionEnterCar::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "EActionEnterCar");
  return true && in.Int(mVehicleId, "the object");
}

EActionEnterCar* EGenericObject::PushActionEnterCar(int mode, EGenericObject* vehicle) {
  return PushAction<EActionEnterCar>(mode, vehicle);
}
