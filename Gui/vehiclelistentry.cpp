/*
 * Keeps one list entry's stock and in-service counts in step with the player's money, the free
 * play table of orderable units and the information window. Buy and Sell check the conditions and
 * move the money, then hand over to Bought and Sold, which change the stock, the table and the
 * window in that order. On a client Buy and Sell return at once, while Bought and Sold have no
 * such check, so they can book a change there too. The unit and its variant are looked up by name
 * on each use.
 */
#include "Gui/vehiclelistentry.h"

#include "Game/emission.h"
#include "Game/eunitcatalog.h"
#include "Game/game.h"
#include "Gui/cvi3vehicleinfo.h"
#include "Gui/freeplaypricing.h"
#include "Gui/ingamewindows.h"
#include "Gui/nocase.h"

namespace vehiclelistentry_local {

EMission* Mission() { return gGame != nullptr ? gGame->GetMission() : nullptr; }

bool IsClient() { return gGame != nullptr && gGame->IsClientMode(); }

// The information window shows the new stock at once.
void RefreshInfoWindow() {
  CVi3VehicleInfo* info = ingame::VehicleInfo();
  if (info != nullptr && info->IsVisible()) info->RefreshBuyButton();
}

// Free play orders what stands in its base: a purchase adds one of the prototype, a sale takes
// one away (never below none). Booked where the stock changes, so that a client's table follows its
// host's purchases.
void ChangeOrderable(const BLWString& prototype, int change) {
  // Outside counting free play the table is left alone.
  if (gGame == nullptr || !freeplaypricing::IsCountingFreeplay()) return;
  OrderableUnits& orderable = gGame->GetOrderableUnits();
  const int held = orderable.Get(prototype);
  // A negative held value counts as 0 before the change: -1 held and a purchase gives 1, and 0
  // held and a sale stays 0.
  const int count = (held > 0 ? held : 0) + change;
  orderable.Set(prototype, count > 0 ? count : 0);
}

}  // namespace vehiclelistentry_local

using namespace vehiclelistentry_local;

const EUnit* VehicleListEntry::GetUnit() const {
  return gUnitCatalog != nullptr ? gUnitCatalog->FindVehicle(unitName) : nullptr;
}

const EVehicleVariant* VehicleListEntry::GetVariant() const {
  const EUnit* unit = GetUnit();
  return unit != nullptr ? unit->GetCurrentVariant() : nullptr;
}

// Moves one vehicle from stock to service. The sum of both, which MayOwnAnother tests, stays the
// same.
void VehicleListEntry::Ordered() {
  --stock;
  ++inService;
}

void VehicleListEntry::Returned() {
  ++stock;
  --inService;
}

void VehicleListEntry::CameBack() {
  Returned();
  // A client changes only its two counts here and leaves the table and the window as they are.
  if (IsClient()) return;
  if (const EVehicleVariant* variant = GetVariant()) ChangeOrderable(variant->prototype, 1);
  RefreshInfoWindow();
}

// Touches no money. The stock counts even if the variant is not found; only the table entry is
// then skipped.
void VehicleListEntry::Bought() {
  ++stock;
  if (const EVehicleVariant* variant = GetVariant()) ChangeOrderable(variant->prototype, 1);
  RefreshInfoWindow();
}

void VehicleListEntry::Sold() {
  --stock;
  if (const EVehicleVariant* variant = GetVariant()) ChangeOrderable(variant->prototype, -1);
  RefreshInfoWindow();
}

void VehicleListEntry::Buy() {
  // A client's stock changes when its host books the purchase.
  if (IsClient()) return;
  const EVehicleVariant* variant = GetVariant();
  EMission* mission = Mission();
  if (variant == nullptr || mission == nullptr) return;
  // Compared as 64 bits before clamping, so a price too large for the money type is refused rather
  // than cut to an affordable one. A price equal to the money held is accepted.
  const int64_t price = freeplaypricing::BuyPrice(variant->price);
  if (price < 0 || price > mission->GetMoney()) return;
  // Spent before booking, so that the window refresh in Bought already sees the reduced money.
  mission->SpendMoney(freeplaypricing::ClampMoney(price));
  Bought();
}

void VehicleListEntry::Sell() {
  if (IsClient()) return;
  const EVehicleVariant* variant = GetVariant();
  EMission* mission = Mission();
  if (variant == nullptr || mission == nullptr) return;
  const int64_t refund = freeplaypricing::SellPrice(variant->price);
  // The sum is formed in 64 bits and clamped afterwards, so a large balance plus the refund cannot
  // overflow on the way.
  mission->SetMoney(freeplaypricing::ClampMoney(static_cast<int64_t>(mission->GetMoney()) + refund));
  Sold();
}

bool VehicleListEntry::MayOwnAnother() const {
  // Owning none permits a purchase of any prototype. Vehicles in service count too: with stock 0
  // and one in service, the plane is refused.
  if (static_cast<int64_t>(stock) + inService <= 0) return true;
  const EVehicleVariant* variant = GetVariant();
  // A unit the catalogue does not know is not restricted.
  return variant == nullptr || !SameNameNoCase(variant->prototype, BLWString(kPlanePrototype));
}
