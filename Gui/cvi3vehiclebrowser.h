#pragma once
// CVi3VehicleBrowser: the narrow in-game window of one department that slides in from the left
// edge with the department's vehicle list; a click on a row opens the vehicle information window
// for that unit. It closes itself when the pointer has stayed away for 15 seconds (not while the
// information window is up), when its list is empty, or by its close button.
#include "Gui/uitransitiondialog.h"
#include "baselib/strings/blwstring.h"

class EGenericObject;
class UIGeneralButton;
class UIVi3VehicleList;
struct VehicleListEntry;

class CVi3VehicleBrowser : public UITransitionDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/VehicleBrowser/VehicleBrowser.xml";
  static constexpr float kAutoHideSeconds = 15.0f;

  explicit CVi3VehicleBrowser(const BLWString& department);
  bool LoadLayout() override;
  void Clear() override;
  void Update() override;
  bool OnEvent(const UIEvent& event) override;
  void ShowAnimated() override;
  void HideAnimated() override;

  // Refills for a new department (any case counts as the same).
  void SetDepartment(const BLWString& department);
  const BLWString& GetDepartment() const { return mDepartment; }
  void Refill(bool highlightNew);
  void RefillAll();
  void RefreshStock();

  // Operations on an entry by its index.
  void EntryOrdered(int index);
  void EntryReturned(int index);
  void EntryBuy(int index);
  void EntrySell(int index);
  void EntryBought(int index);
  void EntrySold(int index);

  VehicleListEntry* FindEntryByPrototype(const BLWString& prototype) const;
  int CountOwned() const;
  void SetUnitAvailable(const BLWString& unitName, bool available);
  void SetUnitBlink(const BLWString& unitName, bool on);
  // Rounded up to whole seconds.
  void SetUnitRemainingTime(const BLWString& unitName, float seconds);
  bool IsSelected(const BLWString& unitName) const;
  bool IsRowSelected(int index) const;
  bool HasEntries() const;
  bool AnyBlinking() const;
  // A vehicle that left the world without being destroyed is back in stock (counting free play).
  void OnUnitLost(EGenericObject* object);
  // The information window for the list's selected entry.
  void ShowVehicleInfo();
  // Voice control: the unit's entry selected and its information window shown; false when the
  // list has no entry of that unit.
  bool SelectUnit(const BLWString& unitName);

  void SetAutoHide(bool on) { mAutoHide = on; }
  bool GetAutoHide() const { return mAutoHide; }
  float GetCountdown() const { return mCountdown; }
  void SetCountdown(float seconds) { mCountdown = seconds; }
  UIVi3VehicleList* GetList() const { return mList; }

 private:
  VehicleListEntry* Entry(int index) const;

  UIGeneralButton* mClose = nullptr;
  UIVi3VehicleList* mList = nullptr;
  BLWString mDepartment;
  bool mAutoHide = true;
  float mCountdown = 0.0f;
};
