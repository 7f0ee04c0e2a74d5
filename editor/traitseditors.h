#pragma once
// TraitsEditors: the owner of the traits editors of placed objects ("Traits Editor"): one for
// plain objects, houses and open houses. Open picks the editor by the object's actor type; they
// write into the object on Ok only and record nothing in the undo history.
#include <memory>
#include <vector>

#include "baselib/strings/blstring.h"

class EGenericObject;
class TraitsEditor_Object;

class TraitsEditors {
 public:
  TraitsEditors();
  ~TraitsEditors();
  TraitsEditors(const TraitsEditors&) = delete;
  TraitsEditors& operator=(const TraitsEditors&) = delete;

  // False (with a line) for a kind whose editor is not there.
  bool Open(EGenericObject* object);

  TraitsEditor_Object* GetObjectEditor() const { return mObject.get(); }
  // The names of the scene's injured, dying and dead persons that have a name of their own, in
  // the scene's order of persons.
  static std::vector<BLString> InjuredPersonNames();

 private:
  std::unique_ptr<TraitsEditor_Object> mObject;
};
