#pragma once
// ResetToPrototypeDialog: the dialog "Reset Traits" over the placed objects of the map. One of
// 32 traits is chosen; the selection's objects get it back from their prototypes (or a fixed
// operation: a name prefix, placement none, lights off, ...), and the map's objects whose trait
// is set, or differs from the prototype, can be selected. The dialog also lists the selection
// and takes entries out of it. Opened from "Reset Traits[Ctrl+Shift+R]" of "&Edit".
#include <vector>

#include "baselib/strings/blstring.h"
#include "editor/editortool.h"

class EActor;
class EGenericObject;
class XControl;
class XDropList;
class XListBox;
class XMenuPopup;

class ResetToPrototypeDialog : public EditorTool {
 public:
  static constexpr const char* kMenuEntry = "Reset Traits[Ctrl+Shift+R]";
  static constexpr int kTraitCount = 32;
  // The kinds an entry selects among.
  enum KindBit { kObjects = 1, kPersons = 2, kVehicles = 4, kHouses = 8 };
  struct TraitEntry {
    int kinds;
    BLString name;
    bool reset;  // restores a prototype value (else an operation)
  };

  explicit ResetToPrototypeDialog(XMenuPopup* editMenu);

  // Shown, with the selection listed.
  void Show();
  void RefreshSelectionList();
  bool OnEvent(const XEvent& event) override;

  void ResetTrait(EGenericObject* object, int trait) const;
  bool IsTraitSet(const EGenericObject& object, int trait) const;
  bool IsTraitDifferent(const EGenericObject& object, int trait) const;
  void ResetSelection();
  void SelectActivated();
  void SelectDifferent();

  const std::vector<TraitEntry>& GetTraits() const { return mTraits; }
  // The chosen entry, -1 for none.
  int GetChosen() const;
  XControl* GetControl(const char* name) const;
  XControl* GetMenuEntry() const { return mMenuEntry; }
  XDropList* GetTraitsList() const { return mTraitsList; }
  XListBox* GetSelectionList() const { return mSelectionList; }

 private:
  // Select the map's actors of the entry's kinds for which the test holds.
  void SelectWhere(bool different);
  void Toggle();
  void Choose(int index);

  XControl* mMenuEntry = nullptr;
  XDropList* mTraitsList = nullptr;
  XControl* mSelectDifferent = nullptr;
  XControl* mResetButton = nullptr;
  XControl* mSelectActivated = nullptr;
  XListBox* mSelectionList = nullptr;
  XControl* mRemoveFromSelection = nullptr;
  std::vector<TraitEntry> mTraits;
};
