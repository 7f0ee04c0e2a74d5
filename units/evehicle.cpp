#include "units/evehicle.h"

#include "world/escene.h"
#include "world/estoppingpoint.h"
#include "world/prototypevehicle.h"

EVehicle::EVehicle() : EGenericObject(ACTOR_VEHICLE), mWreck(u"") {}

EVehicle::EVehicle(Prototype* prototype) : EGenericObject(ACTOR_VEHICLE, prototype), mWreck(u"") {
  if (prototype == nullptr || prototype->mCategory != Prototype::kVehicles) return;
  const PrototypeVehicle* vehicle = static_cast<const PrototypeVehicle*>(prototype);
  SetVehicleRole(vehicle->mTaskType);
  mSound = vehicle->mSound;
  mGender = vehicle->mGender;
  mWreck = vehicle->mWreck;
  mResistanceShot = vehicle->mResistanceShot;
  mSmokeLevelDuration = vehicle->mSmokeLevelDuration;
}

EVehicle::~EVehicle() = default;

void EVehicle::SetVehicleRole(int vehicleType) {
  mVehicleType = vehicleType;
  mHasRole = true;
}

bool EVehicle::IsCivil() const { return mHasRole && (mVehicleType == 0 || (mVehicleType >= 25 && mVehicleType <= 29)); }

EStoppingPoint* EVehicle::GetCurrentStoppingPoint() const {
  return gScene != nullptr && mStoppingPointId != -1 ? gScene->GetStoppingPoint(mStoppingPointId) : nullptr;
}

void EVehicle::SetCurrentStoppingPoint(EStoppingPoint* stop) { mStoppingPointId = stop != nullptr ? stop->mID : -1; }
