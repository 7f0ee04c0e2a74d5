/*
 * Takes the carried and the led person off a unit and has both delete themselves. Update handles
 * the two independently, so either, both or neither may be present, and it finishes in the same
 * step. The hand-over info is refreshed last, once the unit's links are cleared.
 */
#include "actions/eactionputinbase.h"

#include "actions/eactioncreator.h"
#include "actions/eactiondeleteowner.h"
#include "actions/handovers.h"
#include "actions/stretcherteamname.h"
#include "units/eperson.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/prototype.h"

unsigned char EActionPutInBase::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionPutInBase::SetOwner(EGenericObject* owner) {
  // The base class must accept the owner first; only then is its type looked at.
  return EAction::SetOwner(owner) && owner != nullptr && owner->mType == ACTOR_PERSON;
}

int EActionPutInBase::Update() {
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON || gScene == nullptr) return kFinished;
  auto* unit = static_cast<EPerson*>(mOwner);
  // An id of -1 means nobody is carried; an id that finds no person is treated the same way.
  if (EPerson* carried = unit->mCarriedPersonID != -1 ? gScene->GetPerson(unit->mCarriedPersonID) : nullptr) {
    carried->PushActionDeleteOwner(ACTION_NEWLIST);
    unit->ReleaseCarriedObject(carried);
    unit->UpdateIdleAnimation();
    // Only a unit that has this animation changes its prototype, to the name
    // StretcherTeamPrototypeName derives from its current file name.
    if (unit->HasAnimation(BLString("paramedicget")) && unit->mPrototype != nullptr)
      unit->ChangePrototype(StretcherTeamPrototypeName(unit->mPrototype->mFileName, false));
    carried->SetCarriedBy(nullptr, false);
  }
  if (EPerson* led = unit->mLinkedPersonID != -1 ? gScene->GetPerson(unit->mLinkedPersonID) : nullptr) {
    led->PushActionDeleteOwner(ACTION_NEWLIST);
    unit->SetLinkedPersonID(-1);
    unit->UpdateIdleAnimation();
    led->SetArrested(false, nullptr);
  }
  RefreshHandOverInfo(*unit);
  return kFinished;
}

EActionPutInBase* EGenericObject::PushActionPutInBase(int mode) { return PushAction<EActionPutInBase>(mode); }
