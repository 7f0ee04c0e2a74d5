#pragma once
// UIVi3SquadList: the list of the TransEvac menu: the vehicle and personnel units of one
// department that may join the squad for a mission, each row with the unit's button, its price
// and, for vehicles, the seats. A unit whose variant is hidden, or that the transport-aid file
// leaves out, stays in the list with a disabled button.
// UIVi3SquadListElement: one row with "btnSelect", "textPrice" and "imgSlots".
#include <memory>
#include <vector>

#include "baselib/strings/blwstring.h"
#include "ui/uilist.h"
#include "ui/uilistelement.h"

class EUnit;
struct EUnitVariant;
class UIGeneralButton;
class UIStaticBitmap;
class UIStaticText;

// One offered unit; the unit is found in the catalogue by name.
struct SquadListEntry {
  BLWString unitName;
  bool unavailable = false;
  int32_t state = -1;
  bool blink = false;
  int32_t counter = 0;
  int32_t inService = 0;
  int32_t personCounter = 0;
  int32_t personInService = 0;
  bool vehicle = true;
  int32_t key = -1;
  BLWString unavailableTooltip;

  const EUnit* GetUnit() const;
  // The variant for the entry's key (vehicle or personnel by the kind); null when none.
  const EUnitVariant* GetVariant() const;
};

class UIVi3SquadList : public UIList {
 public:
  const char* GetTypeName() const override { return "UIVi3SquadList"; }
  const char* GetElementTypeName() const override { return "UIVi3SquadListElement"; }
  int GetItemCount() const override { return static_cast<int>(mEntries.size()); }
  void Update() override;
  bool OnEvent(const UIEvent& event) override;
  void Clear() override;

  // The department's vehicle units, then its personnel units, that have a variant for the key.
  void Fill(const BLWString& department, bool highlightNew, int key);
  void SetUnitAvailable(const BLWString& unitName, bool available);
  SquadListEntry* FindEntry(int index) const;
  SquadListEntry* GetSelectedEntry() const { return FindEntry(GetSelection()); }
  bool IsUnitOffered(const BLWString& unitName) const;
  bool AnyBlinking() const;
  void RedrawEntry(const SquadListEntry* entry);
  void SetUnavailableTooltip(const BLWString& id) { mUnavailableTooltip = id; }
  const BLWString& GetDepartment() const { return mDepartment; }
  int GetKey() const { return mKey; }
  // The variant of a unit for a mission key (campaign variants).
  static const EUnitVariant* VariantForKey(const EUnit& unit, int key);

 private:
  void RefreshCounts(bool now);

  std::vector<std::unique_ptr<SquadListEntry>> mEntries;
  BLWString mDepartment;
  int mKey = -1;
  BLWString mUnavailableTooltip;
  float mLastRefresh = 0.0f;
};

class UIVi3SquadListElement : public UIListElement {
 public:
  const char* GetTypeName() const override { return "UIVi3SquadListElement"; }
  bool Initialize() override;
  void Clear() override;
  void Update() override;
  void SetItem(UIList* list, int item, int row, bool selected) override;
  bool OnEvent(const UIEvent& event) override;

  UIGeneralButton* GetSelectButton() const { return mSelect; }
  UIStaticText* GetPriceText() const { return mPrice; }
  UIStaticBitmap* GetSlotsImage() const { return mSlots; }

 private:
  UIVi3SquadList* mList = nullptr;
  UIGeneralButton* mSelect = nullptr;
  UIStaticText* mPrice = nullptr;
  UIStaticBitmap* mSlots = nullptr;
};
