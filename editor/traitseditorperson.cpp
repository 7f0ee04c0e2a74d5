/*
 * Loads a person's values into one reusable dialog, lets buttons and lists change them as caption
 * text, and parses the captions back on Ok. The constructor builds the dialog hidden and fills its
 * fixed lists; Open copies the person in, OnEvent reacts to the controls, and Write stores the
 * result before Close drops the person. The tables below tie the dialog to stored numbers: a fixed
 * list entry's data is its table index, and a radio button sits in its group's array at the value
 * it stands for. Lookups by name can yield null, so they are checked before use.
 */
#include "editor/traitseditorperson.h"
#include "editor/tools/toolhelpers.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>

#include "baselib/strings/blstring.h"
#include "tools/xcheckbox.h"
#include "tools/xcolumnlayout.h"
#include "tools/xcolumnlist.h"
#include "tools/xcolumnlistrow.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xdroplist.h"
#include "tools/xeditbox.h"
#include "tools/xgui.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "tools/xwindow.h"
#include "units/eperson.h"
#include "units/personroleanimal.h"
#include "units/personrolecivilian.h"
#include "units/personrolegangster.h"
#include "units/personroleinfo.h"
#include "units/personrolesquad.h"
#include "world/epath.h"
#include "world/escene.h"

namespace {

// The order carries meaning: the index becomes the entry's data, which Open matches with
// mInjuryReason and Write passes to Injure. Moving an entry changes the reason that is saved.
constexpr const char* kPersonInjuryNames[] = {
    "Unknown", "Fire", "Shot", "Energy", "Drown", "Atomic Contam.", "Chemical Contam.", "Biological Contam."};
// The index is the role number minus one: picking "Squad" at index 1 makes Write call SetRole(2,
// false).
constexpr const char* kPersonRoleNames[] = {"Civilian", "Squad", "Gangster", "Drowning", "Animal"};
// Sorted for the list, not by equipment bit; kEquipmentPositions translates between the two. A
// moved name needs the same change there.
constexpr const char* kPersonEquipmentNames[TraitsEditor_Person::kEquipmentEntries] = {
    "None",        "Bottle",       "Chainsaw",      "Dealer Case",
    "Kovrak Case", "Fireaxe",      "Firehose",      "Fire Extinguisher",
    "Flag",        "Flashgrenade", "Jackhammer",    "Jaws of Life",
    "Jumppad",     "Laptop",       "Megaphon",      "Pistol",
    "Roadblock",   "Rifle",        "Redirect sign", "THW Case",
    "TV Camera",   "Dummy Rifle"};
// Name r belongs to mResistance[r + 1]; element 0 of the person's array has no row and is never
// read or written here.
constexpr const char* kPersonResistanceNames[7] = {
    "Fire", "Shot", "Energy", "Drowning", "Contam. Atomic", "Contam. Chemical", "Contam. Biological"};

// The value is both the stored behaviour and the index into Group::buttons, so it has to stay
// within 0 to 13.
struct PersonRadio {
  const char* caption;
  int value;
};
constexpr PersonRadio kPersonGangsterButtons[] = {
    {"Attack All", 0},         {"Attack Action Force", 1}, {"Guard Hostage", 2},     {"Guard Passage", 3},
    {"Civil armed", 4},        {"Civil unarmed", 5},       {"Throw stones", 6},      {"Fistfight", 7},
    {"Attack squad smart", 8}, {"Throw molotov", 9},       {"Attack all smart", 10}, {"Attack all persons", 11}};
constexpr PersonRadio kPersonSquadButtons[] = {{"Fire Fighter", 1}, {"Police", 2}, {"Rescue", 3}, {"THW", 4}};
// There is no button for 5, so that slot of the group stays null; Open relies on this to notice
// behaviours it can't display.
constexpr PersonRadio kPersonCivilianButtons[] = {{"Normal", 0},   {"Gazer", 1}, {"Hostage", 2}, {"Taxi user", 3},
                                                  {"Bus user", 4}, {"Panic", 6}, {"Zombie", 7}};
constexpr PersonRadio kPersonAnimalButtons[] = {
    {"Normal", 0},          {"Cat", 1},           {"Sheep", 2},      {"Cow", 3},         {"Wolf", 4},
    {"Horse", 5},           {"Deer", 6},          {"Crow", 7},       {"flying Dove", 8}, {"Seagull", 9},
    {"Attacking Wolf", 10}, {"walking Dove", 11}, {"Polarbear", 12}, {"Dog", 13}};
// These values exist only in the dialog. Open derives them from the person's default flag and
// group name, and Write turns them back into those two.
constexpr PersonRadio kPersonPoolButtons[] = {{"None", 0}, {"Default pool", 1}, {"Custom pool", 2}};

// A click event moves the field by click, a value-changed event by held; low and high bound the
// result. The format has to suit the integer flag, since Step passes an int or a double
// accordingly.
struct PersonStepper {
  const char* base;  // the field is base + "Value", the buttons base + "M" and base + "P"
  float click, held, low, high;
  const char* format;
  bool integer;
};
// high < 0: the person's maximum health (-1) or life (-2).
constexpr PersonStepper kPersonSteppers[] = {
    {"Health", 1, 10, 1, -1, "%4.0f", false},
    {"Life", 1, 10, 0, -2, "%4.0f", false},
    {"InjuredLifeDrain", 0.25f, 1, 0, 1000, "%.2f", false},
    {"ContamLifeDrain", 0.25f, 1, 0, 1000, "%.2f", false},
    {"MedicateLifeGain", 0.25f, 1, 0, 1000, "%.2f", false},
    {"ReactionRange", 0.5f, 5, 0, 1000, "%7.02f", false},
    {"SightAngle", 1, 3, 0, 360, "%3.0f", false},
    {"ShootRange", 0.5f, 5, 0, 1000, "%7.02f", false},
    {"Spread", 1, 3, 0, 360, "%3.0f", false},
    {"ShootPower", 1, 2, 0, 9999, "%4.0f", false},
    {"ShootFreq", 250, 500, 0, 60000, "%4i", true},
    {"CivilsFlee", 1, 10, 0, 1500, "%7.02f", false},
};
// Index of "ReactionRange". From here to the end of the table the steppers belong to gangsters and
// are hidden for other roles, so a common stepper has to be inserted before this point and the
// index raised.
constexpr int kPersonFirstGangsterStepper = 5;
constexpr const char* kPersonGangsterLabels[] = {"ReactionRangeLabel",  "SightAngleLabel", "ShootRangeLabel",
                                                 "SpreadLabel",         "ShootPowerLabel", "ShootFreqLabel",
                                                 "CivilsFleeRangeLabel"};
constexpr const char* kPersonInjuredControls[] = {"LifeLabel",         "LifeValue",    "LifeM",      "LifeP",
                                                  "InjuryReasonLabel", "InjuryReason", "BloodPuddle"};

// Rebuilds the list from the scene's paths and selects the stored one, ignoring case. An empty
// name, or one that no path in the scene carries, selects "none".
void PersonFillPathList(XDropList* list, const BLWString& stored) {
  if (list == nullptr) return;
  list->Clear();
  list->AddItem("none", 0);
  if (gScene != nullptr)
    for (auto* n = gScene->mPaths.First(); n != nullptr; n = gScene->mPaths.Next(n))
      if (n->value != nullptr) list->AddItem(n->value->GetWideName().ToNarrow().Text(), 0);
  // Sorting comes before the search, because the search selects by position and sorting would
  // shift it.
  list->Sort(true);
  const BLString name = stored.ToNarrow();
  const char* wanted = name.Length() > 0 ? name.Text() : "none";
  for (int i = 0; i < list->GetCount(); ++i)
    if (toolhelpers::SameNoCase(list->GetItemTextByIndex(i), wanted)) {
      list->SelectByIndex(i);
      return;
    }
  list->Select(list->FindItem("none"));
}

// Counterpart of PersonFillPathList: "none" becomes an empty name. With no list or no selection
// the stored name is left as it was.
void PersonReadPathList(const XDropList* list, BLWString& stored) {
  if (list == nullptr || list->GetSelected() < 0) return;
  const char* text = list->GetItemText(list->GetSelected());
  if (text == nullptr) return;
  stored = toolhelpers::SameNoCase(text, "none") ? BLWString(u"") : BLString(text).ToWide();
}

// The fallback covers only a missing control. Text that doesn't start with a number parses as 0,
// as atof defines.
float PersonFieldFloat(const XControl* control, float fallback) {
  return control != nullptr ? float(std::atof(control->GetCaption().Text())) : fallback;
}

// The selected entry's place in its table, -1 for none.
int PersonSelectedValue(const XDropList* list) {
  if (list == nullptr || list->GetSelected() < 0) return -1;
  return int(list->GetItemData(list->GetSelected()));
}

}  // namespace

// Runs once per editor; the dialog is then reused for each person. If it can't be allocated,
// mDialog stays null, GetControl yields null and Open returns at once.
TraitsEditor_Person::TraitsEditor_Person() {
  mDialog = new (std::nothrow) XDialog(kDialogFile, "Traits Editor", this, 19, -1, -1);
  if (mDialog == nullptr) return;
  if (mDialog->GetWindow() != nullptr) mDialog->GetWindow()->Show(false);
  // The layout's lists come with one empty entry; only the named ones stay, each holding its
  // place in its table.
  if (auto* reason = dynamic_cast<XDropList*>(mDialog->GetControl("InjuryReason"))) {
    reason->Clear();
    for (int i = 0; i < int(std::size(kPersonInjuryNames)); ++i) reason->AddItem(kPersonInjuryNames[i], i);
    reason->SelectByData(0);
  }
  if (auto* role = dynamic_cast<XDropList*>(mDialog->GetControl("Role"))) {
    role->Clear();
    for (int i = 0; i < int(std::size(kPersonRoleNames)); ++i) role->AddItem(kPersonRoleNames[i], i);
  }
  // One row per radio group, so that all are filled by the same loop. A group missing from the
  // layout keeps a null pointer, which SelectValue and SelectedValue treat as nothing to do.
  const struct {
    Group* group;
    const char* name;
    const PersonRadio* buttons;
    int count;
  } groups[] = {
      {&mGangster, "GangsterBehaviour", kPersonGangsterButtons, int(std::size(kPersonGangsterButtons))},
      {&mSquad, "Actionforce", kPersonSquadButtons, int(std::size(kPersonSquadButtons))},
      {&mCivilian, "Civilian", kPersonCivilianButtons, int(std::size(kPersonCivilianButtons))},
      {&mAnimal, "Animal", kPersonAnimalButtons, int(std::size(kPersonAnimalButtons))},
      {&mPool, "MessagePool", kPersonPoolButtons, int(std::size(kPersonPoolButtons))},
  };
  for (const auto& g : groups) {
    g.group->group = dynamic_cast<XRadioGroup*>(mDialog->GetControl(g.name));
    if (g.group->group == nullptr) continue;
    // Stored by value, not by order of creation: the civilian "Panic" is the sixth button added
    // but lands in buttons[6], leaving buttons[5] null.
    for (int i = 0; i < g.count; ++i)
      g.group->buttons[g.buttons[i].value] = g.group->group->AddButton(g.buttons[i].caption);
    g.group->group->Arrange();
  }
  if (auto* equipment = dynamic_cast<XDropList*>(mDialog->GetControl("Equipment"))) {
    equipment->Clear();
    for (int i = 0; i < kEquipmentEntries; ++i) equipment->AddItem(kPersonEquipmentNames[i], i);
  }
  mResistance = dynamic_cast<XColumnList*>(mDialog->GetControl("Resistance"));
  if (mResistance != nullptr) {
    mResistance->SetColumn(0, 0.0f, XColumnLayout::kLabel, "Type");
    mResistance->SetColumn(1, 0.7f, XColumnLayout::kEditBox, "Value");
    // AddRow's return value is the key that FindRow expects, so it is kept for each row instead of
    // assuming it equals the row's position.
    for (int r = 0; r < 7; ++r) {
      mResistanceRows[r] = mResistance->AddRow();
      if (XColumnListRow* row = mResistance->FindRow(mResistanceRows[r]))
        if (XControl* label = row->GetCell(0)) label->SetCaption(kPersonResistanceNames[r]);
    }
    // The "Fire" value is shown but inactive. Write still parses its caption like the other six.
    if (XControl* fire = GetResistanceCell(1)) fire->Activate(false);
  }
}

// The window is taken off the desktop's modal windows before the dialog is deleted, so that the
// desktop isn't left with a pointer to a destroyed window. This matters when the editor goes away
// while still open.
TraitsEditor_Person::~TraitsEditor_Person() {
  if (mDialog != nullptr && mDialog->GetWindow() != nullptr)
    if (XDesktop* desktop = XGUI::GetDesktop()) desktop->RemoveModal(mDialog->GetWindow());
  delete mDialog;
}

XControl* TraitsEditor_Person::GetControl(const char* name) const {
  return mDialog != nullptr ? mDialog->GetControl(name) : nullptr;
}

TraitsEditor_Person::Group* TraitsEditor_Person::FindGroup(const char* name) {
  return const_cast<Group*>(static_cast<const TraitsEditor_Person*>(this)->FindGroup(name));
}

const TraitsEditor_Person::Group* TraitsEditor_Person::FindGroup(const char* name) const {
  if (std::strcmp(name, "GangsterBehaviour") == 0) return &mGangster;
  if (std::strcmp(name, "Actionforce") == 0) return &mSquad;
  if (std::strcmp(name, "Civilian") == 0) return &mCivilian;
  if (std::strcmp(name, "Animal") == 0) return &mAnimal;
  if (std::strcmp(name, "MessagePool") == 0) return &mPool;
  return nullptr;
}

// Gives null for an unknown group name, a value outside 0 to 13, and a value without a button,
// such as "Civilian" with 5.
XRadioButton* TraitsEditor_Person::GetRadioButton(const char* group, int value) const {
  const Group* g = FindGroup(group);
  return g != nullptr && value >= 0 && value < 14 ? g->buttons[value] : nullptr;
}

// Rows count from 1 to match the indices of the person's mResistance, hence the minus one for the
// row ids.
XControl* TraitsEditor_Person::GetResistanceCell(int row) const {
  if (mResistance == nullptr || row < 1 || row > 7) return nullptr;
  XColumnListRow* r = mResistance->FindRow(mResistanceRows[row - 1]);
  return r != nullptr ? r->GetCell(1) : nullptr;
}

bool TraitsEditor_Person::IsShown() const {
  return mDialog != nullptr && mDialog->GetWindow() != nullptr && mDialog->GetWindow()->IsVisible();
}

// A value without a button leaves the current selection alone, so a default selected beforehand
// remains. Open depends on this after ApplyRole.
void TraitsEditor_Person::SelectValue(Group& group, int value) {
  if (group.group == nullptr || value < 0 || value >= 14 || group.buttons[value] == nullptr) return;
  group.group->Select(group.buttons[value]);
}

int TraitsEditor_Person::SelectedValue(const Group& group) {
  if (group.group == nullptr || group.group->GetSelected() == nullptr) return -1;
  for (int v = 0; v < 14; ++v)
    if (group.buttons[v] == group.group->GetSelected()) return v;
  return -1;
}

void TraitsEditor_Person::EnableInjured(bool on) {
  for (const char* name : kPersonInjuredControls)
    if (XControl* control = GetControl(name)) control->Activate(on);
}

// Open calls this before it loads the stored behaviour, since the defaults chosen here would
// otherwise overwrite it. OnEvent calls it when another role is picked, and then the defaults
// stand. The "Drowning" role shows none of the four behaviour groups.
void TraitsEditor_Person::ApplyRole(int role) {
  if (mDialog == nullptr) return;
  if (mCivilian.group != nullptr) mCivilian.group->Show(role == ROLE_CIVILIAN);
  if (role == ROLE_CIVILIAN) {
    SelectValue(mCivilian, 0);
    // Civilians start with the default message pool, other roles with none. In Open the person's
    // own pool setting replaces this at the end.
    SelectValue(mPool, 1);
  } else {
    SelectValue(mPool, 0);
  }
  if (mSquad.group != nullptr) mSquad.group->Show(role == ROLE_SQUAD);
  if (role == ROLE_SQUAD) SelectValue(mSquad, 1);
  const bool gangster = role == ROLE_GANGSTER;
  for (int i = kPersonFirstGangsterStepper; i < int(std::size(kPersonSteppers)); ++i) {
    const BLString base(kPersonSteppers[i].base);
    for (const char* suffix : {"Value", "M", "P"})
      if (XControl* control = GetControl((base + suffix).Text())) control->Show(gangster);
  }
  for (const char* label : kPersonGangsterLabels)
    if (XControl* control = GetControl(label)) control->Show(gangster);
  if (mGangster.group != nullptr) mGangster.group->Show(gangster);
  if (gangster) SelectValue(mGangster, 0);
  if (mAnimal.group != nullptr) mAnimal.group->Show(role == ROLE_ANIMAL);
  if (role == ROLE_ANIMAL) SelectValue(mAnimal, 0);
}

// The pointer is kept until Close and Write stores through it, so the person has to outlive the
// open dialog. Null changes nothing.
void TraitsEditor_Person::Open(EPerson* person) {
  if (person == nullptr || mDialog == nullptr) return;
  mPerson = person;
  mKeptCivilian = -1;
  PersonFillPathList(dynamic_cast<XDropList*>(GetControl("StandardPath")), person->mStandardPath);
  PersonFillPathList(dynamic_cast<XDropList*>(GetControl("EscapePath")), person->mEscapePath);
  if (auto* pools = dynamic_cast<XDropList*>(GetControl("CustomPool"))) {
    pools->Clear();
    if (gScene != nullptr)
      for (auto* n = gScene->mMessageGroups.First(); n != nullptr; n = gScene->mMessageGroups.Next(n))
        pools->AddItem(n->key.Text(), 0);
    // The selection is cleared first, so a group name that is empty or not in the scene leaves the
    // list without one.
    pools->Select(-1);
    for (int i = 0; i < pools->GetCount(); ++i)
      if (person->mMessageGroup.Length() > 0 &&
          toolhelpers::SameNoCase(pools->GetItemTextByIndex(i), person->mMessageGroup.Text()))
        pools->SelectByIndex(i);
    // Inactive until "Custom pool" is selected, either further down or by a click on the pool
    // group.
    pools->Activate(false);
  }
  auto box = [this](const char* name) { return dynamic_cast<XCheckBox*>(GetControl(name)); };
  if (XCheckBox* b = box("Blocked")) b->SetChecked(person->IsFlagSet(OF_BLOCKED));
  if (XCheckBox* b = box("Visible")) b->SetChecked(!person->mHidden);
  if (XCheckBox* b = box("Usable")) b->SetChecked(person->IsFlagSet(OF_USABLE));
  auto setText = [this](const char* name, const char* format, double value) {
    if (XControl* control = GetControl(name)) control->SetCaption(BLString::Printf(format, value).Text());
  };
  setText("HealthValue", "%4.0f", person->mHealth);
  const bool injured = person->mState >= EPerson::PERSONSTATE_INJURED;
  if (XCheckBox* b = box("Injured")) b->SetChecked(injured);
  setText("LifeValue", "%4.0f", person->mLife);
  if (auto* reason = dynamic_cast<XDropList*>(GetControl("InjuryReason"))) reason->SelectByData(person->mInjuryReason);
  if (XCheckBox* b = box("BloodPuddle")) b->SetChecked(person->mBloodPuddle);
  EnableInjured(injured);
  setText("InjuredLifeDrainValue", "%.2f", person->mInjuredLifeDrain);
  setText("ContamLifeDrainValue", "%.2f", person->mContaminationDamage);
  setText("MedicateLifeGainValue", "%.2f", person->mMedicalLifeGain);
  const char* contamination[3] = {"Atomic", "Chemical", "Biological"};
  for (int k = 0; k < 3; ++k)
    if (XCheckBox* b = box(contamination[k])) b->SetChecked(person->mContamination[k]);
  if (XCheckBox* b = box("Fleeing")) b->SetChecked(person->IsFleeing());
  if (auto* equipment = dynamic_cast<XDropList*>(GetControl("Equipment"))) {
    // Counts how many shifts empty the value, which is the place of its highest set bit plus one.
    // Equipment 8 takes 4 shifts, and kEquipmentPositions[4] is 12, "Jumppad"; 0 takes none and
    // gives "None". With several bits set only the highest counts, and a bit beyond the table also
    // gives "None". The unsigned cast makes a negative value shift down to zero, so that the loop
    // ends.
    int bit = 0;
    for (uint32_t v = uint32_t(person->mEquipment); v != 0; v >>= 1) ++bit;
    equipment->SelectByData(bit < kEquipmentEntries ? kEquipmentPositions[bit] : 0);
  }
  for (int r = 1; r <= 7; ++r)
    if (XControl* cell = GetResistanceCell(r)) {
      // One decimal is kept: 0.33 is shown as 0.3, and that is what Write parses back.
      cell->SetCaption(BLString::Printf("%.1f", double(person->mResistance[r])).Text());
      if (auto* edit = dynamic_cast<XEditBox*>(cell)) edit->SetFreeInput(true);
    }
  const int role = person->GetRole();
  if (auto* roles = dynamic_cast<XDropList*>(GetControl("Role"))) {
    // The list counts roles from 0. A role outside the range leaves nothing selected, and Write
    // then stores nothing unless a role is picked.
    if (role >= ROLE_CIVILIAN && role <= ROLE_ANIMAL)
      roles->SelectByData(role - 1);
    else
      roles->Select(-1);
  }
  ApplyRole(role);
  PersonRoleInfo* info = person->GetRoleInfo();
  if (role == ROLE_CIVILIAN) {
    // A stored 5 has no button, so "Normal" from ApplyRole stays selected and mKeptCivilian
    // becomes 5. On Ok, Write finds value 0 with a kept behaviour and leaves the 5 in place; had
    // "Gazer" been picked, it would store 1.
    const int behaviour = person->GetBehaviour();
    if (behaviour >= 0 && behaviour < 14 && mCivilian.buttons[behaviour] != nullptr)
      SelectValue(mCivilian, behaviour);
    else
      mKeptCivilian = behaviour;
  } else if (role == ROLE_SQUAD) {
    const int behaviour = person->GetBehaviour();
    // Values outside 1 to 4 have no button and are shown as 1, "Fire Fighter".
    SelectValue(mSquad, behaviour >= 1 && behaviour <= 4 ? behaviour : 1);
  } else if (role == ROLE_GANGSTER) {
    if (auto* gangster = dynamic_cast<PersonRoleGangster*>(info)) {
      SelectValue(mGangster, gangster->mBehaviour);
      setText("ReactionRangeValue", "%7.02f", gangster->mWarningRange);
      setText("SightAngleValue", "%3.0f", gangster->mSightAngle);
      setText("ShootRangeValue", "%7.02f", gangster->mShootRange);
      setText("SpreadValue", "%3.0f", gangster->mSpreadAngle);
      setText("ShootPowerValue", "%4.0f", gangster->mShootPower);
      if (XControl* control = GetControl("ShootFreqValue"))
        control->SetCaption(BLString::Printf("%4i", int(gangster->mShootFrequency)).Text());
      setText("CivilsFleeValue", "%7.02f", gangster->mCivilsFleeRange);
    }
  } else if (role == ROLE_ANIMAL) {
    SelectValue(mAnimal, person->GetBehaviour());
  }
  // The default flag outranks the name: a person with both is shown with the default pool.
  if (person->mUseDefaultMessageGroup) {
    SelectValue(mPool, 1);
  } else if (person->mMessageGroup.Length() == 0) {
    SelectValue(mPool, 0);
  } else {
    SelectValue(mPool, 2);
    if (XControl* pools = GetControl("CustomPool")) pools->Activate(true);
  }
  if (XWindow* window = mDialog->GetWindow()) {
    if (XDesktop* desktop = XGUI::GetDesktop()) desktop->AddModal(window);
    window->Show(true);
  }
}

// Serves Ok and Cancel alike. Clearing mPerson first means that a later event finds no person to
// write to.
void TraitsEditor_Person::Close() {
  mPerson = nullptr;
  if (XWindow* window = mDialog != nullptr ? mDialog->GetWindow() : nullptr) {
    window->Show(false);
    if (XDesktop* desktop = XGUI::GetDesktop()) desktop->RemoveModal(window);
  }
}

// Parses the caption, adds the step and prints the bounded result. "Health" at 98 with a held step
// of 10 gives 108, which a maximum of 100 cuts to 100.
void TraitsEditor_Person::Step(const char* field, float step, float low, float high, const char* format, bool integer) {
  XControl* control = GetControl(field);
  if (control == nullptr) return;
  const BLString text = control->GetCaption();
  float value = (integer ? float(std::atoi(text.Text())) : float(std::atof(text.Text()))) + step;
  // The negated comparisons also catch a value that is not a number, which ends up at low. The
  // upper bound is applied last and wins if high lies below low, as for "Health" without a person:
  // low 1, high 0, result 0.
  if (!(value > low)) value = low;
  if (!(value < high)) value = high;
  if (integer)
    control->SetCaption(BLString::Printf(format, int(value)).Text());
  else
    control->SetCaption(BLString::Printf(format, double(value)).Text());
}

// Needs mPerson set, which OnEvent checks. Without a selected role it returns before changing
// anything.
void TraitsEditor_Person::Write() {
  EPerson& person = *mPerson;
  auto* roles = dynamic_cast<XDropList*>(GetControl("Role"));
  const int position = PersonSelectedValue(roles);
  if (position < 0) return;
  auto checked = [this](const char* name) {
    const auto* b = dynamic_cast<XCheckBox*>(GetControl(name));
    return b != nullptr && b->IsChecked();
  };
  auto field = [this](const char* name, float fallback) { return PersonFieldFloat(GetControl(name), fallback); };
  person.mTerrain = 9;
  // The role is set only if it differs, and before GetRoleInfo is called, so that info and the
  // casts below refer to the role chosen in the dialog.
  if (person.GetRole() != position + 1) person.SetRole(position + 1, false);
  PersonRoleInfo* info = person.GetRoleInfo();
  if (info != nullptr) info->mFleeing = checked("Fleeing");
  switch (person.GetRole()) {
    case ROLE_CIVILIAN:
      if (auto* civilian = dynamic_cast<PersonRoleCivilian*>(info)) {
        const int value = SelectedValue(mCivilian);
        // Open selects "Normal" for a behaviour without a button; it stays unless changed.
        if (value >= 0 && !(mKeptCivilian >= 0 && value == 0)) civilian->mBehaviour = value;
      }
      break;
    case ROLE_SQUAD:
      if (auto* squad = dynamic_cast<PersonRoleSquad*>(info)) {
        const int value = SelectedValue(mSquad);
        if (value >= 0) squad->mBehaviour = value;
      }
      // Replaces the 9 that was set above for all roles.
      person.mTerrain = 10;
      break;
    case ROLE_GANGSTER:
      if (auto* gangster = dynamic_cast<PersonRoleGangster*>(info)) {
        const int value = SelectedValue(mGangster);
        // The dialog's fighting values are written after SetBehaviour, so they are the ones that
        // remain whatever that call sets.
        if (value >= 0) gangster->SetBehaviour(value);
        gangster->mWarningRange = field("ReactionRangeValue", gangster->mWarningRange);
        if (XControl* freq = GetControl("ShootFreqValue"))
          gangster->mShootFrequency = std::atoi(freq->GetCaption().Text());
        gangster->mShootPower = field("ShootPowerValue", gangster->mShootPower);
        gangster->mShootRange = field("ShootRangeValue", gangster->mShootRange);
        gangster->mSightAngle = field("SightAngleValue", gangster->mSightAngle);
        gangster->mSpreadAngle = field("SpreadValue", gangster->mSpreadAngle);
        gangster->mCivilsFleeRange = field("CivilsFleeValue", gangster->mCivilsFleeRange);
      }
      break;
    case ROLE_ANIMAL:
      if (auto* animal = dynamic_cast<PersonRoleAnimal*>(info)) {
        const int value = SelectedValue(mAnimal);
        if (value >= 0) animal->mBehaviour = value;
      }
      break;
    default: break;
  }
  // These three boxes are fetched directly rather than through checked, so that a missing control
  // leaves the person's state alone instead of counting as unticked.
  if (auto* b = dynamic_cast<XCheckBox*>(GetControl("Blocked"))) {
    if (b->IsChecked())
      person.SetFlag(OF_BLOCKED);
    else
      person.ClearFlag(OF_BLOCKED);
  }
  if (auto* b = dynamic_cast<XCheckBox*>(GetControl("Visible"))) {
    if (b->IsChecked())
      person.Show();
    else
      person.Hide();
  }
  if (auto* b = dynamic_cast<XCheckBox*>(GetControl("Usable"))) {
    if (b->IsChecked())
      person.SetFlag(OF_USABLE);
    else
      person.ClearFlag(OF_USABLE);
  }
  PersonReadPathList(dynamic_cast<XDropList*>(GetControl("StandardPath")), person.mStandardPath);
  PersonReadPathList(dynamic_cast<XDropList*>(GetControl("EscapePath")), person.mEscapePath);
  person.mHealth = field("HealthValue", person.mHealth);
  if (checked("Injured")) {
    const int reason = PersonSelectedValue(dynamic_cast<XDropList*>(GetControl("InjuryReason")));
    // Life is written after Injure, so the dialog's figure is the one that remains. With no reason
    // selected, 0 ("Unknown") is passed.
    person.Injure(reason >= 0 ? reason : 0, true, -1);
    person.mLife = field("LifeValue", person.mLife);
    // A life of zero or less, or one that is not a number, makes the person dead rather than
    // injured.
    if (!(person.mLife > 0.0f)) {
      person.mState = EPerson::PERSONSTATE_DEAD;
      person.SetComatoseAnimation();
    }
  } else {
    // Reached on each Ok with the box unticked, including for a person who wasn't injured.
    person.Revive();
  }
  // Set after Injure or Revive, so that the check box has the last word.
  person.SetBloodPuddle(checked("BloodPuddle"));
  const float drain = field("InjuredLifeDrainValue", person.mInjuredLifeDrain);
  const float contam = field("ContamLifeDrainValue", person.mContaminationDamage);
  const float gain = field("MedicateLifeGainValue", person.mMedicalLifeGain);
  // Typed text isn't bounded the way Step bounds its results, so negative rates are raised to 0
  // here: -2 becomes 0.
  person.mInjuredLifeDrain = drain > 0.0f ? drain : 0.0f;
  person.mContaminationDamage = contam > 0.0f ? contam : 0.0f;
  person.mMedicalLifeGain = gain > 0.0f ? gain : 0.0f;
  const char* contamination[3] = {"Atomic", "Chemical", "Biological"};
  for (int k = 0; k < 3; ++k) {
    if (checked(contamination[k]))
      person.Contaminate(k);
    else
      person.Decontaminate(k);
  }
  // Reverses the lookup in Open: list position 12 is found at index 4, which gives 1 << 3, or 8.
  // Exactly one bit is stored, or 0 for "None" and for no selection.
  const int equipment = PersonSelectedValue(dynamic_cast<XDropList*>(GetControl("Equipment")));
  if (equipment <= 0) {
    person.SetEquipment(0);
  } else {
    for (int j = 1; j < kEquipmentEntries; ++j)
      if (kEquipmentPositions[j] == equipment) {
        person.SetEquipment(int(1u << (j - 1)));
        break;
      }
  }
  for (int r = 1; r <= 7; ++r)
    if (XControl* cell = GetResistanceCell(r)) person.mResistance[r] = float(std::atof(cell->GetCaption().Text()));
  const int pool = SelectedValue(mPool);
  // "Custom pool" with no entry selected stores an empty name with the default flag off, which
  // Open shows as "None" the next time.
  if (pool == 2) {
    person.mUseDefaultMessageGroup = false;
    const auto* pools = dynamic_cast<XDropList*>(GetControl("CustomPool"));
    const char* text =
        pools != nullptr && pools->GetSelected() >= 0 ? pools->GetItemText(pools->GetSelected()) : nullptr;
    person.mMessageGroup = BLString(text != nullptr ? text : "");
  } else if (pool == 0) {
    person.mUseDefaultMessageGroup = false;
    person.mMessageGroup = BLString("");
  } else {
    // Also taken when no pool button is selected, as SelectedValue then gives -1.
    person.mMessageGroup = BLString("");
    person.mUseDefaultMessageGroup = true;
  }
  // Comes last, when role, flags and injury already have their new values.
  person.UpdateAskable();
}

// Returns true for the events it handles. A control missing from the layout can't match by
// accident, because the sender is known to be non-null by then.
bool TraitsEditor_Person::OnEvent(const XEvent& event) {
  if (event.sender == nullptr || mDialog == nullptr) return false;
  const XControl* sender = event.sender;
  if (event.type == XEV_CLICK || event.type == XEV_VALUE_CHANGED) {
    const bool held = event.type == XEV_VALUE_CHANGED;
    for (const PersonStepper& s : kPersonSteppers) {
      const BLString base(s.base);
      const bool minus = sender == GetControl((base + "M").Text());
      if (!minus && sender != GetControl((base + "P").Text())) continue;
      float high = s.high;
      // The markers -1 and -2 are resolved for each event, so the limit follows the person
      // currently open.
      if (high == -1.0f) high = mPerson != nullptr ? mPerson->mMaxHealth : 0.0f;
      if (high == -2.0f) high = mPerson != nullptr ? mPerson->mMaxLife : 0.0f;
      const float step = held ? s.held : s.click;
      Step((base + "Value").Text(), minus ? -step : step, s.low, high, s.format, s.integer);
      return true;
    }
  }
  if (event.type == XEV_SELECT && sender == GetControl("Role")) {
    const int position = PersonSelectedValue(dynamic_cast<XDropList*>(GetControl("Role")));
    if (position >= 0) ApplyRole(position + 1);
    return true;
  }
  if (event.type != XEV_CLICK) return false;
  if (sender == GetControl("Injured")) {
    const auto* b = dynamic_cast<XCheckBox*>(GetControl("Injured"));
    const bool on = b != nullptr && b->IsChecked();
    EnableInjured(on);
    // Ticking "Injured" puts 0 in the health field and locks its step buttons; unticking restores
    // the maximum and unlocks them. Only captions change here, and the person follows on Ok.
    const float health = on ? 0.0f : (mPerson != nullptr ? mPerson->mMaxHealth : 0.0f);
    if (XControl* value = GetControl("HealthValue"))
      value->SetCaption(BLString::Printf("%4.0f", double(health)).Text());
    if (!on)
      if (auto* puddle = dynamic_cast<XCheckBox*>(GetControl("BloodPuddle"))) puddle->SetChecked(false);
    for (const char* name : {"HealthM", "HealthP"})
      if (XControl* control = GetControl(name)) control->Activate(!on);
    return true;
  }
  // The sender is the group, not the single button, so the selection has to be read back to decide
  // whether the custom list is active.
  if (sender == mPool.group) {
    if (XControl* pools = GetControl("CustomPool")) pools->Activate(SelectedValue(mPool) == 2);
    return true;
  }
  if (sender == GetControl("Cancel")) {
    Close();
    return true;
  }
  if (sender == GetControl("Ok")) {
    // Write has to come before Close, which clears mPerson.
    if (mPerson != nullptr) Write();
    Close();
    return true;
  }
  return false;
}
