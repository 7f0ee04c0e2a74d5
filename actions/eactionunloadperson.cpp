#include "actions/eactionunloadperson.h"

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "world/egenericobject.h"
#include "world/escene.h"

unsigned char EActionUnloadPerson::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionUnloadPerson::Init(EGenericObject* owner) {
  if (owner == nullptr || owner->mCarriedPersonID == -1) return false;
  mOwner = owner;
  return true;
}

int EActionUnloadPerson::Update() {
  if (mOwner == nullptr) return kFinished;
  EPerson* carried = gScene != nullptr ? gScene->GetPerson(mOwner->mCarriedPersonID) : nullptr;
  if (carried == nullptr) return 2;
  carried->SetCarriedBy(nullptr, false);
  mOwner->ReleaseCarriedObject(carried);
  carried->SetPosition(mOwner->mPosition + mOwner->mRotation.GetColumn(0) * 60.0f);
  carried->UpdateInjuredAnimation();
  if (mOwner->mType == ACTOR_PERSON) static_cast<EPerson*>(mOwner)->UpdateIdleAnimation();
  return kFinished;
}

EActionUnloadPerson* EGenericObject::PushActionUnloadPerson(int mode) { return PushAction<EActionUnloadPerson>(mode); }
