#pragma once
// CVi3TransevacMenu: the full-screen window where the squad of a transport mission is put together
// within the mission's budget: up to 8 vehicles and 12 persons chosen by department from the squad
// list, with the presets and left-out units of the transport-aid file. "Send" starts the mission
// with the squad or, in a special mission, loads it into the transport vehicle in the world.
// Presets stop when the slots are full or the budget is spent.
#include <cstdint>

#include "Gui/transportaidtable.h"
#include "Gui/uitransitiondialog.h"
#include "units/transevacload.h"

class EUnit;
class UIBase;
class UIElement;
class UIGeneralButton;
class UIStaticBitmap;
class UIStaticText;
class UIToggleButton;
class UIVi3BlinkText;
class UIVi3SquadList;

// A chosen unit's figures, copied from its variant for the mission.
struct TransevacChoice {
  BLWString unitName;
  BLWString prototype;
  BLWString alternative;
  int32_t price = 0;
  int32_t space = 0;
  int32_t loadSpace = 0;
  int32_t speed = 0;
  BLWString tooltip;
  BLWString image;  // the slot's picture base ("..._on.dds" and so on follow)
};

class CVi3TransevacMenu : public UITransitionDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/TransEvacMenu/TransEvacMenu.xml";
  static constexpr int kVehicles = 8;
  static constexpr int kPersons = 12;
  // The department buttons' names by index.
  static const char16_t* const kDepartments[4];

  CVi3TransevacMenu();
  ~CVi3TransevacMenu() override;
  const char* GetTypeName() const override { return "CVi3TransevacMenu"; }
  bool LoadLayout() override;
  void Clear() override;
  bool OnEvent(const UIEvent& event) override;

  // Reads the transport-aid table again; false when nothing was read.
  static bool ReloadTransportAid(const char* file);
  static TransportAidTable& GetTable();

  // Shows the menu over the mission's loading picture; Setup follows with the same index.
  void ShowForMission(int mission);
  void Setup(int mission);
  // Closes the menu (the layout goes with it).
  void Deactivate();
  void SelectDepartment(const BLWString& department);
  bool AddVehicle(const EUnit* unit);
  bool AddPerson(const EUnit* unit);
  bool AddVehicleByName(const BLWString& unitName);
  bool AddPersonByName(const BLWString& unitName);
  void RemoveVehicle(int index);
  void RemovePerson(int index);
  bool IsUnitInMenu(const BLWString& unitName) const;
  void Send();
  // The key's presets taken into the squad within the budget (the campaign's mission or not).
  void TakePresets(int key, int64_t budget);

  const TransevacChoice* GetChosenPerson(int index) const;
  const TransevacChoice* GetChosenVehicle(int index) const;
  void ResetChosen();
  int GetVehicleCount() const { return mVehicleCount; }
  int GetPersonCount() const { return mPersonCount; }
  // What the transport vehicle takes; rebuilt from the chosen units on each call.
  const TransEvacLoad& GetLoad();

  int64_t GetBudget() const { return mBudget; }
  int64_t GetRemainingBudget() const { return mRemaining; }
  int GetMissionKey() const { return mKey; }
  const BLWString& GetCurrentDepartment() const { return mDepartment; }
  UIVi3SquadList* GetSquadList() const { return mList; }
  UIToggleButton* GetDepartmentButton(int i) const { return mGroups[i]; }
  UIGeneralButton* GetVehicleSlot(int i) const { return mVehicleSlots[i]; }
  UIGeneralButton* GetCrewSlot(int i) const { return mCrewSlots[i]; }
  UIVi3BlinkText* GetRemainingText() const { return mRemainingText; }

 private:
  void Activate();
  void ApplyPresets();
  void Refill();
  void ShowBudgets();
  void SetSlot(UIGeneralButton* button, const TransevacChoice* choice, const BLWString& defaultImage);
  bool Take(const EUnit* unit, bool vehicle, bool fromPreset);

  UIElement* mContainer = nullptr;
  UIGeneralButton* mSend = nullptr;
  UIVi3SquadList* mList = nullptr;
  UIStaticText* mCurrentText = nullptr;
  UIVi3BlinkText* mRemainingText = nullptr;
  UIElement* mInfo = nullptr;
  UIStaticBitmap* mBackground = nullptr;
  UIToggleButton* mGroups[4] = {};
  UIGeneralButton* mCrewSlots[kPersons] = {};
  UIGeneralButton* mVehicleSlots[kVehicles] = {};
  BLWString mDefaultCrewImage;
  BLWString mDefaultVehicleImage;

  TransevacChoice mPersons[kPersons];
  int mPersonCount = 0;
  TransevacChoice mVehicles[kVehicles];
  int mVehicleCount = 0;
  int64_t mBudget = 0;
  int64_t mRemaining = 0;
  int mKey = -1;
  BLWString mDepartment;
  TransEvacLoad mLoad;
};
