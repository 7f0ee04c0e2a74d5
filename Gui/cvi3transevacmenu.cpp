/*
 * Builds a squad for one mission against a money budget and hands it on. ShowForMission empties
 * the slots and the budget, then Setup takes the mission's presets and picks a department for the
 * list. Later clicks go through OnEvent to Take, RemoveVehicle or RemovePerson, which keep the
 * counts, the slot pictures and the remaining money in step and refill the list. Send either turns
 * the squad into a TransEvacLoad for a vehicle in the scene or schedules the mission start. The
 * key in mKey ties these steps together: it selects the variants, the preset entries and the
 * mission.
 */
#include "Gui/cvi3transevacmenu.h"

#include "Game/ecampaign.h"
#include "Game/eunitcatalog.h"
#include "Game/game.h"
#include "Gui/frontcontroller.h"
#include "Gui/ingamewindows.h"
#include "Gui/nocase.h"
#include "Gui/sysutil.h"
#include "Gui/unitportraits.h"
#include "Gui/uivi3blinktext.h"
#include "Gui/uivi3squadlist.h"
#include "Gui/freeplaypricing.h"
#include "baselib/console/console.h"
#include "ui/uidefine.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimanager.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"
#include "ui/uitogglebutton.h"
#include "units/evehicle.h"
#include "units/vehicleroletransevac.h"
#include "world/escene.h"

namespace transevac_local {

TransportAidTable& Table() {
  static TransportAidTable* table = new TransportAidTable();  // lives to the process end
  return *table;
}

// Gives null both for an unknown id and for an element of another class, so callers check one
// case.
template <class T>
T* FindChild(UIContainer& window, const BLWString& id) {
  return dynamic_cast<T*>(window.FindElementById(id.ToNarrow().Text()));
}

UIElement* FindElement(UIContainer& window, const char* id) {
  UIBase* found = window.FindElementById(id);
  return found != nullptr ? found->AsElement() : nullptr;
}

// An empty result means that there is no default picture; SetSlot then leaves the button's images
// as they are.
BLWString DefineImage(UIContainer* container, const char* name) {
  if (container == nullptr) return BLWString();
  if (UIDefine* define = container->FindDefine(BLString(name), true))
    if (const char16_t* image = define->FindAttribute(u"image")) return BLWString(image);
  return BLWString();
}

// The IsDestroyed test comes first so that GetInstance is not called on a campaign that is gone.
const ECampaignMission* CampaignMission(int index) {
  if (ECampaign::IsDestroyed()) return nullptr;
  return ECampaign::GetInstance()->FindMission(index);
}

}  // namespace transevac_local

using namespace transevac_local;

// The index ties each name to the button "group0" to "group3" and to the counts in Setup, so the
// order must match the layout.
const char16_t* const CVi3TransevacMenu::kDepartments[4] = {u"Fire Dept", u"THW", u"Police", u"Ambulance"};

CVi3TransevacMenu::CVi3TransevacMenu() = default;
CVi3TransevacMenu::~CVi3TransevacMenu() = default;

bool CVi3TransevacMenu::ReloadTransportAid(const char* file) { return Table().Load(file); }

TransportAidTable& CVi3TransevacMenu::GetTable() { return Table(); }

// ---------------------------------------------------------------- layout

bool CVi3TransevacMenu::LoadLayout() {
  // Only a layout that fails to load makes this false. A widget that is not found stays null, and
  // the methods that use it test for that.
  if (!LoadFromFile(kLayout)) return false;
  mContainer = FindElement(*this, "transevac_menu");
  mSend = FindChild<UIGeneralButton>(*this, BLWString(u"btnSend"));
  mList = FindChild<UIVi3SquadList>(*this, BLWString(u"listSquads"));
  mCurrentText = FindChild<UIStaticText>(*this, BLWString(u"currentBudget"));
  mRemainingText = FindChild<UIVi3BlinkText>(*this, BLWString(u"remainingBudget"));
  mInfo = FindElement(*this, "info");
  mBackground = FindChild<UIStaticBitmap>(*this, BLWString(u"background"));
  for (int i = 0; i < 4; ++i) mGroups[i] = FindChild<UIToggleButton>(*this, BLWString::Printf(u"group%d", i));
  for (int i = 0; i < kPersons; ++i) mCrewSlots[i] = FindChild<UIGeneralButton>(*this, BLWString::Printf(u"crew%d", i));
  for (int i = 0; i < kVehicles; ++i)
    mVehicleSlots[i] = FindChild<UIGeneralButton>(*this, BLWString::Printf(u"vehicle%d", i));
  if (mList != nullptr) mList->SetUnavailableTooltip(BLWString(u"ID_TOOLTIP_SQUADNOTAVAILABLE"));
  UIContainer* container = mContainer != nullptr ? dynamic_cast<UIContainer*>(mContainer) : nullptr;
  // The defines are looked up from the inner container when it is one, otherwise from the window
  // itself.
  mDefaultCrewImage = DefineImage(container != nullptr ? container : this, "defButtonImgSlot");
  mDefaultVehicleImage = DefineImage(container != nullptr ? container : this, "defButtonImgSlotVehicle");
  // The table is read with each layout load, before Setup asks it for presets; the result does not
  // decide whether the menu opens.
  Table().Load();
  return true;
}

// Drops the widget pointers before the base class clears the window. The squad, the budget and the
// key are left alone, so their getters still answer after closing.
void CVi3TransevacMenu::Clear() {
  mContainer = nullptr;
  mSend = nullptr;
  mList = nullptr;
  mCurrentText = nullptr;
  mRemainingText = nullptr;
  mInfo = nullptr;
  mBackground = nullptr;
  for (auto& b : mGroups) b = nullptr;
  for (auto& b : mCrewSlots) b = nullptr;
  for (auto& b : mVehicleSlots) b = nullptr;
  UITransitionDialog::Clear();
}

// ---------------------------------------------------------------- show, setup, send

void CVi3TransevacMenu::Activate() {
  for (UIElement* e : {mContainer, static_cast<UIElement*>(mCurrentText), mInfo, static_cast<UIElement*>(mRemainingText)})
    if (e != nullptr) e->Show();
  for (UIToggleButton* b : mGroups)
    if (b != nullptr) b->Show();
  // Emptying all the slots goes together with ResetChosen below, so that the pictures and the
  // counts agree.
  for (UIGeneralButton* b : mCrewSlots) SetSlot(b, nullptr, mDefaultCrewImage);
  for (UIGeneralButton* b : mVehicleSlots) SetSlot(b, nullptr, mDefaultVehicleImage);
  ResetChosen();
  mBudget = mRemaining = 0;
  ShowBudgets();
  // No mission and no department: the next SelectDepartment cannot match the current one and
  // therefore fills the list.
  mKey = -1;
  mDepartment = BLWString();
  if (UIManager* manager = UIManager::GetExisting()) manager->DisableTutorialMode();
  if (mBackground != nullptr) mBackground->ChangeBitmap(BLWString(u"base:UI/Game/black4x4.dds"), false);
  if (gGame != nullptr) gGame->Pause(false);
}

// The mission's picture is set after Activate, which puts a plain black one there first. Mission 3
// gives "bg_m03.dds".
void CVi3TransevacMenu::ShowForMission(int mission) {
  if (!IsOpen()) OpenAndShow();
  Show();
  Activate();
  if (mBackground != nullptr)
    mBackground->ChangeBitmap(BLWString::Printf(u"mod:ui/game/loading/bg_m%02d.dds", mission), false);
}

void CVi3TransevacMenu::Deactivate() {
  if (IsOpen()) Close();
}

// The clamping affects just the displayed amounts; mBudget and mRemaining keep their 64-bit values
// for the price checks.
void CVi3TransevacMenu::ShowBudgets() {
  if (mCurrentText != nullptr) mCurrentText->SetText(FormatMoney(freeplaypricing::ClampMoney(mBudget), true));
  if (mRemainingText != nullptr) mRemainingText->SetText(FormatMoney(freeplaypricing::ClampMoney(mRemaining), true));
}

// Takes the presets first, because that sets mKey, which every list fill below needs. It then
// fills the list once per department to count the units, enables the buttons of those that have
// some, and selects one. An unknown mission takes no presets and leaves mKey as it was.
void CVi3TransevacMenu::Setup(int mission) {
  if (const ECampaignMission* entry = CampaignMission(mission)) TakePresets(mission, entry->transevacBudget);
  int counts[4] = {0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    // With the current department empty, SelectDepartment cannot return early, so the count comes
    // from a fresh fill.
    mDepartment = BLWString();
    SelectDepartment(BLWString(kDepartments[i]));
    counts[i] = mList != nullptr ? mList->GetItemCount() : 0;
    if (mGroups[i] != nullptr) {
      if (counts[i] > 0) mGroups[i]->Enable();
      else mGroups[i]->Disable();
    }
  }
  mDepartment = BLWString();
  // The first department with units in the order fire, police, ambulance, technical.
  for (int i : {0, 2, 3, 1}) {
    if (counts[i] > 0) {
      SelectDepartment(BLWString(kDepartments[i]));
      return;
    }
  }
  // This name matches none of the four departments, so all the buttons end up unchecked.
  SelectDepartment(BLWString(u"Dummy"));
}

// Adds to the squad as it stands without emptying it, so ResetChosen has to run first when a new
// squad is wanted. The list is not refilled here; Setup does that by selecting a department
// afterwards.
void CVi3TransevacMenu::TakePresets(int key, int64_t budget) {
  mKey = key;
  mBudget = budget;
  mRemaining = budget;
  ShowBudgets();
  if (gUnitCatalog == nullptr) return;
  for (const TransportAidEntry& entry : Table().GetEntries(key)) {
    const EUnit* unit =
        entry.vehicle ? gUnitCatalog->FindVehicle(entry.unitName) : gUnitCatalog->FindUnitName(entry.unitName);
    // The kind must match the entry, because Take casts the variant by the flag it is given.
    if (unit == nullptr || unit->isVehicle != entry.vehicle) continue;
    // Each preset stops as soon as a slot or the money runs out: a huge count costs nothing.
    for (int n = 0; n < entry.count; ++n)
      if (!Take(unit, entry.vehicle, true)) break;
  }
}

// A special mission is already running, so the squad goes into the first transport vehicle of the
// scene and the paused game resumes. Any other key schedules the start of its mission, and the
// chosen units stay stored after the menu closes.
void CVi3TransevacMenu::Send() {
  const ECampaignMission* mission = CampaignMission(mKey);
  if (mission != nullptr && mission->specialMission) {
    EVehicle* transport = gScene != nullptr ? gScene->FirstVehicleOfType(VehicleRoleTransEvac::kType) : nullptr;
    if (auto* role = transport != nullptr ? dynamic_cast<VehicleRoleTransEvac*>(transport->GetRole()) : nullptr)
      role->LoadFromMenu(GetLoad());
    else
      LogPrintf("!CVi3TransevacMenu::Send: no transport vehicle in the world takes the squad");
    // Must follow GetLoad, which reads the counts that this sets to zero.
    ResetChosen();
    if (gGame != nullptr) gGame->Resume();
  } else if (gGame != nullptr) {
    gGame->ScheduleMissionStart(mKey, true);
  }
  Deactivate();
}

// ---------------------------------------------------------------- departments and the list

void CVi3TransevacMenu::SelectDepartment(const BLWString& department) {
  // The buttons work as one group. They are set even when the department stays the same, so that a
  // second press on the current button leaves it checked.
  for (int i = 0; i < 4; ++i)
    if (mGroups[i] != nullptr) mGroups[i]->SetChecked(SameNameNoCase(department, BLWString(kDepartments[i])));
  // An empty current department does not count as a match, which is how Setup forces a refill.
  if (!mDepartment.IsEmpty() && SameNameNoCase(department, mDepartment)) return;
  mDepartment = department;
  Refill();
}

// Runs after a change of department and after each unit the player adds or removes. The left-out
// units are marked after the fill, since the marks apply to the list's new content.
void CVi3TransevacMenu::Refill() {
  if (mList == nullptr) return;
  mList->Fill(mDepartment, false, mKey);
  ApplyPresets();
}

void CVi3TransevacMenu::ApplyPresets() {
  if (mList == nullptr || gUnitCatalog == nullptr) return;
  for (const TransportAidEntry& entry : Table().GetEntries(mKey)) {
    // The count -1 marks a unit that is left out of the mission: it is switched to unavailable in
    // the list. Entries with other counts are presets for TakePresets.
    if (entry.count != -1) continue;
    const EUnit* unit =
        entry.vehicle ? gUnitCatalog->FindVehicle(entry.unitName) : gUnitCatalog->FindUnitName(entry.unitName);
    const EUnitVariant* variant = unit != nullptr ? UIVi3SquadList::VariantForKey(*unit, mKey) : nullptr;
    if (variant != nullptr) mList->SetUnitAvailable(variant->name, false);
  }
}

// ---------------------------------------------------------------- the squad

void CVi3TransevacMenu::SetSlot(UIGeneralButton* button, const TransevacChoice* choice, const BLWString& defaultImage) {
  // Without a choice the slot loses its tooltip and gets the default image. With one, defaultImage
  // is not used, and the four button states get their files from the choice's picture base:
  // "a/icon" becomes "a/icon_on.dds", "a/icon_ov.dds" and "a/icon_cl.dds".
  if (button == nullptr) return;
  button->Show();
  if (choice == nullptr) {
    button->SetTooltip(BLWString(u""));
    if (!defaultImage.IsEmpty()) button->SetAllStateImages(defaultImage);
    return;
  }
  button->SetStateImage(choice->image + u"_on.dds", UIS_NORMAL);
  button->SetStateImage(choice->image + u"_on.dds", UIS_DISABLED);
  button->SetStateImage(choice->image + u"_ov.dds", UIS_HIGHLIGHTED);
  button->SetStateImage(choice->image + u"_cl.dds", UIS_PRESSED);
  button->SetTooltip(choice->tooltip);
}

// Puts one unit into the next slot and pays for it. The variant, the free slot and the money are
// checked before anything is stored, so a refusal leaves the squad and the budget unchanged.
bool CVi3TransevacMenu::Take(const EUnit* unit, bool vehicle, bool fromPreset) {
  if (unit == nullptr) return false;
  const EUnitVariant* variant = UIVi3SquadList::VariantForKey(*unit, mKey);
  if (variant == nullptr) return false;
  // A reference to the member: it serves as the index of the first free slot until it is raised
  // further down. Chosen units fill the indices from 0 without gaps.
  int& count = vehicle ? mVehicleCount : mPersonCount;
  if (count >= (vehicle ? kVehicles : kPersons)) return false;
  // A price equal to the remaining money is accepted: 500 left and a price of 500 leave 0. The
  // amount blinks for a player's try, not for a preset, and a running blink is not restarted.
  if (mRemaining < variant->price) {
    if (!fromPreset && mRemainingText != nullptr && !mRemainingText->IsBlinking()) mRemainingText->SetBlinking(true, 5.0f);
    return false;
  }
  TransevacChoice& choice = vehicle ? mVehicles[count] : mPersons[count];
  // Clears what an earlier squad left in this entry, since ResetChosen lowers the counts alone and
  // a person does not set loadSpace or speed.
  choice = TransevacChoice();
  choice.unitName = variant->name.IsEmpty() ? unit->name : variant->name;
  choice.price = variant->price;
  choice.space = variant->space;
  choice.tooltip = variant->texts.tooltip;
  if (vehicle) {
    // The cast is unchecked: the vehicle flag has to agree with the unit's kind, which is up to
    // the callers.
    const auto* car = static_cast<const EVehicleVariant*>(variant);
    choice.prototype = car->prototype;
    choice.alternative = car->alternative;
    choice.loadSpace = car->loadspace;
    choice.speed = car->speed;
    choice.image = BLWString::Printf(u"%sicon", unit->folder.c_str());
  } else {
    const auto* person = static_cast<const EPersonnelVariant*>(variant);
    // Without a campaign, level 0 is used. The level decides the prototype, and the prototype in
    // turn selects the portrait, so this order matters.
    int level = 0;
    if (!ECampaign::IsDestroyed()) level = ECampaign::GetInstance()->GetUnitUpgradeLevel(unit->name);
    if (const EUnitLevel* entry = person->LevelOrBase(level)) {
      choice.prototype = entry->prototype;
      choice.alternative = entry->alternative;
    }
    const UnitPortraits* portraits = ingame::Portraits();
    const UnitPortrait* portrait = portraits != nullptr ? portraits->GetPortrait(choice.prototype) : nullptr;
    // A portrait without a name counts as none, and the variant's own icon is used instead.
    if (portrait != nullptr && !portrait->name.IsEmpty())
      choice.image = BLWString::Printf(u"%sicon_%s", portrait->unitFolder.c_str(), portrait->name.c_str());
    else
      choice.image = variant->texts.icon;
  }
  // Has to come before the count goes up, because count still points at the new unit's slot.
  SetSlot(vehicle ? mVehicleSlots[count] : mCrewSlots[count], &choice, BLWString());
  ++count;
  mRemaining -= variant->price;
  ShowBudgets();
  if (mRemainingText != nullptr) mRemainingText->SetBlinking(false, 0.0f);
  // Presets skip the refill, which would otherwise run once for every unit taken.
  if (!fromPreset) Refill();
  return true;
}

bool CVi3TransevacMenu::AddVehicle(const EUnit* unit) { return Take(unit, true, false); }
bool CVi3TransevacMenu::AddPerson(const EUnit* unit) { return Take(unit, false, false); }

// Accepts a name just while the menu is visible and the list offers that unit, so a caller by name
// cannot add what the list does not offer.
bool CVi3TransevacMenu::AddVehicleByName(const BLWString& unitName) {
  if (!IsVisible() || mList == nullptr || !mList->IsUnitOffered(unitName) || gUnitCatalog == nullptr) return false;
  return AddVehicle(gUnitCatalog->FindVehicle(unitName));
}

bool CVi3TransevacMenu::AddPersonByName(const BLWString& unitName) {
  if (!IsVisible() || mList == nullptr || !mList->IsUnitOffered(unitName) || gUnitCatalog == nullptr) return false;
  const EUnit* unit = gUnitCatalog->FindUnitName(unitName);
  // FindUnitName can return a vehicle as well, which must not reach Take as a person.
  return unit != nullptr && !unit->isVehicle && AddPerson(unit);
}

// Refunds the price and closes the gap. Removing index 0 of three vehicles moves 1 to 0 and 2 to
// 1, then empties slot 2 and leaves a count of 2. An index outside the squad changes nothing.
void CVi3TransevacMenu::RemoveVehicle(int index) {
  if (index < 0 || index >= mVehicleCount) return;
  // The refund is read before the shift below overwrites this entry.
  mRemaining += mVehicles[index].price;
  for (int i = index; i + 1 < mVehicleCount; ++i) {
    mVehicles[i] = mVehicles[i + 1];
    SetSlot(mVehicleSlots[i], &mVehicles[i], BLWString());
  }
  --mVehicleCount;
  mVehicles[mVehicleCount] = TransevacChoice();
  SetSlot(mVehicleSlots[mVehicleCount], nullptr, mDefaultVehicleImage);
  ShowBudgets();
  Refill();
}

// Works as RemoveVehicle does, on the crew slots. The pictures move along with the entries because
// OnEvent takes a button's index as the index of the person.
void CVi3TransevacMenu::RemovePerson(int index) {
  if (index < 0 || index >= mPersonCount) return;
  mRemaining += mPersons[index].price;
  for (int i = index; i + 1 < mPersonCount; ++i) {
    mPersons[i] = mPersons[i + 1];
    SetSlot(mCrewSlots[i], &mPersons[i], BLWString());
  }
  --mPersonCount;
  mPersons[mPersonCount] = TransevacChoice();
  SetSlot(mCrewSlots[mPersonCount], nullptr, mDefaultCrewImage);
  ShowBudgets();
  Refill();
}

// True for a unit that the list offers or that is already chosen; names compare without regard to
// case. A hidden menu contains nothing.
bool CVi3TransevacMenu::IsUnitInMenu(const BLWString& unitName) const {
  if (!IsVisible()) return false;
  if (mList != nullptr && mList->IsUnitOffered(unitName)) return true;
  for (int i = 0; i < mPersonCount; ++i)
    if (SameNameNoCase(mPersons[i].unitName, unitName)) return true;
  for (int i = 0; i < mVehicleCount; ++i)
    if (SameNameNoCase(mVehicles[i].unitName, unitName)) return true;
  return false;
}

// The pointer leads into the array, so a later removal can put another person behind it.
const TransevacChoice* CVi3TransevacMenu::GetChosenPerson(int index) const {
  return index >= 0 && index < mPersonCount ? &mPersons[index] : nullptr;
}

const TransevacChoice* CVi3TransevacMenu::GetChosenVehicle(int index) const {
  return index >= 0 && index < mVehicleCount ? &mVehicles[index] : nullptr;
}

// The old entries stay in the arrays beyond the counts. Slot pictures and money are not touched;
// the caller has to see to those.
void CVi3TransevacMenu::ResetChosen() {
  mPersonCount = 0;
  mVehicleCount = 0;
}

// The reference is to mLoad, which the next call overwrites. A vehicle carries its figures, a
// person just the unit name.
const TransEvacLoad& CVi3TransevacMenu::GetLoad() {
  mLoad = TransEvacLoad();
  for (int i = 0; i < mVehicleCount; ++i) {
    TransEvacLoad::Vehicle v;
    v.prototype = mVehicles[i].prototype;
    v.second = mVehicles[i].alternative;
    v.passengers = mVehicles[i].space;
    v.transports = mVehicles[i].loadSpace;
    v.speed = static_cast<float>(mVehicles[i].speed);
    mLoad.vehicles.push_back(v);
  }
  for (int i = 0; i < mPersonCount; ++i) {
    TransEvacLoad::Person p;
    p.unit = mPersons[i].unitName;
    mLoad.persons.push_back(p);
  }
  return mLoad;
}

// ---------------------------------------------------------------- events

bool CVi3TransevacMenu::OnEvent(const UIEvent& event) {
  const UIBase* sender = event.GetSender();
  const int type = event.GetType();
  // Departments react to the press, slots and the send button to the release.
  if (sender != nullptr && type == UIE_PRESSED)
    for (int i = 0; i < 4; ++i)
      if (sender == mGroups[i]) {
        SelectDepartment(BLWString(kDepartments[i]));
        return true;
      }
  if (sender != nullptr && type == UIE_RELEASED) {
    // The loop ends at the count, so a click on an empty slot goes on to the base class. The
    // return right after the removal matters, because the entries have shifted by then.
    for (int i = 0; i < mVehicleCount; ++i)
      if (sender == mVehicleSlots[i]) {
        RemoveVehicle(i);
        return true;
      }
    for (int i = 0; i < mPersonCount; ++i)
      if (sender == mCrewSlots[i]) {
        RemovePerson(i);
        return true;
      }
    if (sender == mSend) {
      Send();
      return true;
    }
  }
  // The base dialog comes first for all other events; when it does not handle one, no unit is
  // added.
  if (!UITransitionDialog::OnEvent(event)) return false;
  if (type == UIE_PRESSED && sender != nullptr && mList != nullptr) {
    UIElement* element = const_cast<UIBase*>(sender)->AsElement();
    // A press counts as a choice in the list when the pressed element's parent is a squad list
    // element.
    if (element != nullptr && dynamic_cast<UIVi3SquadListElement*>(element->GetParent()) != nullptr)
      if (const SquadListEntry* entry = mList->GetSelectedEntry()) {
        // The entry is read before the unit is added, because a successful Take refills the list.
        const EUnit* unit = entry->GetUnit();
        if (entry->vehicle) AddVehicle(unit);
        else AddPerson(unit);
      }
  }
  return true;
}
