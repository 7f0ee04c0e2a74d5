/*
 * Builds the list of units a department offers for a mission key and draws a row for each. Fill
 * picks the matching units from the catalog, vehicles before personnel, and stores their names;
 * the unit and its variant are looked up again whenever they are needed. Update keeps the
 * in-service counts fresh in counting free play. A row takes its price, pictures, tooltip and
 * blinking from its entry, and pressing it selects the entry and ends its blinking.
 */
#include "Gui/uivi3squadlist.h"

#include <new>

#include "Game/ecampaign.h"
#include "Game/eorderstack.h"
#include "Game/eunitcatalog.h"
#include "Game/game.h"
#include "Gui/cvi3transevacmenu.h"
#include "Gui/freeplaypricing.h"
#include "Gui/ingamewindows.h"
#include "Gui/nocase.h"
#include "Gui/sysutil.h"
#include "Gui/unitportraits.h"
#include "Gui/uivi3vehiclelist.h"
#include "Gui/uivi3wheelevent.h"
#include "baselib/console/console.h"
#include "baselib/core/blerror.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"
#include "world/escene.h"

namespace squadlist_local {

const Colour kNormalColour = UIRgba(232, 232, 232);
const Colour kWarningColour = UIRgba(255, 60, 40);

// The prototype of a personnel unit for its upgrade level (level 0 when that level has none).
BLWString LevelPrototype(const EUnit& unit, const EUnitVariant* variant) {
  // A variant that is not for personnel yields an empty name.
  const auto* person = dynamic_cast<const EPersonnelVariant*>(variant);
  if (person == nullptr) return BLWString();
  // Without a campaign there are no upgrades to ask for, so the base level applies.
  int level = 0;
  if (!ECampaign::IsDestroyed()) level = ECampaign::GetInstance()->GetUnitUpgradeLevel(unit.name);
  const EUnitLevel* entry = person->LevelOrBase(level);
  return entry != nullptr ? entry->prototype : BLWString();
}

}  // namespace squadlist_local

using namespace squadlist_local;

// --- an entry

const EUnit* SquadListEntry::GetUnit() const {
  if (gUnitCatalog == nullptr) return nullptr;
  const EUnit* unit = vehicle ? gUnitCatalog->FindVehicle(unitName) : gUnitCatalog->FindUnitName(unitName);
  // The kind is checked as well as the name, so an entry for a vehicle does not resolve to
  // personnel or the other way round.
  return unit != nullptr && unit->isVehicle == vehicle ? unit : nullptr;
}

const EUnitVariant* SquadListEntry::GetVariant() const {
  const EUnit* unit = GetUnit();
  return unit != nullptr ? UIVi3SquadList::VariantForKey(*unit, key) : nullptr;
}

// --- the list

const EUnitVariant* UIVi3SquadList::VariantForKey(const EUnit& unit, int key) {
  // Fill and GetVariant both come through here, so the variant that admitted a unit is chosen by
  // the same rule when its row is drawn.
  return unit.GetVariantForMission(key, false);
}

void UIVi3SquadList::Fill(const BLWString& department, bool highlightNew, int key) {
  mDepartment = department;
  mKey = key;
  mEntries.clear();
  const int wanted = EUnitCatalog::GetDepartmentIndex(department);
  if (gUnitCatalog != nullptr) {
    for (const auto* units : {&gUnitCatalog->GetVehicles(), &gUnitCatalog->GetPersonnel()}) {
      // The address of the list being walked tells which kind of unit it holds.
      const bool vehicles = units == &gUnitCatalog->GetVehicles();
      bool stop = false;
      for (const auto& unit : *units) {
        // A unit needs both the wanted department and a variant for this key; a hidden variant
        // still gets an entry, which its row shows disabled.
        if (unit->department != wanted || VariantForKey(*unit, key) == nullptr) continue;
        // The nothrow form returns null instead of throwing, which the test below relies on.
        auto entry = std::unique_ptr<SquadListEntry>(new (std::nothrow) SquadListEntry());
        if (entry == nullptr) {
          BLError error("Out of memory", 0, ".\\Gui\\Vi3SquadList", __LINE__);
          stop = true;
          break;
        }
        entry->unitName = unit->name;
        entry->vehicle = vehicles;
        // Blinking needs both the caller's wish and a unit unlocked in exactly this mission.
        entry->blink = highlightNew && unit->IsUnlockedInCampaignMission(key);
        entry->key = key;
        entry->unavailableTooltip = mUnavailableTooltip;
        mEntries.push_back(std::move(entry));
      }
      if (stop) return;
    }
  }
  mLastRefresh = 0.0f;
  // Passing true skips the one-second wait, so fresh entries do not keep a count of 0 until the
  // next interval.
  RefreshCounts(true);
  Refresh(true);
}

void UIVi3SquadList::RefreshCounts(bool now) {
  // Outside counting free play the entries keep the counts they have.
  if (!freeplaypricing::IsCountingFreeplay()) return;
  const float time = UIVi3VehicleList::GameSeconds();
  // At most one recount a second: after one at 12.0, a call at 12.6 returns here and one at 13.0
  // counts again.
  if (!now && time - mLastRefresh < 1.0f) return;
  for (auto& entry : mEntries) {
    if (!entry->vehicle) {
      entry->inService = 0;
      continue;
    }
    const auto* variant = dynamic_cast<const EVehicleVariant*>(entry->GetVariant());
    int count = 0;
    if (variant != nullptr) {
      // Vehicles already in the scene and those still on order both count: two on the map and one
      // ordered make 3. Without a vehicle variant the count is 0.
      if (gScene != nullptr) count += gScene->CountVehiclesOfPrototype(variant->prototype);
      if (gGame != nullptr) count += gGame->GetOrderStack().CountOrders(variant->prototype);
    }
    entry->inService = count;
  }
  mLastRefresh = time;
}

void UIVi3SquadList::SetUnitAvailable(const BLWString& unitName, bool available) {
  for (auto& entry : mEntries) {
    const EUnitVariant* variant = entry->GetVariant();
    // The name is compared with that of the variant, not with the entry's unitName, and case is
    // ignored. The first match is changed and redrawn; an unknown name changes nothing.
    if (variant != nullptr && SameNameNoCase(variant->name, unitName)) {
      entry->unavailable = !available;
      RedrawEntry(entry.get());
      return;
    }
  }
}

SquadListEntry* UIVi3SquadList::FindEntry(int index) const {
  // Callers pass list indices straight in, so a missing selection of -1 or an index past the end
  // gives null.
  if (index < 0 || index >= static_cast<int>(mEntries.size())) return nullptr;
  return mEntries[static_cast<size_t>(index)].get();
}

// Matches variant names as SetUnitAvailable does; an entry marked unavailable still counts as
// offered.
bool UIVi3SquadList::IsUnitOffered(const BLWString& unitName) const {
  for (const auto& entry : mEntries) {
    const EUnitVariant* variant = entry->GetVariant();
    if (variant != nullptr && SameNameNoCase(variant->name, unitName)) return true;
  }
  return false;
}

bool UIVi3SquadList::AnyBlinking() const {
  for (const auto& entry : mEntries)
    if (entry->blink) return true;
  return false;
}

void UIVi3SquadList::RedrawEntry(const SquadListEntry* entry) {
  // RefreshItem needs an index, so the entry is found by its pointer; one that is not in the list
  // redraws nothing.
  for (size_t i = 0; i < mEntries.size(); ++i)
    if (mEntries[i].get() == entry) RefreshItem(static_cast<int>(i));
}

void UIVi3SquadList::Update() {
  UIList::Update();
  // Called on each update; the time limit inside RefreshCounts keeps the counting cheap.
  RefreshCounts(false);
}

void UIVi3SquadList::Clear() {
  mEntries.clear();
  UIList::Clear();
}

bool UIVi3SquadList::OnEvent(const UIEvent& event) {
  if (const int step = UIVi3WheelEvent::ScrollStepWithin(event, *this); step != 0) {
    Scroll(step);
    return true;
  }
  return UIList::OnEvent(event);
}

// --- a row

bool UIVi3SquadListElement::Initialize() {
  mSelect = dynamic_cast<UIGeneralButton*>(FindElementById("btnSelect"));
  mPrice = dynamic_cast<UIStaticText*>(FindElementById("textPrice"));
  mSlots = dynamic_cast<UIStaticBitmap*>(FindElementById("imgSlots"));
  if (mSelect == nullptr || mPrice == nullptr || mSlots == nullptr) {
    LogPrintf("?UIVi3SquadListElement: the row needs btnSelect, textPrice and imgSlots");
    return false;
  }
  // The slots picture stays hidden until SetItem meets a vehicle with space.
  mSlots->Hide();
  return UIListElement::Initialize();
}

void UIVi3SquadListElement::Clear() {
  mList = nullptr;
  mSelect = nullptr;
  mPrice = nullptr;
  mSlots = nullptr;
  UIListElement::Clear();
}

void UIVi3SquadListElement::Update() {
  UIListElement::Update();
  // A highlighted or pressed row comes to the front, so its neighbours do not cover it.
  if (mSelect != nullptr && (mSelect->GetState() == UIS_HIGHLIGHTED || mSelect->GetState() == UIS_PRESSED))
    if (UIContainer* parent = GetParent()) parent->BringChildToFront(this);
}

void UIVi3SquadListElement::SetItem(UIList* list, int item, int row, bool selected) {
  mList = dynamic_cast<UIVi3SquadList*>(list);
  SquadListEntry* entry = mList != nullptr ? mList->FindEntry(item) : nullptr;
  const EUnit* unit = entry != nullptr ? entry->GetUnit() : nullptr;
  if (entry != nullptr && mSelect != nullptr) {
    const EUnitVariant* variant = entry->GetVariant();
    const bool visible = variant != nullptr && !variant->hidden;
    // A missing variant also counts as disabled, so such a row gets the unavailable tooltip and a
    // price of 0.
    const bool disabled = entry->unavailable || !visible;
    // The button is switched only when its state differs, so a redraw leaves a highlighted or
    // pressed button as it is.
    if (disabled && !mSelect->IsDisabled()) mSelect->Disable();
    if (!disabled && mSelect->IsDisabled()) mSelect->Enable();
    mSelect->SetBlinking(entry->blink, true);
    if (disabled) mSelect->SetTooltip(entry->unavailableTooltip);
    else if (variant != nullptr) mSelect->SetTooltip(variant->texts.tooltip);
    const int price = variant != nullptr ? variant->price : 0;
    mPrice->SetText(FormatMoney(price, true));
    const CVi3TransevacMenu* menu = ingame::TransevacMenu();
    // Without the menu the budget is 0, so any positive price of an available unit is shown in the
    // warning colour.
    const int64_t remaining = menu != nullptr ? menu->GetRemainingBudget() : 0;
    // A price equal to the budget is still affordable: with 5000 left, 5000 is normal and 5001 is
    // a warning. An unavailable unit keeps the normal colour whatever it costs.
    mPrice->SetColour(remaining >= price || entry->unavailable ? kNormalColour : kWarningColour);
    if (entry->vehicle && unit != nullptr) {
      const char16_t* folder = unit->folder.c_str();
      // A vehicle has one picture per button state in its own folder, told apart by the suffix.
      mSelect->SetStateImage(BLWString::Printf(u"%s/browser_on.dds", folder), UIS_NORMAL);
      mSelect->SetStateImage(BLWString::Printf(u"%s/browser_dis.dds", folder), UIS_DISABLED);
      mSelect->SetStateImage(BLWString::Printf(u"%s/browser_ov.dds", folder), UIS_HIGHLIGHTED);
      mSelect->SetStateImage(BLWString::Printf(u"%s/browser_cl.dds", folder), UIS_PRESSED);
      // The space picks the picture: 4 gives slots_04.dds. Zero or less hides it, which also
      // removes what an earlier item left on this row.
      if (variant != nullptr && variant->space > 0) {
        mSlots->ChangeBitmap(BLWString::Printf(u"mod:UI/Game/VehicleBrowser/slots_%02d.dds", variant->space), false);
        mSlots->Show();
      } else {
        mSlots->Hide();
      }
    } else if (unit != nullptr) {
      // Personnel pictures follow the upgrade level, since the portrait is looked up by the
      // prototype of that level. Without a portrait the button keeps its present images.
      const BLWString prototype = LevelPrototype(*unit, variant);
      const UnitPortraits* portraits = ingame::Portraits();
      const UnitPortrait* portrait = portraits != nullptr ? portraits->GetPortrait(prototype) : nullptr;
      if (portrait != nullptr) {
        const char16_t* folder = portrait->unitFolder.c_str();
        const char16_t* name = portrait->name.c_str();
        // No slash is added between folder and file name here, unlike for vehicles, so the
        // portrait's folder has to end in one.
        mSelect->SetStateImage(BLWString::Printf(u"%sbrowser_%s_on.dds", folder, name), UIS_NORMAL);
        mSelect->SetStateImage(BLWString::Printf(u"%sbrowser_%s_ov.dds", folder, name), UIS_HIGHLIGHTED);
        mSelect->SetStateImage(BLWString::Printf(u"%sbrowser_%s_cl.dds", folder, name), UIS_PRESSED);
        mSelect->SetStateImage(BLWString::Printf(u"%sbrowser_%s_dis.dds", folder, name), UIS_DISABLED);
      }
      mSlots->Hide();
    }
  }
  // Runs for an empty row too, so the base class is told of every item change.
  UIListElement::SetItem(list, item, row, selected);
}

bool UIVi3SquadListElement::OnEvent(const UIEvent& event) {
  if (event.GetType() == UIE_PRESSED && event.GetSender() != nullptr && event.GetSender() == mSelect &&
      mList != nullptr) {
    mList->SetSelection(mItem);
    if (SquadListEntry* entry = mList->FindEntry(mItem)) {
      // The flag lives in the entry, so the button stops blinking when the redraw passes it on; it
      // stays off until Fill builds the entries again.
      entry->blink = false;
      mList->RedrawEntry(entry);
    }
    return true;
  }
  return UIListElement::OnEvent(event);
}
