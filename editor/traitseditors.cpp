/*
 * Sends an object to the trait editor for its actor type. The editors are created together with
 * this class and destroyed with it, so each dialog is reused between calls. It also sets up
 * equipment lists and collects the names of injured persons in the scene.
 */
#include "editor/traitseditors.h"

#include "baselib/console/console.h"
#include "editor/traitseditorobject.h"
#include "editor/traitseditorperson.h"
#include "editor/traitseditorvehicle.h"
#include "tools/xcolumnlayout.h"
#include "tools/xcolumnlist.h"
#include "tools/xcolumnlistrow.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/eactor.h"
#include "world/egenericobject.h"
#include "world/escene.h"

TraitsEditors::TraitsEditors()
    : mPerson(std::make_unique<TraitsEditor_Person>()),
      mVehicle(std::make_unique<TraitsEditor_Vehicle>()),
      mObject(std::make_unique<TraitsEditor_Object>()) {}

// The caller keeps the row ids; they are the keys for finding the rows again.
void TraitsEditors::SetUpEquipment(XColumnList* list, int rowIds[kEquipmentRows]) {
  if (list == nullptr) return;
  list->SetColumn(0, 0.0f, XColumnLayout::kCheckBox, "x");
  list->SetColumn(1, 0.12f, XColumnLayout::kLabel, "Equipment");
  for (int r = 0; r < kEquipmentRows; ++r) {
    rowIds[r] = list->AddRow();
    if (XColumnListRow* row = list->FindRow(rowIds[r]))
      if (XControl* label = row->GetCell(1)) label->SetCaption(kEquipmentNames[r]);
  }
}

TraitsEditors::~TraitsEditors() = default;

bool TraitsEditors::Open(EGenericObject* object) {
  if (object == nullptr) return false;
  // The type tag is what justifies the static_cast; anything neither vehicle nor person goes to
  // the object editor.
  if (object->mType == ACTOR_VEHICLE) {
    mVehicle->Open(static_cast<EVehicle*>(object));
    return true;
  }
  if (object->mType == ACTOR_PERSON) {
    mPerson->Open(static_cast<EPerson*>(object));
    return true;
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
    // Persons without a distinct name are left out. Two injured persons sharing a name yield two
    // equal entries.
    if (name.Length() == 0 || name == BLWString(u"Unnamed")) continue;
    names.push_back(name.ToNarrow());
  }
  return names;
}
