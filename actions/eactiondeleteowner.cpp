#include "actions/eactiondeleteowner.h"

#include "actions/eactioncreator.h"
#include "units/evehicle.h"

unsigned char EActionDeleteOwner::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionDeleteOwner::Init(EGenericObject* owner) {
  if (owner == nullptr) return false;
  mOwner = owner;
  return true;
}

EActionDeleteOwner* EVehicle::PushActionDeleteOwner(int mode) { return PushAction<EActionDeleteOwner>(mode); }
