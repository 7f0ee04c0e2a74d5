#pragma once
// ProtoTraitsEditor: the modal dialog "Traits Editor" over a prototype's game traits: the use
// and equipment flags, and by type the voice, gender, role, squad type, resistances, animal role
// and material of a person, or the sound, gender, vehicle type, equipment, wreck, material,
// driver, shot resistance, passenger and transport counts and smoke duration of a vehicle; for
// every type the explosion emitter and the dirt spot. Only Ok writes into the prototype; the
// file is saved by the object editor.
#include <cstdint>
#include <map>

#include "baselib/strings/blstring.h"
#include "tools/xlistener.h"

class Prototype;
class XCheckBox;
class XColumnList;
class XControl;
class XDialog;
class XDropList;
class XEditBox;
class XRadioButton;
class XRadioGroup;

class ProtoTraitsEditor : public XListener {
 public:
  static constexpr const char* kDialogFile = "base:UI/Dialogs/proto_traits.xml";
  static constexpr int kUseRows = 14;
  static constexpr int kResistanceRows = 7;
  static constexpr int kDriverCar = 27;
  // The flag bit of usability row r (1 to 14) and whether a kind can edit it.
  static int UseBit(int row);
  // 0 objects, 1 persons, 2 houses and open houses, 3 vehicles.
  static int KindOf(int category);
  static bool UseRowEditable(int kind, int row);
  // The vehicle type's number, or -1 for a name not in the table.
  static int VehicleTypeNumber(const char* name);

  ProtoTraitsEditor();
  ~ProtoTraitsEditor() override;
  ProtoTraitsEditor(const ProtoTraitsEditor&) = delete;
  ProtoTraitsEditor& operator=(const ProtoTraitsEditor&) = delete;

  void Open(Prototype* prototype);
  bool OnEvent(const XEvent& event) override;
  // The values into the prototype (what Ok does before it closes).
  void Commit();

  bool IsShown() const;
  Prototype* GetPrototype() const { return mPrototype; }
  XControl* GetControl(const char* name) const;
  XCheckBox* GetUseBox(int row) const;
  XCheckBox* GetEquipmentBox(int row) const;
  XEditBox* GetResistanceBox(int row) const;
  int GetPassengers() const { return mPassengers; }
  int GetTransports() const { return mTransports; }
  float GetSmokeDuration() const { return mSmoke; }

 private:
  XCheckBox* RowBox(const XColumnList* list, int rowId) const;
  void ResetControls();
  void FillDrivers();
  void SelectSquadType(int squadType);
  void ShowCounts();
  void Close();

  XDialog* mDialog = nullptr;
  Prototype* mPrototype = nullptr;
  std::map<BLString, int> mVehicleTypes;  // by name, in the list's order
  XColumnList* mUseFlags = nullptr;
  XColumnList* mEquipment = nullptr;
  XColumnList* mResistance = nullptr;
  int mUseRowIds[kUseRows] = {};
  int mEquipmentRowIds[8] = {};
  int mResistanceRowIds[kResistanceRows] = {};
  XDropList* mVoice = nullptr;
  XDropList* mGender = nullptr;
  XDropList* mEmitter = nullptr;
  XEditBox* mProtoFile = nullptr;
  XDropList* mVehicleType = nullptr;
  XCheckBox* mDirtSpot = nullptr;
  XDropList* mDirtSpotTexture = nullptr;
  XDropList* mCarMaterial = nullptr;
  XDropList* mPersonMaterial = nullptr;
  XDropList* mDriver = nullptr;
  XDropList* mPersonRole = nullptr;
  XRadioGroup* mSquadType = nullptr;
  XRadioButton* mSquadButtons[4] = {};
  XEditBox* mResistanceShot = nullptr;
  XDropList* mAnimalRole = nullptr;
  int mPassengers = 0;
  int mTransports = 0;
  float mSmoke = 1.0f;
};
