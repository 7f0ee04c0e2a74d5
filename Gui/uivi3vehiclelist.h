#pragma once
// UIVi3VehicleList: the list of a vehicle browser: the vehicle units of one department that can be
// ordered in the running game, one row each with its button, price, seats, the time until it can
// be ordered and, in free play, the number the player owns.
// UIVi3VehicleListElement: one row with "btnSelect", "textPrice", "imgSlots", "textRemainingTime",
// "imgCountBG" and "textCount".
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Gui/vehiclelistentry.h"
#include "ui/uilist.h"
#include "ui/uilistelement.h"

class EUnit;
class EUnitCatalog;
class UIGeneralButton;
class UIStaticBitmap;
class UIStaticText;

struct SharedInServiceCounts;

class UIVi3VehicleList : public UIList {
 public:
  static constexpr const char* kSlotsImage = "mod:UI/Game/VehicleBrowser/slots_%02d.dds";

  const char* GetTypeName() const override { return "UIVi3VehicleList"; }
  const char* GetElementTypeName() const override { return "UIVi3VehicleListElement"; }
  int GetItemCount() const override { return static_cast<int>(mEntries.size()); }
  void Update() override;
  bool OnEvent(const UIEvent& event) override;
  void Clear() override;

  // The department's units that the running game offers, in catalogue order.
  void Fill(const BLWString& department, bool highlightNew);
  // Every usable unit copied into the existing entries in catalogue order (as many as there are).
  void FillAllUnfiltered();
  // The stock of every entry from free play's counts of its prototype (a negative count: none).
  void RefreshStockFromFreeplay();
  // At most once a second of game time, only in free play with counts of its own; the lists
  // refreshing in one frame at one game time share one count of the scene and the orders.
  void RefreshCounts();
  // The refresh at once, with a new count.
  void RefreshCountsNow();

  VehicleListEntry* GetEntry(int index) const;
  // The catalogue's unit of the entry at the index (what the entry's GetUnit finds), from what the
  // count refresh keeps while that is current.
  const EUnit* GetEntryUnit(int index) const;
  VehicleListEntry* GetSelectedEntry() const { return GetEntry(GetSelection()); }
  // The first entry whose current variant has the unit name or the prototype (any case).
  VehicleListEntry* FindEntryByName(const BLWString& unitName) const;
  VehicleListEntry* FindEntryByPrototype(const BLWString& prototype) const;
  void SetUnitAvailable(const BLWString& unitName, bool available);
  void SetUnitBlink(const BLWString& unitName, bool on);
  void SetUnitRemainingTime(const BLWString& unitName, int seconds);
  bool AnyBlinking() const;
  // Stock plus in service over all entries.
  int CountOwned() const;
  void DisableAllRows();
  void EnableAllRows();
  void RedrawEntry(const VehicleListEntry* entry);
  const BLWString& GetDepartment() const { return mDepartment; }

  // Whether the running game offers the unit (free play's counts, or the mission's variants).
  static bool IsUsableNow(const EUnit& unit);
  // The current game time in seconds (0 without a game).
  static float GameSeconds();

 private:
  // What the count refresh keeps of an entry: the catalogue's unit of its name, and the unit's
  // variant with that variant's prototype folded as EScene::PrototypeCountKey folds it.
  struct CountKey {
    BLWString unitName;
    const EUnit* unit = nullptr;
    const EVehicleVariant* variant = nullptr;
    std::u16string prototype;
  };

  void ApplyCounts(const SharedInServiceCounts& shared);
  // The keys anew after a fill, a change of the entries or of the catalogue.
  void BuildCountKeys();
  bool CountKeysCurrent() const;
  // The key's prototype of the unit's current variant (it follows the running game's variant).
  static const std::u16string& CurrentPrototypeKey(CountKey& key);

  std::vector<std::unique_ptr<VehicleListEntry>> mEntries;
  BLWString mDepartment;
  float mLastRefresh = 0.0f;
  std::vector<CountKey> mCountKeys;
  const EUnitCatalog* mCountKeysCatalogue = nullptr;
  uint64_t mCountKeysRevision = 0;
};

class UIVi3VehicleListElement : public UIListElement {
 public:
  const char* GetTypeName() const override { return "UIVi3VehicleListElement"; }
  bool Initialize() override;
  void Clear() override;
  void Update() override;
  void SetItem(UIList* list, int item, int row, bool selected) override;
  bool OnEvent(const UIEvent& event) override;

  UIGeneralButton* GetSelectButton() const { return mSelect; }
  UIStaticText* GetPriceText() const { return mPrice; }
  UIStaticBitmap* GetSlotsImage() const { return mSlots; }
  UIStaticText* GetRemainingTimeText() const { return mRemaining; }
  UIStaticBitmap* GetCountBackground() const { return mCountBG; }
  UIStaticText* GetCountText() const { return mCount; }

 private:
  UIVi3VehicleList* mList = nullptr;
  UIGeneralButton* mSelect = nullptr;
  UIStaticText* mPrice = nullptr;
  UIStaticBitmap* mSlots = nullptr;
  UIStaticText* mRemaining = nullptr;
  UIStaticBitmap* mCountBG = nullptr;
  UIStaticText* mCount = nullptr;
};
