#include "units/eperson.h"

#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/prototypeperson.h"

EPerson::EPerson() : EGenericObject(ACTOR_PERSON) {}

EPerson::EPerson(Prototype* prototype) : EGenericObject(ACTOR_PERSON, prototype) {
  if (prototype == nullptr || prototype->mCategory != Prototype::kPersons) return;
  const PrototypePerson* person = static_cast<const PrototypePerson*>(prototype);
  mRole = person->mRole;
  mVoice = person->mVoice;
  mGender = person->mGender;
  for (int i = 0; i < 8; ++i) mResistance[i] = person->mResistance[i];
}

EPerson::~EPerson() = default;

void EPerson::SetEnteredHouse(EOpenHouse* house) {
  EOpenHouse* old = gScene != nullptr && mEnteredHouseID != -1 ? gScene->GetOpenHouse(mEnteredHouseID) : nullptr;
  if (old != nullptr) {
    old->RemoveSquadPerson(this);
    old->RemoveNonSquadPerson(this);
  }
  mEnteredHouseID = house != nullptr ? house->mID : -1;
  if (house == nullptr) return;
  if (IsSquadMember())
    house->AddSquadPerson(this);
  else
    house->AddNonSquadPerson(this);
}
