/*
 * Turns the catalogue's vehicle units into a browser's rows and keeps their in-service numbers up
 * to date. Fill makes one entry per usable unit, builds a parallel vector of count keys and forces
 * a count; in free play with counts of its own, Update then recounts at intervals. One pass over
 * the scene and the orders fills a count that all lists share, and each list picks its numbers
 * from it by folded prototype. Rows read their entry by index in SetItem, so a change to an entry
 * shows only once its row is refreshed.
 */
#include "Gui/uivi3vehiclelist.h"

#include <new>

#include "Game/emission.h"
#include "Game/eunitcatalog.h"
#include "Game/game.h"
#include "Gui/freeplaypricing.h"
#include "Gui/nocase.h"
#include "Gui/sysutil.h"
#include "Gui/uivi3wheelevent.h"
#include "Game/localtext.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/console/console.h"
#include "baselib/core/blerror.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimanager.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"
#include "world/escene.h"

// --- the list

float UIVi3VehicleList::GameSeconds() {
  if (gGame == nullptr) return 0.0f;
  // Time advances only with the step counter, so intervals measured with it stand still while no
  // steps are counted.
  return static_cast<float>(gGame->GetStepCounter() * gGame->GetStepLength());
}

// The cases are tried in order and the first that fits decides. With counts, 0 still offers the
// unit and only a negative count leaves it out; free play without counts offers every unit that
// has a variant. In a mission, index -1 accepts any variant, otherwise the variant must list the
// index or 0: in mission 7 a variant listing only 3 is refused, one listing 0 is accepted.
bool UIVi3VehicleList::IsUsableNow(const EUnit& unit) {
  const EVehicleVariant* variant = unit.GetCurrentVariant();
  if (variant == nullptr || gGame == nullptr) return false;
  if (freeplaypricing::IsCountingFreeplay()) return gGame->GetOrderableUnits().Get(variant->prototype) >= 0;
  if (gGame->IsFreeplay()) return true;
  if (gGame->GetMission() == nullptr) return false;
  const int index = gGame->GetMission()->GetIndex();
  return index == -1 || variant->ListsMission(index) || variant->ListsMission(0);
}

void UIVi3VehicleList::Fill(const BLWString& department, bool highlightNew) {
  mDepartment = department;
  mEntries.clear();
  const int wanted = EUnitCatalog::GetDepartmentIndex(department);
  if (gUnitCatalog != nullptr) {
    for (const auto& unit : gUnitCatalog->GetVehicles()) {
      if (unit->GetCurrentVariant() == nullptr || unit->department != wanted || !IsUsableNow(*unit)) continue;
      auto entry = std::unique_ptr<VehicleListEntry>(new (std::nothrow) VehicleListEntry());
      if (entry == nullptr) {
        BLError error("Out of memory", 0, ".\\Gui\\Vi3VehicleList", __LINE__);
        // Entries made so far are kept, so the list is merely shorter.
        break;
      }
      entry->unitName = unit->name;
      // Taken before push_back, so it equals the entry's place in mEntries (the third entry gets
      // 2). RedrawEntry relies on this when it passes the index to RefreshItem.
      entry->index = static_cast<int>(mEntries.size());
      entry->owner = this;
      entry->blink = highlightNew && unit->IsVehicleUnlocked() && cvar::z4_highlightnewvehicles().GetBool();
      mEntries.push_back(std::move(entry));
    }
  }
  // The names are final here, so the keys can be built, then the counts applied through them, and
  // the rows drawn last with both in place.
  BuildCountKeys();
  mLastRefresh = 0.0f;
  RefreshCountsNow();
  Refresh(true);
}

// Makes no entries and only overwrites names: with 5 entries and 8 usable units the first 5 units
// are taken, with 3 usable units the last 2 entries keep their names. The other fields of an entry
// stay as they were.
void UIVi3VehicleList::FillAllUnfiltered() {
  if (gUnitCatalog != nullptr) {
    size_t next = 0;
    for (const auto& unit : gUnitCatalog->GetVehicles()) {
      if (next >= mEntries.size()) break;
      if (!IsUsableNow(*unit)) continue;
      mEntries[next++]->unitName = unit->name;
    }
  }
  // The keys were found by the old names, so they must follow the new ones.
  BuildCountKeys();
  Refresh(true);
}

void UIVi3VehicleList::RefreshStockFromFreeplay() {
  if (gGame == nullptr) return;
  for (auto& entry : mEntries) {
    const EVehicleVariant* variant = entry->GetVariant();
    if (variant == nullptr) continue;
    // A count of -1 becomes 0, so it cannot lower the sums of stock and in service. An entry
    // without a variant has been skipped and keeps its former stock.
    const int count = gGame->GetOrderableUnits().Get(variant->prototype);
    entry->stock = count < 0 ? 0 : count;
  }
  Refresh(true);
}

// The last count of the scene and the orders, and the frame and game time it was made at.
struct SharedInServiceCounts {
  bool valid = false;
  float uiTime = 0.0f;
  float gameTime = 0.0f;
  // Scene and game are kept only to be compared with the current ones, never to be used through
  // these pointers.
  const void* scene = nullptr;
  const void* game = nullptr;
  std::unordered_map<std::u16string, int> counts;
};

namespace {

// Created on first use and never deleted, so the reference stays good until the program ends.
SharedInServiceCounts& InServiceCounts() {
  static SharedInServiceCounts* counts = new SharedInServiceCounts();
  return *counts;
}

// Each vehicle unit's name, folded as PrototypeCountKey folds it, to the first unit of that name
// as the catalogue finds it; made once per catalogue revision.
struct CatalogueVehiclesByName {
  const EUnitCatalog* catalogue = nullptr;
  uint64_t revision = 0;
  // The unit pointers are borrowed from the catalogue, which is why the map is tied to its address
  // and revision.
  std::unordered_map<std::u16string, const EUnit*> units;
};

const CatalogueVehiclesByName& VehiclesByName() {
  static CatalogueVehiclesByName* byName = new CatalogueVehiclesByName();
  if (byName->catalogue != gUnitCatalog || (gUnitCatalog != nullptr && byName->revision != gUnitCatalog->GetRevision())) {
    // The old pointers go before the new ones are added. emplace leaves an existing key alone, so
    // the earlier of two units whose names fold alike is kept.
    byName->units.clear();
    if (gUnitCatalog != nullptr)
      for (const auto& unit : gUnitCatalog->GetVehicles())
        byName->units.emplace(EScene::PrototypeCountKey(unit->name.Text()), unit.get());
    byName->catalogue = gUnitCatalog;
    byName->revision = gUnitCatalog != nullptr ? gUnitCatalog->GetRevision() : 0;
  }
  return *byName;
}

float VehicleListUiTime() {
  UIManager* manager = UIManager::GetExisting();
  return manager != nullptr ? manager->GetTime() : -1.0f;
}

// The times are compared for exact equality, so a count serves just one frame at one game time.
// The manager is tested separately because without one both times would be -1 and look equal.
bool InServiceCountsCurrent(const SharedInServiceCounts& shared) {
  return shared.valid && UIManager::GetExisting() != nullptr && shared.uiTime == VehicleListUiTime() &&
         shared.gameTime == UIVi3VehicleList::GameSeconds() && shared.scene == gScene && shared.game == gGame;
}

// One pass over the scene and the orders for every prototype.
const SharedInServiceCounts& CountInService() {
  SharedInServiceCounts& shared = InServiceCounts();
  // The scene and the orders both write into this map, so prototypes of the last pass must go
  // first.
  shared.counts.clear();
  if (gScene != nullptr) gScene->AddVehicleCountsByPrototype(shared.counts);
  if (gGame != nullptr) gGame->GetOrderStack().AddOrderCountsByPrototype(shared.counts);
  shared.valid = true;
  shared.uiTime = VehicleListUiTime();
  shared.gameTime = UIVi3VehicleList::GameSeconds();
  shared.scene = gScene;
  shared.game = gGame;
  return shared;
}

}  // namespace

// Gives key i to entry i. The name is stored to notice a renamed entry later, and the variant
// stays null so that CurrentPrototypeKey folds the prototype on first use. A name the catalogue
// lacks gets a null unit and so a count of 0.
void UIVi3VehicleList::BuildCountKeys() {
  const CatalogueVehiclesByName& byName = VehiclesByName();
  mCountKeys.clear();
  mCountKeys.reserve(mEntries.size());
  for (const auto& entry : mEntries) {
    CountKey key;
    key.unitName = entry->unitName;
    const auto found = byName.units.find(EScene::PrototypeCountKey(entry->unitName.Text()));
    key.unit = found != byName.units.end() ? found->second : nullptr;
    mCountKeys.push_back(std::move(key));
  }
  mCountKeysCatalogue = gUnitCatalog;
  mCountKeysRevision = gUnitCatalog != nullptr ? gUnitCatalog->GetRevision() : 0;
}

// The catalogue checks protect the borrowed unit pointers; the comparison name by name catches
// entries renamed in place, where the size alone would still match.
bool UIVi3VehicleList::CountKeysCurrent() const {
  if (mCountKeys.size() != mEntries.size() || mCountKeysCatalogue != gUnitCatalog ||
      (gUnitCatalog != nullptr && mCountKeysRevision != gUnitCatalog->GetRevision()))
    return false;
  for (size_t i = 0; i < mEntries.size(); ++i)
    if (!(mCountKeys[i].unitName == mEntries[i]->unitName)) return false;
  return true;
}

// Folds the prototype again only when the variant pointer has changed, so a steady game costs one
// comparison per entry. The result is empty without a variant and refers into the key, so it lasts
// only until the keys are rebuilt or the variant changes.
const std::u16string& UIVi3VehicleList::CurrentPrototypeKey(CountKey& key) {
  const EVehicleVariant* variant = key.unit != nullptr ? key.unit->GetCurrentVariant() : nullptr;
  if (variant != key.variant) {
    key.variant = variant;
    key.prototype = variant != nullptr ? EScene::PrototypeCountKey(variant->prototype.Text()) : std::u16string();
  }
  return key.prototype;
}

void UIVi3VehicleList::RefreshCounts() {
  if (!freeplaypricing::IsCountingFreeplay()) return;
  const float now = GameSeconds();
  // With the last refresh at 12.0, a call at 12.5 returns and one at 13.0 counts.
  if (now - mLastRefresh < 1.0f) return;
  const SharedInServiceCounts& shared = InServiceCounts();
  // The first list due in a frame makes the pass; another list due at the same game time finds it
  // current and only looks its numbers up.
  ApplyCounts(InServiceCountsCurrent(shared) ? shared : CountInService());
}

// Skips both the interval and the shared count, so a change made earlier in the same frame is
// included. The new pass also replaces the shared one for the other lists.
void UIVi3VehicleList::RefreshCountsNow() {
  if (!freeplaypricing::IsCountingFreeplay()) return;
  ApplyCounts(CountInService());
}

void UIVi3VehicleList::ApplyCounts(const SharedInServiceCounts& shared) {
  if (!CountKeysCurrent()) BuildCountKeys();
  for (size_t i = 0; i < mEntries.size(); ++i) {
    int count = 0;
    const std::u16string& prototype = CurrentPrototypeKey(mCountKeys[i]);
    // An empty key means the unit or its variant is missing; the count then stays 0, as it does
    // for a prototype that was not counted.
    if (!prototype.empty()) {
      const auto found = shared.counts.find(prototype);
      if (found != shared.counts.end()) count = found->second;
    }
    mEntries[i]->inService = count;
  }
  // Rows are redrawn after every entry has its new count, and rows that hold no item are passed
  // over.
  for (int row = 0; row < GetRowCount(); ++row)
    if (GetRow(row)->GetItemIndex() >= 0) RefreshItem(GetRow(row)->GetItemIndex());
  mLastRefresh = GameSeconds();
}

// An index outside the entries, negative ones included, gives null, so GetSelectedEntry can pass
// the selection on unchecked.
VehicleListEntry* UIVi3VehicleList::GetEntry(int index) const {
  if (index < 0 || index >= static_cast<int>(mEntries.size())) return nullptr;
  return mEntries[static_cast<size_t>(index)].get();
}

// Tests only the key at this index instead of walking all of them as CountKeysCurrent does, since
// SetItem calls this for every row it draws. If the key is out of date, the entry looks its unit
// up itself.
const EUnit* UIVi3VehicleList::GetEntryUnit(int index) const {
  const VehicleListEntry* entry = GetEntry(index);
  if (entry == nullptr) return nullptr;
  const size_t at = static_cast<size_t>(index);
  if (at < mCountKeys.size() && mCountKeysCatalogue == gUnitCatalog && gUnitCatalog != nullptr &&
      mCountKeysRevision == gUnitCatalog->GetRevision() && mCountKeys[at].unitName == entry->unitName)
    return mCountKeys[at].unit;
  return entry->GetUnit();
}

// Compares the current variant's name, not the entry's unitName, so an entry without a variant is
// never found. The setters below then do nothing.
VehicleListEntry* UIVi3VehicleList::FindEntryByName(const BLWString& unitName) const {
  for (const auto& entry : mEntries) {
    const EVehicleVariant* variant = entry->GetVariant();
    if (variant != nullptr && SameNameNoCase(variant->name, unitName)) return entry.get();
  }
  return nullptr;
}

VehicleListEntry* UIVi3VehicleList::FindEntryByPrototype(const BLWString& prototype) const {
  for (const auto& entry : mEntries) {
    const EVehicleVariant* variant = entry->GetVariant();
    if (variant != nullptr && SameNameNoCase(variant->prototype, prototype)) return entry.get();
  }
  return nullptr;
}

void UIVi3VehicleList::RedrawEntry(const VehicleListEntry* entry) {
  if (entry != nullptr) RefreshItem(entry->index);
}

void UIVi3VehicleList::SetUnitAvailable(const BLWString& unitName, bool available) {
  if (VehicleListEntry* entry = FindEntryByName(unitName)) {
    entry->unavailable = !available;
    RedrawEntry(entry);
  }
}

void UIVi3VehicleList::SetUnitBlink(const BLWString& unitName, bool on) {
  if (VehicleListEntry* entry = FindEntryByName(unitName)) {
    entry->blink = on;
    RedrawEntry(entry);
  }
}

void UIVi3VehicleList::SetUnitRemainingTime(const BLWString& unitName, int seconds) {
  VehicleListEntry* entry = FindEntryByName(unitName);
  // An unchanged time returns early, so repeated calls within one second cause no redraw.
  if (entry == nullptr || entry->remainingSeconds == seconds) return;
  entry->remainingSeconds = seconds;
  RedrawEntry(entry);
}

bool UIVi3VehicleList::AnyBlinking() const {
  for (const auto& entry : mEntries)
    if (entry->blink) return true;
  return false;
}

int UIVi3VehicleList::CountOwned() const {
  int64_t owned = 0;
  // Added up in 64 bits so that large stocks cannot overflow before the clamp. Entries with 3 in
  // stock and 2 in service, and 0 and 1, give 6.
  for (const auto& entry : mEntries) owned += static_cast<int64_t>(entry->stock) + entry->inService;
  return freeplaypricing::ClampMoney(owned);
}

// Acts on the buttons and not on the entries, so the next SetItem of a row sets its button from
// the entry again.
void UIVi3VehicleList::DisableAllRows() {
  for (int row = 0; row < GetRowCount(); ++row)
    if (auto* element = dynamic_cast<UIVi3VehicleListElement*>(GetRow(row)))
      if (element->GetSelectButton() != nullptr) element->GetSelectButton()->Disable();
}

void UIVi3VehicleList::EnableAllRows() {
  for (int row = 0; row < GetRowCount(); ++row)
    if (auto* element = dynamic_cast<UIVi3VehicleListElement*>(GetRow(row)))
      if (element->GetSelectButton() != nullptr) element->GetSelectButton()->Enable();
}

void UIVi3VehicleList::Update() {
  UIList::Update();
  RefreshCounts();
}

void UIVi3VehicleList::Clear() {
  mEntries.clear();
  mCountKeys.clear();
  UIList::Clear();
}

bool UIVi3VehicleList::OnEvent(const UIEvent& event) {
  // A wheel event from the list or anything inside it is used up here, one step up (-1) or down
  // (1); the rest goes to the base list.
  if (const int step = UIVi3WheelEvent::ScrollStepWithin(event, *this); step != 0) {
    Scroll(step);
    return true;
  }
  return UIList::OnEvent(event);
}

// --- a row

bool UIVi3VehicleListElement::Initialize() {
  mSelect = dynamic_cast<UIGeneralButton*>(FindElementById("btnSelect"));
  mPrice = dynamic_cast<UIStaticText*>(FindElementById("textPrice"));
  mSlots = dynamic_cast<UIStaticBitmap*>(FindElementById("imgSlots"));
  mRemaining = dynamic_cast<UIStaticText*>(FindElementById("textRemainingTime"));
  mCountBG = dynamic_cast<UIStaticBitmap*>(FindElementById("imgCountBG"));
  mCount = dynamic_cast<UIStaticText*>(FindElementById("textCount"));
  // A cast gives null both for a missing element and for one of another type, so either stops the
  // row here and later code can rely on all six.
  if (mSelect == nullptr || mPrice == nullptr || mSlots == nullptr || mRemaining == nullptr || mCountBG == nullptr ||
      mCount == nullptr) {
    LogPrintf("?UIVi3VehicleListElement: the row needs btnSelect, textPrice, imgSlots, textRemainingTime, "
              "imgCountBG and textCount");
    return false;
  }
  // These stay hidden until SetItem knows whether the item has seats or a count to show.
  mSlots->Hide();
  mCountBG->Hide();
  mCount->Hide();
  return UIListElement::Initialize();
}

// The pointers are only borrowed from the row's children; once null, Update, SetItem and OnEvent
// pass over them.
void UIVi3VehicleListElement::Clear() {
  mList = nullptr;
  mSelect = nullptr;
  mPrice = nullptr;
  mSlots = nullptr;
  mRemaining = nullptr;
  mCountBG = nullptr;
  mCount = nullptr;
  UIListElement::Clear();
}

void UIVi3VehicleListElement::Update() {
  UIListElement::Update();
  // Raises the row above its siblings while its button is highlighted or pressed, so that an
  // overlapping neighbour does not cover it.
  if (mSelect != nullptr && (mSelect->GetState() == UIS_HIGHLIGHTED || mSelect->GetState() == UIS_PRESSED)) {
    if (UIContainer* parent = GetParent()) parent->BringChildToFront(this);
  }
}

void UIVi3VehicleListElement::SetItem(UIList* list, int item, int row, bool selected) {
  mList = dynamic_cast<UIVi3VehicleList*>(list);
  VehicleListEntry* entry = mList != nullptr ? mList->GetEntry(item) : nullptr;
  if (entry != nullptr && mSelect != nullptr) {
    const EUnit* unit = mList->GetEntryUnit(item);
    const EVehicleVariant* variant = unit != nullptr ? unit->GetCurrentVariant() : nullptr;
    // All three must hold for an orderable row: the entry is available, the unit has a variant,
    // and that variant is not hidden. The remaining time can appear only when one of them fails.
    if (!entry->unavailable && variant != nullptr && !variant->hidden) {
      if (mSelect->IsDisabled()) mSelect->Enable();
      mRemaining->Hide();
    } else {
      if (!mSelect->IsDisabled()) mSelect->Disable();
      // A negative time means there is none to show. 125 seconds are passed on as "2" and "05".
      if (entry->remainingSeconds < 0) {
        mRemaining->Hide();
      } else {
        mRemaining->SetText(localtext::FormatId(
            "ID_PLANE_DURATION", {BLWString::Printf(u"%d", entry->remainingSeconds / 60),
                                  BLWString::Printf(u"%02d", entry->remainingSeconds % 60)}));
        mRemaining->Show();
      }
    }
    if (unit != nullptr) {
      const char16_t* folder = unit->folder.Text();
      mSelect->SetStateImage(BLWString::Printf(u"%s/browser_on.dds", folder), UIS_NORMAL);
      mSelect->SetStateImage(BLWString::Printf(u"%s/browser_dis.dds", folder), UIS_DISABLED);
      mSelect->SetStateImage(BLWString::Printf(u"%s/browser_ov.dds", folder), UIS_HIGHLIGHTED);
      mSelect->SetStateImage(BLWString::Printf(u"%s/browser_cl.dds", folder), UIS_PRESSED);
    }
    mSelect->SetBlinking(entry->blink, true);
    if (variant != nullptr) {
      mPrice->SetText(FormatMoney(variant->price, false));
      mSelect->SetTooltip(variant->texts.tooltip);
      // A space of 4 picks slots_04.dds. The image must be hidden again at 0, since the row may
      // have shown another item before.
      if (variant->space > 0) {
        mSlots->ChangeBitmap(BLWString::Printf(u"mod:UI/Game/VehicleBrowser/slots_%02d.dds", variant->space), false);
        mSlots->Show();
      } else {
        mSlots->Hide();
      }
    }
    if (freeplaypricing::IsCountingFreeplay()) {
      mCount->SetText(BLWString::Printf(
          u"%d", freeplaypricing::ClampMoney(static_cast<int64_t>(entry->stock) + entry->inService)));
      mCount->Show();
      mCountBG->Show();
    } else {
      mCount->Hide();
      mCountBG->Hide();
    }
  }
  UIListElement::SetItem(list, item, row, selected);
}

// The sender is tested for null first, because mSelect is null after Clear and the two would
// otherwise match.
bool UIVi3VehicleListElement::OnEvent(const UIEvent& event) {
  if (event.GetType() == UIE_PRESSED && event.GetSender() != nullptr && event.GetSender() == mSelect &&
      mList != nullptr) {
    mList->SetSelection(mItem);
    if (VehicleListEntry* entry = mList->GetEntry(mItem)) {
      // A press ends the blinking for this entry, which AnyBlinking then no longer counts.
      entry->blink = false;
      mList->RedrawEntry(entry);
    }
    return true;
  }
  return UIListElement::OnEvent(event);
}
