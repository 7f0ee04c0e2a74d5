#include "units/eperson.h"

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
