#include "editor/traitseditors.h"

#include "baselib/console/console.h"
#include "editor/traitseditorobject.h"
#include "units/eperson.h"
#include "world/eactor.h"
#include "world/egenericobject.h"
#include "world/escene.h"

TraitsEditors::TraitsEditors() : mObject(std::make_unique<TraitsEditor_Object>()) {}

TraitsEditors::~TraitsEditors() = default;

bool TraitsEditors::Open(EGenericObject* object) {
  if (object == nullptr) return false;
  if (object->mType == ACTOR_PERSON || object->mType == ACTOR_VEHICLE) {
    LogPrintf("!Traits editor: the traits of persons and vehicles cannot be edited here yet");
    return false;
  }
  mObject->Open(object);
  return true;
}

std::vector<BLString> TraitsEditors::InjuredPersonNames() {
  std::vector<BLString> names;
  if (gScene == nullptr) return names;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
    const EPerson* person = n->value;
    if (person == nullptr || person->mState < EPerson::PERSONSTATE_INJURED) continue;
    const BLWString& name = person->GetWideName();
    if (name.Length() == 0 || name == BLWString(u"Unnamed")) continue;
    names.push_back(name.ToNarrow());
  }
  return names;
}
