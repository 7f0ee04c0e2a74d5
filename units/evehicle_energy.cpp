// EVehicle: energy and damage, and the smoking vehicle out of service.
#include "units/evehicle.h"

void EVehicle::Damage(float amount) {
  if (!(amount > 0.0f) || mDestroyed || mSmoking) return;
  mEnergy = mEnergy - amount > 0.0f ? mEnergy - amount : 0.0f;
  if (mEnergy < 0.11f * mMaxEnergy) SetSmoking(true);
}

void EVehicle::SetSmoking(bool smoking) {
  if (smoking == mSmoking) return;
  mSmoking = smoking;
  mBurning = smoking;
  if (!smoking) return;
  SetCommandable(false);
  ClearActions();
  OrderOccupantsOut();
}
