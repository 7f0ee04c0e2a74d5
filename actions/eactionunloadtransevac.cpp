#include "actions/eactionunloadtransevac.h"

#include "actions/eactioncreator.h"
#include "units/evehicle.h"

unsigned char EActionUnloadTransEvac::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionUnloadTransEvac::Init(EGenericObject* owner) {
  if (owner == nullptr || owner->mType != ACTOR_VEHICLE) return false;
  mOwner = owner;
  return true;
}

EActionUnloadTransEvac* EVehicle::PushActionUnloadTransEvac(int mode) { return PushAction<EActionUnloadTransEvac>(mode); }
