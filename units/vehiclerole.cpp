#include "units/vehiclerole.h"

#include "units/evehicle.h"

VehicleRole::~VehicleRole() { mAuxObjects.Clear(); }

bool VehicleRole::SerializeTo(Archive&) { return true; }

bool VehicleRole::SerializeFrom(Archive&) { return true; }

bool VehicleRole::WriteToMap(BLFile*) { return true; }

bool VehicleRole::ReadFromMap(BLFile*) { return true; }

void VehicleRole::Clear() {
  Cleanup();
  mAuxObjects.Clear();
}

float VehicleRole::GetMaxSpeed() { return mOwner->mSpeed; }

int VehicleRole::WriteNetUpdate(MemoryArchive*, int) { return 0; }

bool VehicleRole::ReadNetUpdate(MemoryArchive*) { return true; }

VehicleRole* VehicleRole::TwinRole() const {
  auto* twin = static_cast<EVehicle*>(mOwner->mStateTwin);
  if (twin == nullptr || twin->mType != ACTOR_VEHICLE || twin->mRole == nullptr) return nullptr;
  return twin->mRole->mType == mType ? twin->mRole : nullptr;
}
