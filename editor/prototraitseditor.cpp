/*
 * Fills a modal dialog from one Prototype and writes the edits back when Ok is clicked. The
 * constructor builds the dialog once, and Open then resets it, picks the controls that suit the
 * prototype's kind and loads its values. Until Ok the edits live in the controls, apart from the
 * passenger, transport and smoke counters, which are members changed by OnEvent. Commit reads the
 * controls and counters into mPrototype, while Cancel just closes the window. Open has to run
 * first, since Commit returns without a prototype and relies on the controls already holding its
 * current values.
 */
#include "editor/prototraitseditor.h"

#include <cstdlib>
#include <initializer_list>
#include <new>
#include <string>

#include "editor/editorresources.h"
#include "editor/traitseditors.h"
#include "tools/xcheckbox.h"
#include "tools/xcolumnlayout.h"
#include "tools/xcolumnlist.h"
#include "tools/xcolumnlistrow.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xdroplist.h"
#include "tools/xeditbox.h"
#include "tools/xfilerequester.h"
#include "tools/xgui.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "tools/xwindow.h"
#include "world/egenericobject.h"
#include "world/eprototypedoor.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/material.h"
#include "world/prototype.h"
#include "world/prototypeopenhouse.h"
#include "world/prototypeperson.h"
#include "world/prototypevehicle.h"

namespace {

// The position in this array is the number stored in mGender: "Woman" is 1 and "Kid" is 2.
// Reordering the names would change the meaning of stored prototypes.
constexpr const char* kTraitsGenders[4] = {"Man", "Woman", "Kid", "Animal"};
// Row captions, in the same order as kTraitsUseBits and the columns of kTraitsUseEditable. Moving
// a name means moving its entry in both tables too.
constexpr const char* kTraitsUseNames[ProtoTraitsEditor::kUseRows] = {
    "Useable",        "Shootable",          "Walkable",      "Cutable",       "Coolable",
    "Accessible",     "Locked",             "Megaphone",     "Transportable - ASF", "Recoverable - FGrR",
    "Carried by RL",  "Cleaned by RL",      "Flotsam - FMB", "Pullable"};
// Row r stands for bit kTraitsUseBits[r - 1] + 1 of the flags.
constexpr int kTraitsUseBits[15] = {1, 7, 13, 8, 6, 5, 0, 9, 3, 10, 14, 2, 11, 4, 12};
// The rows each kind edits: objects, persons, houses, vehicles.
constexpr bool kTraitsUseEditable[4][ProtoTraitsEditor::kUseRows] = {
    {false, true, true, true, true, false, true, true, true, true, true, true, true, true},
    {},
    {true, false, false, false, true, true, true, true, false, false, false, false, false, false},
    {true, true, false, false, true, false, false, false, true, true, false, false, false, false},
};
// Pairs the text shown in the VehicleType list with the number kept in a vehicle's mTaskType.
struct TraitsVehicleTypeRow {
  const char* name;
  int number;
};
// The names serve as keys on the way back: Commit looks up the selected text, so "Taxi" yields 25.
// Two rows with the same name would leave the second number out of reach, because emplace keeps
// the first.
constexpr TraitsVehicleTypeRow kTraitsVehicleTypes[] = {
    {"No Squad Vehicle", 0},      {"TEC FGrR BKF", 1},         {"TEC FGrB BLF", 2},        {"TEC FGrI EKW", 3},
    {"FireFighters ASF", 4},      {"FireFighters DeKon-P", 5}, {"FireFighters DLK", 6},    {"FireFigthers RW", 7},
    {"FireFighters TLF", 8},      {"FireFighters LF", 9},      {"FireFighters FLB", 10},   {"FireFighters LPF", 11},
    {"FireFighters FMB", 12},     {"FireFighters TFMB", 13},   {"Police SW", 14},          {"Police MTW", 15},
    {"Police PHC", 16},           {"Police StW", 17},          {"Police WaW", 18},         {"Police Getaway Car", 19},
    {"Ambulance ITW", 20},        {"Ambulance NEF", 21},       {"Ambulance RHC", 22},      {"Ambulance RHF", 23},
    {"Ambulance RTW", 24},        {"Taxi", 25},                {"Bus", 26},                {"Driver Car", 27},
    {"Gangster Getaway Car", 28}, {"TV Heli", 29},             {"TEC FGrR RL", 100},       {"TEC FGrR TRL", 101},
    {"TEC FGrT BH", 102},         {"FireFighters GTF", 200},   {"Police GTW", 300},        {"Ambulance TransEvac", 400},
};
// Stored roles count from 1, so the role is the position plus one: "Squad" at index 1 is role 2,
// "Animal" at index 4 is role 5.
constexpr const char* kTraitsRoles[5] = {"Civilian", "Squad", "Gangster", "Drowning", "Animal"};
constexpr const char* kTraitsSquadTypes[4] = {"Fire Fighter", "Police", "Rescue", "THW"};
// Unlike the person roles, these count from 0: the index becomes the item data and is what
// mAnimalRole stores, so "Cat" is 1 and "Dog" is 13.
constexpr const char* kTraitsAnimalRoles[14] = {"Normal", "Cat",           "Sheep",        "Cow",       "Wolf",
                                          "Horse",  "Deer",          "Crow",         "flying Dove", "Seagull",
                                          "Attacking Wolf", "walking Dove", "Polarbear", "Dog"};
// Row r, counted from 1, edits mResistance[r], so "Fire" belongs to element 1 and element 0 is not
// touched here.
constexpr const char* kTraitsResistances[ProtoTraitsEditor::kResistanceRows] = {
    "Fire", "Shot", "Energy", "Drowning", "Contam. Atomic", "Contam. Chemical", "Contam. Biological"};
// Both must follow the order of kTraitsRoles, index plus one; they decide when the squad and
// animal controls appear.
constexpr int kTraitsRoleSquad = 2, kTraitsRoleAnimal = 5;
// Commit derives the terrain class of a person from the role: 10 for squad members, 9 for the
// other roles.
constexpr int kTraitsTerrainCivilian = 9, kTraitsTerrainSquad = 10;
// The action type that marks an entrance door as locked. Commit both sets it and recognises it
// when unlocking.
constexpr int kTraitsDoorLocked = 17;

// The controls Open disables first, and those it hides.
constexpr const char* kTraitsResetDisabled[] = {"Gender", "GenderLabel", "ProtoFile", "ProtoFileLabel", "Browse",
                                          "VehicleType", "TaskTypeLabel", "Equipment", "EquipmentLabel"};
// These belong to particular kinds, so they start hidden and Open shows the ones that apply.
constexpr const char* kTraitsResetHidden[] = {
    "PersonRoleLabel", "PersonRole",  "SquadType",          "DirtSpotTexture", "DirtSpotTexLabel",
    "CarMaterial",     "CarMaterialLabel", "PersonMaterial", "PersonMaterialLabel", "DriverLabel",
    "Driver",          "ResistanceShot", "ResistanceShotLabel", "AnimalRole",   "AnimalRoleLabel",
    "ResistanceLabel", "Resistance"};
// The minus button, plus button, value and label of the three counters. Open hides the whole set
// and shows it again for vehicles.
constexpr const char* kTraitsCountControls[12] = {"PassengersM", "PassengersP", "Passengers", "PLabel",
                                            "TransportsM", "TransportsP", "Transports", "TLabel",
                                            "SmokeM",      "SmokeP",      "SmokeD",     "SmokeLabel"};

// The file name without folder and extension.
BLString TraitsFileTitle(const BLWString& path) {
  std::string text = path.ToNarrow().Text();
  // The colon counts as a separator as well, so "mod:fire.xml" gives "fire". The folder goes first
  // so that a dot in a folder name is not taken for the extension: "a.b/fire" gives "fire", and
  // "x/fire.big.xml" gives "fire.big".
  const size_t slash = text.find_last_of("/\\:");
  if (slash != std::string::npos) text.erase(0, slash + 1);
  const size_t dot = text.find_last_of('.');
  if (dot != std::string::npos) text.erase(dot);
  return BLString(text.c_str());
}

// Callers take a null result to mean that there is nothing to read and keep the old value.
const char* TraitsSelectedText(const XDropList* list) {
  return list != nullptr ? list->GetItemText(list->GetSelected()) : nullptr;
}

// The entry with the text, else (when fallback) the first entry.
void TraitsSelectText(XDropList* list, const char* text, bool fallback) {
  if (list == nullptr) return;
  // A null text counts as not found. Without fallback, a miss leaves the list's selection as it
  // was.
  const int id = text != nullptr ? list->FindItem(text) : -1;
  if (id >= 0)
    list->Select(id);
  else if (fallback)
    list->SelectByIndex(0);
}

// The reverse of TraitsReadVoice: -1 selects "none", another number selects the entry with the
// same digits.
void TraitsSelectVoice(XDropList* list, int voice) {
  if (voice == -1)
    TraitsSelectText(list, "none", false);
  else
    TraitsSelectText(list, BLString::Printf("%d", voice).Text(), false);
}

// -1 for "none", the number otherwise; keep for no selection.
int TraitsReadVoice(const XDropList* list, int keep) {
  // The number comes from the entry's text, not its position: "none" sits at position 0 and "0" at
  // position 1, yet they read as -1 and 0.
  const char* text = TraitsSelectedText(list);
  if (text == nullptr) return keep;
  return BLString(text) == BLString("none") ? -1 : std::atoi(text);
}

// Turns the selected name back into its index in kTraitsGenders, so "Kid" gives 2. With no text or
// an unknown one, the caller's present value comes back unchanged.
int TraitsReadGender(const XDropList* list, int keep) {
  const char* text = TraitsSelectedText(list);
  for (int i = 0; text != nullptr && i < 4; ++i)
    if (BLString(text) == BLString(kTraitsGenders[i])) return i;
  return keep;
}

// The work is done unsigned so that the top bit can be handled without signed shifts. The bit must
// lie in 0 to 31; a negative one, such as UseBit returns for a bad row, would make the shift
// undefined.
void TraitsSetFlagBit(int32_t& flags, int bit, bool on) {
  if (on)
    flags = int32_t(uint32_t(flags) | (1u << bit));
  else
    flags = int32_t(uint32_t(flags) & ~(1u << bit));
}

// The list position of an entry id (ids go on counting after a clear); -1 for none.
int TraitsPositionOf(const XDropList* list, int id) {
  // A null list or a negative id ends the loop at once, so callers can pass GetSelected() straight
  // in. For entries with ids 5, 6 and 7, id 6 gives position 1.
  for (int i = 0; list != nullptr && id >= 0 && i < list->GetCount(); ++i)
    if (list->GetIdByIndex(i) == id) return i;
  return -1;
}

// The shift binds tighter than the &, so this moves the wanted bit to the bottom and masks the
// rest. With flags 0x10000, bit 16 gives true and bit 15 gives false.
bool TraitsFlagBit(int32_t flags, int bit) { return (uint32_t(flags) >> bit & 1u) != 0; }

}  // namespace

// Rows count from 1. Row 1 reads 1 from the table and gives bit 2, row 7 reads 0 and gives bit 1.
// The results stay within 1 to 15, below the equipment bits that start at 16.
int ProtoTraitsEditor::UseBit(int row) { return row >= 1 && row <= kUseRows ? kTraitsUseBits[row - 1] + 1 : -1; }

// The result is also the first index into kTraitsUseEditable, so the numbers here and the order of
// that table must agree. Both house categories share kind 2, and a category not listed counts as
// an object.
int ProtoTraitsEditor::KindOf(int category) {
  switch (category) {
    case Prototype::kPersons: return 1;
    case Prototype::kHouses:
    case Prototype::kOpenHouses: return 2;
    case Prototype::kVehicles: return 3;
    default: return 0;
  }
}

// Out-of-range kinds and rows give false before the table is touched. Persons have an empty
// initialiser there, which makes their whole row false.
bool ProtoTraitsEditor::UseRowEditable(int kind, int row) {
  return kind >= 0 && kind < 4 && row >= 1 && row <= kUseRows && kTraitsUseEditable[kind][row - 1];
}

// Compares the full text exactly. A null or unknown name gives -1, a number the table does not
// use.
int ProtoTraitsEditor::VehicleTypeNumber(const char* name) {
  for (const TraitsVehicleTypeRow& row : kTraitsVehicleTypes)
    if (name != nullptr && BLString(name) == BLString(row.name)) return row.number;
  return -1;
}

ProtoTraitsEditor::ProtoTraitsEditor() {
  // Passing this makes the editor the receiver of the dialog's events, which arrive in OnEvent.
  mDialog = new (std::nothrow) XDialog(kDialogFile, "Traits Editor", this, 19, -1, -1);
  if (mDialog == nullptr) return;
  // The dialog is built long before it is needed, so it stays hidden until Open shows it.
  if (mDialog->GetWindow() != nullptr) mDialog->GetWindow()->Show(false);
  auto get = [this](const char* name) { return mDialog->GetControl(name); };
  // A control that is absent from the layout or has another type leaves its pointer null. That is
  // why later code tests these pointers before use, and a changed layout loses a field instead of
  // crashing.
  mUseFlags = dynamic_cast<XColumnList*>(get("UseFlags"));
  mEquipment = dynamic_cast<XColumnList*>(get("Equipment"));
  mResistance = dynamic_cast<XColumnList*>(get("Resistance"));
  mVoice = dynamic_cast<XDropList*>(get("Voice"));
  mGender = dynamic_cast<XDropList*>(get("Gender"));
  mEmitter = dynamic_cast<XDropList*>(get("Emitter"));
  mProtoFile = dynamic_cast<XEditBox*>(get("ProtoFile"));
  mVehicleType = dynamic_cast<XDropList*>(get("VehicleType"));
  mDirtSpot = dynamic_cast<XCheckBox*>(get("DirtSpot"));
  mDirtSpotTexture = dynamic_cast<XDropList*>(get("DirtSpotTexture"));
  mCarMaterial = dynamic_cast<XDropList*>(get("CarMaterial"));
  mPersonMaterial = dynamic_cast<XDropList*>(get("PersonMaterial"));
  mDriver = dynamic_cast<XDropList*>(get("Driver"));
  mPersonRole = dynamic_cast<XDropList*>(get("PersonRole"));
  mSquadType = dynamic_cast<XRadioGroup*>(get("SquadType"));
  mResistanceShot = dynamic_cast<XEditBox*>(get("ResistanceShot"));
  mAnimalRole = dynamic_cast<XDropList*>(get("AnimalRole"));
  // Layouts give a drop list one empty entry from its caption.
  for (XDropList* list : {mVoice, mGender, mEmitter, mVehicleType, mDirtSpotTexture, mCarMaterial, mPersonMaterial,
                          mDriver, mPersonRole, mAnimalRole})
    if (list != nullptr) list->Clear();
  if (mGender != nullptr)
    for (const char* name : kTraitsGenders) mGender->AddItem(name, 0);
  // The map feeds the list below and later turns the selected name back into a number in Commit.
  for (const TraitsVehicleTypeRow& row : kTraitsVehicleTypes) mVehicleTypes.emplace(BLString(row.name), row.number);
  // The number goes in as item data, which Open compares with mTaskType and OnEvent compares with
  // kDriverCar.
  if (mVehicleType != nullptr)
    for (const auto& [name, number] : mVehicleTypes) mVehicleType->AddItem(name.Text(), number);
  // GetEquipmentBox finds its rows through these ids later on.
  TraitsEditors::SetUpEquipment(mEquipment, mEquipmentRowIds);
  if (mUseFlags != nullptr) {
    mUseFlags->SetColumn(0, 0.0f, XColumnLayout::kCheckBox, "x");
    mUseFlags->SetColumn(1, 0.12f, XColumnLayout::kLabel, "Usability");
    for (int r = 0; r < kUseRows; ++r) {
      // FindRow takes the id AddRow hands out, not a position, so the ids are kept in row order
      // for GetUseBox and Open.
      mUseRowIds[r] = mUseFlags->AddRow();
      if (XColumnListRow* row = mUseFlags->FindRow(mUseRowIds[r]))
        if (XControl* label = row->GetCell(1)) label->SetCaption(kTraitsUseNames[r]);
    }
  }
  if (mVoice != nullptr)
    for (const char* voice : {"none", "0", "1", "2"}) mVoice->AddItem(voice, 0);
  if (mPersonRole != nullptr)
    for (const char* role : kTraitsRoles) mPersonRole->AddItem(role, 0);
  if (mSquadType != nullptr)
    for (int i = 0; i < 4; ++i) mSquadButtons[i] = mSquadType->AddButton(kTraitsSquadTypes[i]);
  if (mResistance != nullptr) {
    mResistance->SetColumn(0, 0.0f, XColumnLayout::kLabel, "Type");
    mResistance->SetColumn(1, 0.7f, XColumnLayout::kEditBox, "Value");
    for (int r = 0; r < kResistanceRows; ++r) {
      mResistanceRowIds[r] = mResistance->AddRow();
      if (XColumnListRow* row = mResistance->FindRow(mResistanceRowIds[r]))
        if (XControl* label = row->GetCell(0)) label->SetCaption(kTraitsResistances[r]);
    }
    // The fire value is shown but cannot be typed over. Open still fills the box and Commit still
    // reads it back.
    if (XEditBox* fire = GetResistanceBox(1)) fire->Activate(false);
  }
  if (mResistanceShot != nullptr) mResistanceShot->SetFreeInput(true);
  if (mAnimalRole != nullptr)
    for (int i = 0; i < 14; ++i) mAnimalRole->AddItem(kTraitsAnimalRoles[i], i);
  if (mEmitter != nullptr) {
    mEmitter->AddItem("none", 0);
    EditorResources::AddFileNames(mEmitter, u"mod:/Emitters/*.xml", false);
    mEmitter->Sort(true);
  }
  if (mDirtSpotTexture != nullptr) {
    EditorResources::AddFileNames(mDirtSpotTexture, u"mod:/Textures/DirtSpots/*.*", true);
    mDirtSpotTexture->Sort(true);
  }
  // Both material lists are filled here from the scene's materials, so they reflect the scene as
  // it was at construction. Without a scene they stay empty, and Commit then keeps a prototype's
  // material.
  if (gScene != nullptr)
    for (auto* n = gScene->mMaterials.First(); n != nullptr; n = gScene->mMaterials.Next(n))
      if (n->value != nullptr)
        for (XDropList* list : {mCarMaterial, mPersonMaterial})
          if (list != nullptr) list->AddItem(n->value->mName.Text(), 0);
  for (XDropList* list : {mCarMaterial, mPersonMaterial})
    if (list != nullptr) list->Sort(true);
}

ProtoTraitsEditor::~ProtoTraitsEditor() {
  // The window leaves the desktop's modal handling before the dialog is deleted, so that the
  // desktop is not left with a window that is gone.
  if (mDialog != nullptr && mDialog->GetWindow() != nullptr)
    if (XDesktop* desktop = XGUI::GetDesktop()) desktop->RemoveModal(mDialog->GetWindow());
  delete mDialog;
}

XControl* ProtoTraitsEditor::GetControl(const char* name) const {
  return mDialog != nullptr ? mDialog->GetControl(name) : nullptr;
}

bool ProtoTraitsEditor::IsShown() const {
  return mDialog != nullptr && mDialog->GetWindow() != nullptr && mDialog->GetWindow()->IsVisible();
}

// Both check lists keep their box in column 0. The result is null when the list, the row or the
// cell is missing, or when the cell is not a check box.
XCheckBox* ProtoTraitsEditor::RowBox(const XColumnList* list, int rowId) const {
  XColumnListRow* row = list != nullptr ? list->FindRow(rowId) : nullptr;
  return row != nullptr ? dynamic_cast<XCheckBox*>(row->GetCell(0)) : nullptr;
}

// Takes rows counted from 1, as UseBit does, and shifts them to the zero-based id array.
XCheckBox* ProtoTraitsEditor::GetUseBox(int row) const {
  return row >= 1 && row <= kUseRows ? RowBox(mUseFlags, mUseRowIds[row - 1]) : nullptr;
}

XCheckBox* ProtoTraitsEditor::GetEquipmentBox(int row) const {
  return row >= 1 && row <= 8 ? RowBox(mEquipment, mEquipmentRowIds[row - 1]) : nullptr;
}

// The edit box is in column 1, next to the label. Rows count from 1, matching the index used for
// mResistance.
XEditBox* ProtoTraitsEditor::GetResistanceBox(int row) const {
  if (row < 1 || row > kResistanceRows || mResistance == nullptr) return nullptr;
  XColumnListRow* r = mResistance->FindRow(mResistanceRowIds[row - 1]);
  return r != nullptr ? dynamic_cast<XEditBox*>(r->GetCell(1)) : nullptr;
}

// Brings the one shared dialog back to a common starting state, so that controls enabled for the
// last prototype do not carry over to the next. Voice is not reset here; the branches in Open set
// it themselves.
void ProtoTraitsEditor::ResetControls() {
  for (const char* name : kTraitsResetDisabled)
    if (XControl* control = GetControl(name)) control->Activate(false);
  // The header and row cells are switched off one by one, in addition to the list itself.
  // enableEquipment in Open undoes the same set.
  if (mEquipment != nullptr) {
    if (XColumnListRow* header = mEquipment->GetHeaderRow())
      for (int c = 0; c < 2; ++c)
        if (XControl* cell = header->GetCell(c)) cell->Activate(false);
    for (int r = 1; r <= 8; ++r)
      if (XColumnListRow* row = mEquipment->FindRow(mEquipmentRowIds[r - 1]))
        for (int c = 0; c < 2; ++c)
          if (XControl* cell = row->GetCell(c)) cell->Activate(false);
  }
  for (const char* name : kTraitsResetHidden)
    if (XControl* control = GetControl(name)) control->Show(false);
  // Needed because Open hides this box for persons.
  if (mDirtSpot != nullptr) mDirtSpot->Show(true);
}

void ProtoTraitsEditor::FillDrivers() {
  // The list is filled once and kept. If it came out empty, for instance because there was no
  // manager yet, the next Open tries again.
  if (mDriver == nullptr || mDriver->GetCount() > 0) return;
  EPrototypeManager* manager = EPrototypeManager::GetInstance();
  if (manager == nullptr) return;
  const BLWString folder(u"Civil");
  const int count = manager->GetNumPrototypes(Prototype::kPersons, folder);
  for (int i = 0; i < count; ++i)
    if (Prototype* person = manager->GetPrototypeAt(Prototype::kPersons, folder, i))
      mDriver->AddItem(person->mName.ToNarrow().Text(), reinterpret_cast<intptr_t>(person));
  mDriver->Sort(true);
}

void ProtoTraitsEditor::SelectSquadType(int squadType) {
  if (mSquadType == nullptr) return;
  // Squad types run from 1 to 4 and buttons from 0 to 3, so type 3 selects button 2. A value
  // outside the range, such as 0, falls back to the first button.
  const int index = squadType >= 1 && squadType <= 4 ? squadType - 1 : 0;
  mSquadType->Select(mSquadButtons[index]);
}

// Copies the counter members to their captions. The captions are output alone: Commit reads the
// members.
void ProtoTraitsEditor::ShowCounts() {
  if (XControl* passengers = GetControl("Passengers")) passengers->SetCaption(BLString::Printf("%d", mPassengers).Text());
  if (XControl* transports = GetControl("Transports")) transports->SetCaption(BLString::Printf("%d", mTransports).Text());
  if (XControl* smoke = GetControl("SmokeD")) smoke->SetCaption(BLString::Printf("%.1f", double(mSmoke)).Text());
}

void ProtoTraitsEditor::Open(Prototype* prototype) {
  if (prototype == nullptr || mDialog == nullptr) return;
  if (XWindow* window = mDialog->GetWindow()) {
    if (XDesktop* desktop = XGUI::GetDesktop()) desktop->AddModal(window);
    window->Show(true);
  }
  mPrototype = prototype;
  // Must come before the kind is handled below, or it would undo what that branch enables and
  // shows.
  ResetControls();
  FillDrivers();
  if (mEmitter != nullptr) {
    // The entries are bare names, so the stored path is reduced to its title first. A title that
    // is not in the list selects "none".
    const int id = mEmitter->FindItem(TraitsFileTitle(prototype->mExplosionEmitter).Text());
    mEmitter->Select(id >= 0 ? id : mEmitter->FindItem("none"));
  }
  for (const char* name : kTraitsCountControls)
    if (XControl* control = GetControl(name)) control->Show(false);
  // Defaults for prototypes without counters; the vehicle branch replaces them with its own
  // values.
  mPassengers = 0;
  mTransports = 0;
  mSmoke = 1.0f;
  auto activate = [this](std::initializer_list<const char*> names, bool on) {
    for (const char* name : names)
      if (XControl* control = GetControl(name)) control->Activate(on);
  };
  auto show = [this](std::initializer_list<const char*> names, bool on) {
    for (const char* name : names)
      if (XControl* control = GetControl(name)) control->Show(on);
  };
  auto enableEquipment = [&] {
    activate({"Equipment", "EquipmentLabel"}, true);
    for (int r = 1; r <= 8; ++r) {
      if (XColumnListRow* row = mEquipment != nullptr ? mEquipment->FindRow(mEquipmentRowIds[r - 1]) : nullptr)
        for (int c = 0; c < 2; ++c)
          if (XControl* cell = row->GetCell(c)) cell->Activate(true);
      // Row r maps to bit 15 + r, so rows 1 to 8 cover bits 16 to 23. readEquipment in Commit uses
      // the same formula, and the two must change together.
      if (XCheckBox* box = GetEquipmentBox(r)) box->SetChecked(TraitsFlagBit(prototype->mFlags, 15 + r));
    }
    if (XColumnListRow* header = mEquipment != nullptr ? mEquipment->GetHeaderRow() : nullptr)
      for (int c = 0; c < 2; ++c)
        if (XControl* cell = header->GetCell(c)) cell->Activate(true);
  };
  const int kind = KindOf(prototype->mCategory);
  // Category and actual class must both match before fields of the derived type are used.
  auto* person = kind == 1 ? dynamic_cast<PrototypePerson*>(prototype) : nullptr;
  auto* vehicle = kind == 3 ? dynamic_cast<PrototypeVehicle*>(prototype) : nullptr;
  if (person != nullptr) {
    activate({"Gender", "GenderLabel"}, true);
    if (mGender != nullptr) mGender->SelectByIndex(person->mGender >= 0 && person->mGender < 4 ? person->mGender : -1);
    activate({"Voice", "VoiceLabel"}, true);
    TraitsSelectVoice(mVoice, person->mVoice);
    show({"PersonRoleLabel", "PersonRole"}, true);
    // Role 2 selects index 1. A role with no entry in the list falls back to the first one.
    if (mPersonRole != nullptr && !mPersonRole->SelectByIndex(person->mRole - 1)) mPersonRole->SelectByIndex(0);
    if (person->mRole == kTraitsRoleSquad) {
      show({"SquadType"}, true);
      SelectSquadType(person->mSquadType);
    }
    if (person->mRole == kTraitsRoleAnimal && mAnimalRole != nullptr) {
      show({"AnimalRole", "AnimalRoleLabel"}, true);
      // The first entry is the default, kept when no item data equals the stored role.
      mAnimalRole->SelectByIndex(0);
      for (int i = 0; i < mAnimalRole->GetCount(); ++i)
        if (mAnimalRole->GetItemDataByIndex(i) == person->mAnimalRole) {
          mAnimalRole->SelectByIndex(i);
          break;
        }
    }
    show({"ResistanceLabel", "Resistance"}, true);
    for (int r = 1; r <= kResistanceRows; ++r)
      if (XEditBox* box = GetResistanceBox(r)) {
        box->SetFreeInput(true);
        // Commit parses this text again, so the box holds the value that will be saved: 1.26 is
        // shown as 1.3 and is stored as 1.3 on Ok.
        box->SetCaption(BLString::Printf("%.1f", double(person->mResistance[r])).Text());
      }
    if (mDirtSpot != nullptr) mDirtSpot->Show(false);
    show({"PersonMaterial", "PersonMaterialLabel"}, true);
    TraitsSelectText(mPersonMaterial, person->mMaterial.Text(), true);
  } else if (kind == 2) {
    // Houses get no equipment rows, as ResetControls has already switched those off.
    activate({"Voice", "VoiceLabel"}, false);
  } else if (vehicle != nullptr) {
    activate({"ProtoFile", "ProtoFileLabel", "Browse"}, true);
    if (mProtoFile != nullptr) mProtoFile->SetCaption(vehicle->mWreck.ToNarrow().Text());
    activate({"Voice", "VoiceLabel", "Gender", "GenderLabel", "TaskTypeLabel", "VehicleType"}, true);
    TraitsSelectVoice(mVoice, vehicle->mSound);
    if (mGender != nullptr) mGender->SelectByIndex(vehicle->mGender >= 0 && vehicle->mGender < 4 ? vehicle->mGender : -1);
    if (mVehicleType != nullptr)
      for (int i = 0; i < mVehicleType->GetCount(); ++i)
        if (mVehicleType->GetItemDataByIndex(i) == vehicle->mTaskType) mVehicleType->SelectByIndex(i);
    enableEquipment();
    show({"CarMaterial", "CarMaterialLabel", "DriverLabel", "Driver"}, true);
    TraitsSelectText(mCarMaterial, vehicle->mMaterial.Text(), true);
    if (mDriver != nullptr) {
      // A driver can be chosen only for this task type. OnEvent repeats the test when another type
      // is picked.
      const bool driven = vehicle->mTaskType == kDriverCar;
      mDriver->Activate(driven);
      if (driven) {
        EPrototypeManager* manager = EPrototypeManager::GetInstance();
        // The vehicle stores a reference to its driver, while the list shows names, so the manager
        // resolves one to the other. An empty or unresolved driver selects the first entry.
        Prototype* driver = manager != nullptr && vehicle->mDriver.Length() > 0 ? manager->GetPrototype(vehicle->mDriver) : nullptr;
        TraitsSelectText(mDriver, driver != nullptr ? driver->mName.ToNarrow().Text() : nullptr, true);
      }
    }
    show({"ResistanceShot", "ResistanceShotLabel"}, true);
    if (mResistanceShot != nullptr)
      mResistanceShot->SetCaption(BLString::Printf("%.1f", double(vehicle->mResistanceShot)).Text());
    for (const char* name : kTraitsCountControls)
      if (XControl* control = GetControl(name)) control->Show(true);
    mPassengers = vehicle->mNumPassengers;
    mTransports = vehicle->mNumTransports;
    mSmoke = vehicle->mSmokeLevelDuration;
    ShowCounts();
  } else {
    activate({"Voice", "VoiceLabel"}, false);
    enableEquipment();
    show({"DirtSpotTexture", "DirtSpotTexLabel"}, true);
  }
  for (int r = 1; r <= kUseRows; ++r) {
    // The boxes are loaded even where a row is locked for this kind. Commit writes the rows back
    // without asking which are editable, so an unloaded box would alter its flag.
    if (XColumnListRow* row = mUseFlags != nullptr ? mUseFlags->FindRow(mUseRowIds[r - 1]) : nullptr)
      for (int c = 0; c < 2; ++c)
        if (XControl* cell = row->GetCell(c)) cell->Activate(UseRowEditable(kind, r));
    if (XCheckBox* box = GetUseBox(r)) box->SetChecked(TraitsFlagBit(prototype->mFlags, UseBit(r)));
  }
  if (mDirtSpot != nullptr) mDirtSpot->SetChecked(prototype->mDirtSpot);
  if (mDirtSpotTexture != nullptr) {
    mDirtSpotTexture->Activate(prototype->mDirtSpot);
    // Only the selection follows here: the prototype changes on Ok.
    if (prototype->mDirtSpot) TraitsSelectText(mDirtSpotTexture, prototype->mDirtSpotTexture.ToNarrow().Text(), true);
  }
}

void ProtoTraitsEditor::Commit() {
  Prototype* p = mPrototype;
  if (p == nullptr) return;
  const int kind = KindOf(p->mCategory);
  auto readEquipment = [&] {
    for (int r = 1; r <= 8; ++r)
      if (XCheckBox* box = GetEquipmentBox(r)) TraitsSetFlagBit(p->mFlags, 15 + r, box->IsChecked());
  };
  // The kind is worked out again from the category, so the same prototype takes the same branch as
  // in Open.
  if (auto* person = kind == 1 ? dynamic_cast<PrototypePerson*>(p) : nullptr) {
    person->mGender = TraitsReadGender(mGender, person->mGender);
    person->mVoice = TraitsReadVoice(mVoice, person->mVoice);
    // The position is used because entry ids need not start at 0. With nothing selected it is -1
    // and the role stays.
    if (const int role = TraitsPositionOf(mPersonRole, mPersonRole != nullptr ? mPersonRole->GetSelected() : -1); role >= 0)
      person->mRole = role + 1;
    // Tests the role just written above, so a switch to Squad also stores the squad type and
    // terrain class in the same Ok.
    if (person->mRole == kTraitsRoleSquad) {
      for (int i = 0; i < 4; ++i)
        if (mSquadType != nullptr && mSquadType->GetSelected() != nullptr && mSquadType->GetSelected() == mSquadButtons[i])
          person->mSquadType = i + 1;
      p->mTerrainClass = kTraitsTerrainSquad;
    } else {
      p->mTerrainClass = kTraitsTerrainCivilian;
    }
    for (int r = 1; r <= kResistanceRows; ++r)
      if (XEditBox* box = GetResistanceBox(r)) person->mResistance[r] = float(std::atof(box->GetCaption().Text()));
    if (const char* material = TraitsSelectedText(mPersonMaterial)) person->mMaterial = BLString(material);
    if (mAnimalRole != nullptr && mAnimalRole->GetSelected() >= 0)
      person->mAnimalRole = int32_t(mAnimalRole->GetItemData(mAnimalRole->GetSelected()));
  } else if (auto* vehicle = kind == 3 ? dynamic_cast<PrototypeVehicle*>(p) : nullptr) {
    vehicle->mSound = TraitsReadVoice(mVoice, vehicle->mSound);
    vehicle->mGender = TraitsReadGender(mGender, vehicle->mGender);
    if (const char* type = TraitsSelectedText(mVehicleType)) {
      auto it = mVehicleTypes.find(BLString(type));
      if (it != mVehicleTypes.end()) vehicle->mTaskType = it->second;
    }
    readEquipment();
    // An empty box keeps the present wreck path, so clearing the text does not remove it.
    if (mProtoFile != nullptr && mProtoFile->GetCaption().Length() > 0) vehicle->mWreck = mProtoFile->GetCaption().ToWide();
    if (const char* material = TraitsSelectedText(mCarMaterial)) vehicle->mMaterial = BLString(material);
    vehicle->SetDriver(mDriver != nullptr && mDriver->GetSelected() >= 0
                           ? reinterpret_cast<Prototype*>(mDriver->GetItemData(mDriver->GetSelected()))
                           : nullptr);
    if (mResistanceShot != nullptr) vehicle->mResistanceShot = float(std::atof(mResistanceShot->GetCaption().Text()));
    vehicle->mNumPassengers = mPassengers;
    vehicle->mNumTransports = mTransports;
    // Keeps the stored duration at 0.1 or more, since a last click on the minus button can take
    // the counter below that.
    vehicle->mSmokeLevelDuration = mSmoke > 0.1f ? mSmoke : 0.1f;
  } else if (kind == 0) {
    readEquipment();
  }
  for (int r = 1; r <= kUseRows; ++r)
    if (XCheckBox* box = GetUseBox(r)) TraitsSetFlagBit(p->mFlags, UseBit(r), box->IsChecked());
  // Comes after the use rows are written, so no check box can leave this flag set.
  p->mFlags = int32_t(uint32_t(p->mFlags) & ~uint32_t(OF_HIDDEN));
  if (auto* house = p->mCategory == Prototype::kOpenHouses ? dynamic_cast<PrototypeOpenHouse*>(p) : nullptr) {
    // Read after the rows were stored, so the doors follow the new state of the flag.
    const bool locked = (uint32_t(p->mFlags) & uint32_t(OF_LOCKED)) != 0;
    for (int i = 0; i < house->mDoors.GetCount(); ++i) {
      auto* door = dynamic_cast<EPrototypeDoor*>(house->mDoors[i]);
      if (door == nullptr || !door->mEntrance) continue;
      // Locking replaces whatever action an entrance door had. Unlocking resets only doors that
      // carry the locked action, to 0, and leaves other actions alone; the action from before
      // locking is not brought back.
      if (locked)
        door->mActionType = kTraitsDoorLocked;
      else if (door->mActionType == kTraitsDoorLocked)
        door->mActionType = 0;
    }
  }
  // "none" is stored as an empty path. With no selection the old emitter stays.
  if (const char* emitter = TraitsSelectedText(mEmitter))
    p->mExplosionEmitter = BLString(emitter) == BLString("none")
                               ? BLWString(u"")
                               : BLString::Printf("mod:/Emitter/%s.xml", emitter).ToWide();
  // The box is hidden for persons, yet Open has loaded it, so their value passes through
  // unchanged.
  p->mDirtSpot = mDirtSpot != nullptr && mDirtSpot->IsChecked();
  const char* texture = TraitsSelectedText(mDirtSpotTexture);
  // A texture is kept only together with the dirt spot; without the check mark the name is
  // emptied.
  p->mDirtSpotTexture = p->mDirtSpot && texture != nullptr ? BLString(texture).ToWide() : BLWString(u"");
}

// Shared by Ok and Cancel. The prototype is not written here, so anything to be saved must go
// through Commit first.
void ProtoTraitsEditor::Close() {
  if (XWindow* window = mDialog != nullptr ? mDialog->GetWindow() : nullptr) {
    window->Show(false);
    if (XDesktop* desktop = XGUI::GetDesktop()) desktop->RemoveModal(window);
  }
}

bool ProtoTraitsEditor::OnEvent(const XEvent& event) {
  XControl* sender = event.sender;
  if (event.type == XEV_FILE_OK) {
    XFileRequester* requester = XFileRequester::GetExisting();
    // The file requester is a shared one, so its user data tells whether this dialog opened it:
    // Browse passes itself as that data below.
    if (requester != nullptr && mProtoFile != nullptr && requester->GetUserData() == GetControl("Browse"))
      mProtoFile->SetCaption(requester->GetFileName().Text());
    return true;
  }
  if (sender == nullptr) return false;
  if (event.type == XEV_CLICK) {
    if (sender == GetControl("Cancel")) {
      Close();
      return true;
    }
    if (sender == GetControl("Ok")) {
      // The values have to be saved before closing, which itself discards nothing but also saves
      // nothing.
      Commit();
      Close();
      return true;
    }
    if (sender == GetControl("Browse")) {
      if (XFileRequester* requester = XFileRequester::GetExisting()) {
        requester->Open(this, "Select Prototype", ".z4p", "*.z4p", 33, sender);
        // Starts the requester at the current wreck file, or in the wreck folder when the box is
        // empty.
        const BLString text = mProtoFile != nullptr ? mProtoFile->GetCaption() : BLString();
        requester->SetPath(text.Length() > 0 ? text.Text() : "mod:Prototypes/Objects/Wrecks/");
      }
      return true;
    }
    if (sender == mDirtSpot) {
      if (mDirtSpotTexture != nullptr) mDirtSpotTexture->Activate(mDirtSpot->IsChecked());
    } else if (sender == GetControl("PassengersM") && mPassengers >= 1) {
      --mPassengers;
    } else if (sender == GetControl("PassengersP") && mPassengers < 10) {
      ++mPassengers;
    } else if (sender == GetControl("TransportsM") && mTransports >= 1) {
      --mTransports;
    } else if (sender == GetControl("TransportsP") && mTransports < 10) {
      ++mTransports;
    } else if (sender == GetControl("SmokeM") && mSmoke > 0.1f) {
      mSmoke -= 0.1f;
    } else if (sender == GetControl("SmokeP") && mSmoke < 10.0f) {
      mSmoke += 0.1f;
    }
    ShowCounts();
    return false;
  }
  if (event.type == XEV_SELECT) {
    if (sender == mPersonRole) {
      // The event carries an entry id, which is turned into a role number. An id not in the list
      // gives 0, and then neither the squad nor the animal controls are shown.
      const int role = TraitsPositionOf(mPersonRole, event.GetInt()) + 1;
      if (mSquadType != nullptr) mSquadType->Show(role == kTraitsRoleSquad);
      for (const char* name : {"AnimalRole", "AnimalRoleLabel"})
        if (XControl* control = GetControl(name)) control->Show(role == kTraitsRoleAnimal);
      auto* person = mPrototype != nullptr ? dynamic_cast<PrototypePerson*>(mPrototype) : nullptr;
      // Picking a role sets the squad button back to the type stored in the prototype, or to the
      // first button when there is none.
      SelectSquadType(person != nullptr ? person->mSquadType : 0);
      return true;
    }
    // Follows the newly picked type at once, while mTaskType itself changes on Ok.
    if (sender == mVehicleType && mDriver != nullptr && mVehicleType->GetSelected() >= 0)
      mDriver->Activate(mVehicleType->GetItemData(mVehicleType->GetSelected()) == kDriverCar);
    return false;
  }
  return false;
}
