#include "units/evehicle.h"

#include "units/eperson.h"
#include "units/persontext.h"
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

void EVehicle::Damage(float amount) {
  if (!(amount > 0.0f) || mDestroyed || mSmoking) return;
  mEnergy = mEnergy - amount > 0.0f ? mEnergy - amount : 0.0f;
  if (mEnergy < 0.11f * mMaxEnergy) SetSmoking();
}

void EVehicle::SetSmoking() {
  mSmoking = true;
  SetCommandable(false);
  ClearActions();
}

EPerson* EVehicle::GetEnclosedPerson() const {
  if (!HasEnclosedPerson() || gScene == nullptr) return nullptr;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
    const BLWString& name = n->value->GetWideName();
    if (name.Length() != mEnclosedPersonName.Length()) continue;
    bool same = true;
    for (int i = 0; same && i < name.Length(); ++i)
      same = persontext::Fold(name.Text()[i]) == persontext::Fold(mEnclosedPersonName.Text()[i]);
    if (same) return n->value;
  }
  return nullptr;
}

bool EVehicle::HasEnclosedPerson() const {
  return mEnclosedPersonName.Length() > 0 && (mFlags & OF_PERSON_ENCLOSED) != 0;
}

bool EVehicle::HasDoctorOnBoard() const {
  if (gScene == nullptr) return false;
  for (int32_t id : mPassengers) {
    const EPerson* person = id != 0 ? gScene->GetPerson(id) : nullptr;
    if (person != nullptr && person->GetRole() == ROLE_SQUAD && person->IsDoctor()) return true;
  }
  return false;
}

EStoppingPoint* EVehicle::GetCurrentStoppingPoint() const {
  return gScene != nullptr && mStoppingPointId != -1 ? gScene->GetStoppingPoint(mStoppingPointId) : nullptr;
}

void EVehicle::SetCurrentStoppingPoint(EStoppingPoint* stop) { mStoppingPointId = stop != nullptr ? stop->mID : -1; }
