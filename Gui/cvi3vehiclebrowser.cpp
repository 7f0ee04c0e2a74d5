/*
 * Runs the sliding vehicle list of one department: it passes list operations on to
 * UIVi3VehicleList, times its own closing and feeds the vehicle information window. mList is taken
 * from the layout and is null before LoadLayout and after Clear, so the methods test it first and
 * answer null, 0 or false without it. ShowVehicleInfo turns the selected entry's variant into a
 * record for the information window and reports the click to the mission. Update runs mCountdown
 * down while the pointer is outside, and HideAnimated clears the selection, hides the information
 * window and tells the navigator.
 */
#include "Gui/cvi3vehiclebrowser.h"

#include <cmath>

#include "Game/emission.h"
#include "Game/eorderstack.h"
#include "Game/eunitcatalog.h"
#include "Game/game.h"
#include "Gui/cvi3navigator.h"
#include "Gui/cvi3vehicleinfo.h"
#include "Gui/freeplaypricing.h"
#include "Gui/ingamewindows.h"
#include "Gui/nocase.h"
#include "Gui/uivi3vehiclelist.h"
#include "Gui/vehicleinforecord.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimanager.h"
#include "world/egenericobject.h"
#include "world/eprototypemanager.h"
#include "world/prototype.h"

CVi3VehicleBrowser::CVi3VehicleBrowser(const BLWString& department) : mDepartment(department) {}

bool CVi3VehicleBrowser::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  mClose = dynamic_cast<UIGeneralButton*>(FindElementById("btnClose"));
  mList = dynamic_cast<UIVi3VehicleList*>(FindElementById("listVehicles"));
  SetSlide(0.0f, 0.0f, -165.0f, 0.0f, 0.15f);
  mAutoHide = true;
  return true;
}

void CVi3VehicleBrowser::Clear() {
  mClose = nullptr;
  mList = nullptr;
  UITransitionDialog::Clear();
}

void CVi3VehicleBrowser::ShowAnimated() {
  Show();
  UITransitionDialog::ShowAnimated();
  mCountdown = kAutoHideSeconds;
  if (CVi3Navigator* navigator = ingame::Navigator()) navigator->OnBrowserOpened(this);
}

void CVi3VehicleBrowser::HideAnimated() {
  // Read before the base class starts to hide. A window that was not visible stops here, so the
  // navigator gets no needless OnBrowserClosed; CVi3VehicleInfo::PlaceOrders relies on this when
  // it calls HideAnimated on all four browsers.
  const bool wasVisible = IsVisible();
  UITransitionDialog::HideAnimated();
  if (!wasVisible) return;
  if (mList != nullptr) mList->ClearSelection();
  if (CVi3VehicleInfo* info = ingame::VehicleInfo(); info != nullptr && info->IsVisible()) info->HideAnimated();
  mCountdown = 0.0f;
  if (CVi3Navigator* navigator = ingame::Navigator()) navigator->OnBrowserClosed(this);
}

void CVi3VehicleBrowser::Update() {
  UITransitionDialog::Update();
  if (mAutoHide && IsVisible()) {
    UIManager* manager = UIManager::GetExisting();
    float x = 0.0f, y = 0.0f, left = 0.0f, top = 0.0f;
    if (manager != nullptr) manager->GetCursorPosition(x, y);
    GetScreenPosition(left, top);
    // The right and bottom edges lie outside: with left 0 and a width of 165, x = 164 is inside
    // and x = 165 is not.
    const bool inside = x >= left && y >= top && x < left + GetWidth() && y < top + GetHeight();
    if (inside) {
      mCountdown = kAutoHideSeconds;
    } else if (mCountdown != 0.0f) {
      // The countdown stands still, keeping what is left, while the information window is up or an
      // order waits for its target. A value of 0 means it is not running.
      CVi3VehicleInfo* info = ingame::VehicleInfo();
      const bool infoUp = info != nullptr && info->IsVisible();
      const bool waiting = gGame != nullptr && (gGame->IsOrderTargetMode() || gGame->GetOrderStack().HasPendingOrders());
      if (!infoUp && !waiting) {
        mCountdown -= manager != nullptr ? manager->GetFrameTime() : 0.0f;
        if (mCountdown <= 0.0f) {
          mCountdown = 0.0f;
          HideAnimated();
        }
      }
    }
  }
  // Independent of mAutoHide: a window whose list has run empty closes in any case.
  if ((mList == nullptr || mList->GetItemCount() == 0) && IsVisible()) HideAnimated();
}

bool CVi3VehicleBrowser::OnEvent(const UIEvent& event) {
  const UIBase* sender = event.GetSender();
  if (event.GetType() == UIE_RELEASED && sender != nullptr && sender == mClose) {
    HideAnimated();
    return true;
  }
  // The base class handles the event first, because ShowVehicleInfo reads the list's selection and
  // not the sender. The press must come from a direct child of a row.
  if (!UITransitionDialog::OnEvent(event)) return false;
  if (event.GetType() == UIE_PRESSED && sender != nullptr) {
    UIBase* base = const_cast<UIBase*>(sender);
    UIElement* element = base->AsElement();
    if (element != nullptr && dynamic_cast<UIVi3VehicleListElement*>(element->GetParent()) != nullptr) ShowVehicleInfo();
  }
  return true;
}

void CVi3VehicleBrowser::ShowVehicleInfo() {
  VehicleListEntry* entry = mList != nullptr ? mList->GetSelectedEntry() : nullptr;
  const EVehicleVariant* variant = entry != nullptr ? entry->GetVariant() : nullptr;
  if (variant == nullptr) return;
  // A local record is enough, since CVi3VehicleInfo::SetRecord copies it.
  VehicleInfoRecord record;
  record.Fill(*variant);
  if (CVi3VehicleInfo* info = ingame::VehicleInfo()) info->ShowRecord(record);
  if (variant->prototype.IsEmpty()) return;
  Prototype* prototype = EPrototypeManager::GetInstance()->GetPrototype(variant->prototype);
  if (prototype != nullptr && gGame != nullptr && gGame->GetMission() != nullptr)
    gGame->GetMission()->OnVehicleBrowserClicked(EOrderStack::PrototypeVehicleType(prototype));
}

void CVi3VehicleBrowser::SetDepartment(const BLWString& department) {
  // The same name in another case keeps the list as it is; Refill fills it again without this
  // test.
  if (SameNameNoCase(department, mDepartment)) return;
  mDepartment = department;
  Refill(false);
}

void CVi3VehicleBrowser::Refill(bool highlightNew) {
  if (mList != nullptr) mList->Fill(mDepartment, highlightNew);
}

void CVi3VehicleBrowser::RefillAll() {
  // mDepartment keeps its value, so a later Refill brings the department's own list back.
  if (mList != nullptr) mList->FillAllUnfiltered();
}

void CVi3VehicleBrowser::RefreshStock() {
  if (mList != nullptr) mList->RefreshStockFromFreeplay();
}

VehicleListEntry* CVi3VehicleBrowser::Entry(int index) const {
  return mList != nullptr ? mList->GetEntry(index) : nullptr;
}

void CVi3VehicleBrowser::EntryOrdered(int index) {
  if (VehicleListEntry* e = Entry(index)) e->Ordered();
}
void CVi3VehicleBrowser::EntryReturned(int index) {
  if (VehicleListEntry* e = Entry(index)) e->Returned();
}
void CVi3VehicleBrowser::EntryBuy(int index) {
  if (VehicleListEntry* e = Entry(index)) e->Buy();
}
void CVi3VehicleBrowser::EntrySell(int index) {
  if (VehicleListEntry* e = Entry(index)) e->Sell();
}
void CVi3VehicleBrowser::EntryBought(int index) {
  if (VehicleListEntry* e = Entry(index)) e->Bought();
}
void CVi3VehicleBrowser::EntrySold(int index) {
  if (VehicleListEntry* e = Entry(index)) e->Sold();
}

VehicleListEntry* CVi3VehicleBrowser::FindEntryByPrototype(const BLWString& prototype) const {
  return mList != nullptr ? mList->FindEntryByPrototype(prototype) : nullptr;
}

int CVi3VehicleBrowser::CountOwned() const { return mList != nullptr ? mList->CountOwned() : 0; }

void CVi3VehicleBrowser::SetUnitAvailable(const BLWString& unitName, bool available) {
  if (mList != nullptr) mList->SetUnitAvailable(unitName, available);
}

void CVi3VehicleBrowser::SetUnitBlink(const BLWString& unitName, bool on) {
  if (mList != nullptr) mList->SetUnitBlink(unitName, on);
}

void CVi3VehicleBrowser::SetUnitRemainingTime(const BLWString& unitName, float seconds) {
  if (mList == nullptr) return;
  const float up = std::ceil(seconds);
  // Values are bounded before the cast, which is undefined for a float outside the range of int.
  // 12.3 becomes 13, -0.5 becomes 0, -7.2 becomes -1, anything above 1e9 becomes 1000000000, and
  // NaN or infinity becomes -1.
  const int whole = std::isfinite(up) ? (up > 1e9f ? 1000000000 : (up < -1.0f ? -1 : static_cast<int>(up))) : -1;
  mList->SetUnitRemainingTime(unitName, whole);
}

bool CVi3VehicleBrowser::SelectUnit(const BLWString& unitName) {
  if (mList == nullptr) return false;
  for (int i = 0; i < mList->GetItemCount(); ++i) {
    const VehicleListEntry* entry = mList->GetEntry(i);
    const EVehicleVariant* variant = entry != nullptr ? entry->GetVariant() : nullptr;
    if (variant == nullptr || !SameNameNoCase(variant->name, unitName)) continue;
    // The selection must be set first, as ShowVehicleInfo asks the list for the selected entry.
    mList->SetSelection(i);
    ShowVehicleInfo();
    return true;
  }
  return false;
}

bool CVi3VehicleBrowser::IsSelected(const BLWString& unitName) const {
  const VehicleListEntry* entry = mList != nullptr ? mList->GetSelectedEntry() : nullptr;
  const EVehicleVariant* variant = entry != nullptr ? entry->GetVariant() : nullptr;
  return variant != nullptr && SameNameNoCase(variant->name, unitName);
}

bool CVi3VehicleBrowser::IsRowSelected(int index) const { return mList != nullptr && mList->GetSelection() == index; }

bool CVi3VehicleBrowser::HasEntries() const { return mList != nullptr && mList->GetItemCount() > 0; }

bool CVi3VehicleBrowser::AnyBlinking() const { return mList != nullptr && mList->AnyBlinking(); }

void CVi3VehicleBrowser::OnUnitLost(EGenericObject* object) {
  // Looks in this window's list alone; a prototype that is not in it changes nothing here.
  if (!freeplaypricing::IsCountingFreeplay() || object == nullptr || object->mPrototype == nullptr) return;
  if (VehicleListEntry* entry = FindEntryByPrototype(object->mPrototype->GetName())) entry->CameBack();
}
