#pragma once
// TraitsEditor_Object: the traits of a placed object that is neither a person nor a vehicle:
// its usability flags, the equipment units can take from it, whether it is shown, and the
// injured person it blocks. Houses and open houses get only the common flags and their locked
// and accessible switches. Ok writes the controls into the object; Cancel writes nothing.
#include "tools/xlistener.h"

class EGenericObject;
class XCheckBox;
class XColumnList;
class XControl;
class XDialog;
class XDropList;

class TraitsEditor_Object : public XListener {
 public:
  static constexpr const char* kDialogFile = "base:UI/Dialogs/TraitsEditor_Object.xml";
  static constexpr int kEquipmentBitBase = 15;
  static constexpr int kEquipmentRows = 8;  // as TraitsEditors

  TraitsEditor_Object();
  ~TraitsEditor_Object() override;
  TraitsEditor_Object(const TraitsEditor_Object&) = delete;
  TraitsEditor_Object& operator=(const TraitsEditor_Object&) = delete;

  void Open(EGenericObject* object);
  void Close();
  bool OnEvent(const XEvent& event) override;

  bool IsShown() const;
  EGenericObject* GetObject() const { return mObject; }
  XControl* GetControl(const char* name) const;
  XColumnList* GetEquipment() const { return mEquipment; }
  // The check box of an equipment row (1 to 8).
  XCheckBox* GetEquipmentBox(int row) const;

 private:
  void Write();

  EGenericObject* mObject = nullptr;
  XDialog* mDialog = nullptr;
  XColumnList* mEquipment = nullptr;
  XDropList* mBlockedTarget = nullptr;
  XCheckBox* mIsBlocking = nullptr;
  int mRowIds[kEquipmentRows] = {};
};
