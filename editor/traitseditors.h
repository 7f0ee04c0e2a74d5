#pragma once
// TraitsEditors: the owner of the traits editors of placed objects ("Traits Editor"): one for
// persons, one for vehicles and one for plain objects, houses and open houses. Open picks the
// editor by the object's actor type; they write into the object on Ok only and record nothing in
// the undo history.
#include <memory>
#include <vector>

#include "baselib/strings/blstring.h"

class EGenericObject;
class TraitsEditor_Object;
class TraitsEditor_Person;
class TraitsEditor_Vehicle;
class XColumnList;

class TraitsEditors {
 public:
  TraitsEditors();
  ~TraitsEditors();
  TraitsEditors(const TraitsEditors&) = delete;
  TraitsEditors& operator=(const TraitsEditors&) = delete;

  // The equipment rows: row r (1 to 8) stands for the flag 1 << (kEquipmentBitBase + r).
  static constexpr int kEquipmentBitBase = 15;
  static constexpr int kEquipmentRows = 8;
  static constexpr const char* kEquipmentNames[kEquipmentRows] = {
      "Fire Extinguisher", "Jaws of Life", "Chainsaw", "Firehose", "Jumppad", "Roadblock", "Flash grenade", "Fireaxe"};

  // False (with a line) for a kind whose editor is not there.
  bool Open(EGenericObject* object);

  TraitsEditor_Person* GetPersonEditor() const { return mPerson.get(); }
  TraitsEditor_Object* GetObjectEditor() const { return mObject.get(); }
  TraitsEditor_Vehicle* GetVehicleEditor() const { return mVehicle.get(); }
  // The two columns and eight rows of an "Equipment" list; the rows' ids into rowIds.
  static void SetUpEquipment(XColumnList* list, int rowIds[kEquipmentRows]);
  // The names of the scene's injured, dying and dead persons that have a name of their own, in
  // the scene's order of persons.
  static std::vector<BLString> InjuredPersonNames();

 private:
  std::unique_ptr<TraitsEditor_Person> mPerson;
  std::unique_ptr<TraitsEditor_Vehicle> mVehicle;
  std::unique_ptr<TraitsEditor_Object> mObject;
};
