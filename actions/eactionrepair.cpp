#include "actions/eactionrepair.h"

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"

unsigned char EActionRepair::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionRepair::Init(EGenericObject* owner, EGenericObject* vehicle) {
  if (owner == nullptr || vehicle == nullptr) return false;
  mOwner = owner;
  mVehicleId = vehicle->mID;
  return true;
}

bool EActionRepair::SerializeTo(Archive& archive) { return archive.Write(static_cast<int>(mVehicleId)) != 0; }

bool EActionRepair::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "EActionRepair");
  return true && in.Int(mVehicleId, "the object");
}

EActionRepair* EGenericObject::PushActionRepair(int mode, EGenericObject* vehicle) {
  return PushAction<EActionRepair>(mode, vehicle);
}
