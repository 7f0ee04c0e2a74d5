#pragma once
// TraitsEditor_Vehicle: the traits of a placed vehicle: the common switches, its flags and
// equipment, energy and smoke duration steppers, resistance against shots, wreck and parking,
// its two paths and the injured person trapped in it. Ok writes the controls into the vehicle;
// Cancel writes nothing.
#include "editor/traitseditors.h"
#include "tools/xlistener.h"

class EVehicle;
class XCheckBox;
class XColumnList;
class XControl;
class XDialog;
class XDropList;

class TraitsEditor_Vehicle : public XListener {
 public:
  static constexpr const char* kDialogFile = "base:UI/Dialogs/TraitsEditor_Vehicle.xml";

  TraitsEditor_Vehicle();
  ~TraitsEditor_Vehicle() override;
  TraitsEditor_Vehicle(const TraitsEditor_Vehicle&) = delete;
  TraitsEditor_Vehicle& operator=(const TraitsEditor_Vehicle&) = delete;

  void Open(EVehicle* vehicle);
  void Close();
  bool OnEvent(const XEvent& event) override;

  bool IsShown() const;
  EVehicle* GetVehicle() const { return mVehicle; }
  XControl* GetControl(const char* name) const;
  XCheckBox* GetEquipmentBox(int row) const;

 private:
  void Write();
  // The field's number plus the step, kept within the limits, written in the format.
  void Step(const char* field, float step, float low, float high, const char* format);

  EVehicle* mVehicle = nullptr;
  XDialog* mDialog = nullptr;
  XColumnList* mEquipment = nullptr;
  int mRowIds[TraitsEditors::kEquipmentRows] = {};
};
