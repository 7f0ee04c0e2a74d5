#pragma once
// TraitsEditor_Person: the traits of a placed person: the common switches and paths, health,
// injury and life, contamination, resistances, equipment, the role with its behaviour and the
// gangsters' fighting values, the fleeing flag and the message pool. Ok writes the controls into
// the person; Cancel and role changes in the list touch only the dialog.
#include <cstdint>

#include "tools/xlistener.h"

class EPerson;
class XCheckBox;
class XColumnList;
class XControl;
class XDialog;
class XDropList;
class XRadioButton;
class XRadioGroup;

class TraitsEditor_Person : public XListener {
 public:
  static constexpr const char* kDialogFile = "base:UI/Dialogs/TraitsEditor_Person.xml";
  static constexpr int kEquipmentEntries = 22;
  // The list position of the equipment 1 << (b - 1), at index b; index 0 is "None".
  static constexpr int kEquipmentPositions[kEquipmentEntries] = {0, 7, 11, 2,  12, 16, 9, 15, 17, 6,  5,
                                                                 4, 8, 18, 19, 14, 10, 1, 13, 3,  20, 21};

  TraitsEditor_Person();
  ~TraitsEditor_Person() override;
  TraitsEditor_Person(const TraitsEditor_Person&) = delete;
  TraitsEditor_Person& operator=(const TraitsEditor_Person&) = delete;

  void Open(EPerson* person);
  void Close();
  bool OnEvent(const XEvent& event) override;
  // Shows the controls of the role and selects its defaults.
  void ApplyRole(int role);

  bool IsShown() const;
  EPerson* GetPerson() const { return mPerson; }
  XControl* GetControl(const char* name) const;
  // The group's button standing for the value, null for none.
  XRadioButton* GetRadioButton(const char* group, int value) const;
  // The value cell of a "Resistance" row (1 to 7).
  XControl* GetResistanceCell(int row) const;

 private:
  struct Group {
    XRadioGroup* group = nullptr;
    XRadioButton* buttons[14] = {};
  };
  Group* FindGroup(const char* name);
  const Group* FindGroup(const char* name) const;
  void SelectValue(Group& group, int value);
  // The value of the group's selected button, -1 for none.
  static int SelectedValue(const Group& group);
  void Step(const char* field, float step, float low, float high, const char* format, bool integer);
  void EnableInjured(bool on);
  void Write();

  EPerson* mPerson = nullptr;
  XDialog* mDialog = nullptr;
  XColumnList* mResistance = nullptr;
  int mResistanceRows[7] = {};
  Group mGangster, mSquad, mCivilian, mAnimal, mPool;
  // The civilian behaviour without a button that Open found, or -1: kept unless another is picked.
  int mKeptCivilian = -1;
};
