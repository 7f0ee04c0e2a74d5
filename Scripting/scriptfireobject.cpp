// FireObject's members: lighting, stopping and tuning a fire and its effects.
#include <cmath>

#include "Scripting/scripthandles.h"
#include "baselib/strings/blstring.h"
#include "world/efireobject.h"
#include "world/material.h"

namespace ScriptApi {

void FireObject::Burn() {
  if (IsValid()) mFireObject->Burn();
}

// A NaN or infinite value is ignored and the old temperature stays, which keeps such values out of
// the fire's state.
void FireObject::SetTemperature(float degree_) {
  if (IsValid() && std::isfinite(degree_)) mFireObject->mTemperature = degree_;
}

// Zero also stands for an invalid handle or a fire without a material.
float FireObject::GetMaxMaterialTemperature() const {
  if (!IsValid() || mFireObject->GetMaterial() == nullptr) return 0.0f;
  return mFireObject->GetMaterial()->mMaxTemperature;
}

void FireObject::SetMaterial(const char* material_) {
  if (IsValid()) mFireObject->SetMaterial(BLString(material_ != nullptr ? material_ : ""));
}

// An invalid handle gives 1, not 0, so the result alone does not show that the fire exists.
float FireObject::GetEnergy() const { return IsValid() ? mFireObject->mEnergy : 1.0f; }

void FireObject::SetEnergy(float energy_) {
  if (IsValid() && std::isfinite(energy_)) mFireObject->mEnergy = energy_;
}

void FireObject::Large() {
  if (IsValid()) mFireObject->StartLarge();
}

void FireObject::Small() {
  if (IsValid()) mFireObject->StartSmall();
}

void FireObject::StopLarge() {
  if (IsValid()) mFireObject->StopLarge();
}

void FireObject::StopSmall() {
  if (IsValid()) mFireObject->StopEffects();
}

void FireObject::Stop() {
  if (!IsValid()) return;
  // The effects and the large fire are stopped by separate calls, and the negative energy then
  // works on the fire's heat itself.
  mFireObject->StopEffects();
  mFireObject->StopLarge();
  // A strong cooling that the next run of the fire simulation takes up.
  mFireObject->AddEnergy(-1000000.0f, 1000.0f, nullptr);
}

bool FireObject::IsBurning() { return IsValid() && mFireObject->mBurning; }

bool FireObject::IsBurned() { return IsValid() && mFireObject->IsBurnedOut(); }

// Switching on goes through Activate, while switching off only clears the flag and leaves effects
// and energy untouched.
void FireObject::SetActive(bool active_) {
  if (!IsValid()) return;
  if (active_)
    mFireObject->Activate();
  else
    mFireObject->mActive = false;
}

void FireObject::Restart() {
  if (IsValid()) mFireObject->Restart();
}

}  // namespace ScriptApi
