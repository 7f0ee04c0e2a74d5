#include "actions/eactionleavecar.h"

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"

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

bool EActionLeaveCar::SerializeTo(Archive& archive) { return archive.Write(static_cast<int>(mVehicleId)) != 0; }

bool EActionLeaveCar::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "EActionLeaveCar");
  return true && in.Int(mVehicleId, "the object");
}

EActionLeaveCar* EGenericObject::PushActionLeaveCar(int mode, EGenericObject* vehicle) {
  return PushAction<EActionLeaveCar>(mode, vehicle);
}
