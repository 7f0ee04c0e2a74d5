/*
 * Edits the doors, wheels and superstructures of one vehicle prototype from a dialog. Events enter
 * through OnEvent, which sends clicks to OnClick, selection changes to OnChange, and keys to OnKey
 * and then usually on to the preview. List rows carry raw pointers as item data, so the part
 * lists, mSelected and the preview's scene have to be updated together whenever parts are added or
 * removed. Open sets the vehicle that the edits work on and takes the backup for Cancel; calling
 * it with null lets both go, while the clipboard stays.
 */
#include "editor/vehicleeditor.h"

#include <cstdlib>

#include "editor/childeditor.h"
#include "editor/editor.h"
#include "editor/prototypebackup.h"
#include "editor/prototypethumbnail.h"
#include "editor/vehicleeditorview.h"
#include "tools/xcheckbox.h"
#include "tools/xdialog.h"
#include "tools/xeditbox.h"
#include "tools/xevent.h"
#include "tools/xlistbox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "tools/xtogglebutton.h"
#include "tools/xwindow.h"
#include "world/eprototypedoor.h"
#include "world/eprototypemanager.h"
#include "world/prototype.h"
#include "world/prototypechild.h"
#include "world/prototypevehicle.h"
#include "world/prototypevehiclewheel.h"
#include "world/vehiclesuperstructure.h"

namespace {

constexpr int kVehicleKeyEnter = 13;

// Control names of one kind as the dialog's XML knows them, plus the prototype group its parts
// come from. Rows of the table are indexed with VehicleEditor::Kind, so their order must match
// that enum: 0 doors, 1 wheels, 2 superstructures.
struct VehicleKindNames {
  const char* prototypeLabel;
  const char* label;
  const char* nameLabel;
  const char* prototypes;
  const char* parts;
  const char* add;
  const char* remove;
  const char* copy;
  const char* copyAll;
  const char* paste;
  const char* name;
  const char16_t* folder;
};

// By kind: doors, wheels, superstructures.
constexpr VehicleKindNames kVehicleKinds[3] = {
    {"DoorPrototypeLabel", "DoorLabel", "DoorNameLabel", "DoorPrototypeList", "DoorList", "AddDoor", "RemoveDoor",
     "CopyDoor", "CopyDoorAll", "PasteDoor", "DoorChildName", u"Doors"},
    {"WheelPrototypeLabel", "WheelLabel", "WheelNameLabel", "WheelPrototypeList", "WheelList", "AddWheel",
     "RemoveWheel", "CopyWheel", "CopyWheelAll", "PasteWheel", "WheelChildName", u"Wheels"},
    {"SuperPrototypeLabel", "SuperLabel", "SuperNameLabel", "SuperPrototypeList", "SuperList", "AddSuper",
     "RemoveSuper", "CopySuper", "CopySuperAll", "PasteSuper", "SuperChildName", u"Superstructures"},
};

// Find returns null for a control the dialog lacks, so callers can pass its result here without a
// test of their own.
void VehicleActivate(XControl* control, bool active) {
  if (control != nullptr) control->Activate(active);
}

// Rows show the name of the part's prototype, not the part's own mName, so renaming a part leaves
// its row as it is. A part without a prototype falls back to its file name.
BLString VehiclePartName(const PrototypeChild& part) {
  return part.mPrototype != nullptr ? part.mPrototype->mName.ToNarrow() : part.mFileName.ToNarrow();
}

// Points into the vehicle itself, so the result is good only as long as the vehicle lives. A kind
// that is neither doors nor wheels gives the superstructures.
growarray<PrototypeChild*>* VehicleParts(PrototypeVehicle* vehicle, int kind) {
  if (vehicle == nullptr) return nullptr;
  return kind == VehicleEditor::kDoors ? &vehicle->mDoors : kind == VehicleEditor::kWheels ? &vehicle->mWheels
                                                                                            : &vehicle->mSuperstructures;
}

// A click on a radio group may name the group or one of its buttons as sender. Both count, which
// is why OnClick then asks the group for its selected button instead of looking at the sender.
bool VehicleInGroup(const XRadioGroup* group, const XControl* sender) {
  if (group == nullptr || sender == nullptr) return false;
  if (sender == group) return true;
  for (XRadioButton* button : group->GetButtons())
    if (button != nullptr && button == sender) return true;
  return false;
}

}  // namespace

VehicleEditor::VehicleEditor() : EditorTool("VehicleEditor.xml", "Vehicle-Editor", 0, 19) {
  // Without a dialog all control pointers stay null, and the methods below test for that before
  // using them.
  if (mDialog == nullptr) return;
  if (XWindow* window = mDialog->GetWindow()) {
    window->Show(false);
    const XRect viewRect(kPreviewX, kPreviewY, kPreviewWidth, kPreviewHeight);
    mView = new VehicleEditorView(viewRect);
    window->AddChild(mView);
    mView->SetRect(viewRect);
    const XRect thumbRect(578.0f, 55.0f, 128.0f, 96.0f);
    mThumbnail = new PrototypeThumbnail(thumbRect, "");
    window->AddChild(mThumbnail);
    mThumbnail->SetRect(thumbRect);
  }
  // Mode -1 marks a control that belongs to no kind; SetMode leaves its visibility alone.
  mViewLabel = Find("ViewLabel", -1);
  mModeButtons[kWheels] = Find("EditWheels", -1);
  mModeButtons[kDoors] = Find("EditDoors", -1);
  mModeButtons[kSupers] = Find("EditSuperstructures", -1);
  for (int kind = 0; kind < 3; ++kind) {
    const VehicleKindNames& names = kVehicleKinds[kind];
    KindControls& c = mKinds[kind];
    // The two labels are looked up just to register them in mModeControls, so that SetMode shows
    // and hides them; their pointers are not needed later.
    Find(names.prototypeLabel, kind);
    Find(names.label, kind);
    c.nameLabel = Find(names.nameLabel, kind);
    // The cast gives null when the XML holds a control of another type under this name, which is
    // then treated like a missing one.
    c.prototypes = dynamic_cast<XListBox*>(Find(names.prototypes, kind));
    c.parts = dynamic_cast<XListBox*>(Find(names.parts, kind));
    c.add = Find(names.add, kind);
    c.remove = Find(names.remove, kind);
    c.copy = Find(names.copy, kind);
    c.copyAll = Find(names.copyAll, kind);
    c.paste = Find(names.paste, kind);
    c.name = dynamic_cast<XEditBox*>(Find(names.name, kind));
    // Nothing has been copied yet; CopyPart activates the button.
    VehicleActivate(c.paste, false);
  }
  mAddWheelSet = Find("AddWheelSet", kWheels);
  for (const char* label : {"AngleLabel", "DoorOpenSoundLabel", "DoorCloseSoundLabel", "DoorGroupLabel"}) Find(label, kDoors);
  mDoorAxis = dynamic_cast<XRadioGroup*>(Find("DoorAxis", kDoors));
  if (mDoorAxis != nullptr) {
    const char* axes[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) mAxisButtons[i] = mDoorAxis->AddButton(axes[i]);
  }
  mAngle = dynamic_cast<XEditBox*>(Find("AngleEdit", kDoors));
  if (mAngle != nullptr) mAngle->SetFreeInput(true);
  mDoorType = dynamic_cast<XRadioGroup*>(Find("DoorType", kDoors));
  if (mDoorType != nullptr) {
    mTypeButtons[0] = mDoorType->AddButton("Revolving");
    mTypeButtons[1] = mDoorType->AddButton("Sliding");
  }
  mDoorAction = dynamic_cast<XRadioGroup*>(Find("DoorActionType", kDoors));
  if (mDoorAction != nullptr) {
    const char* actions[4] = {"None", "Equipment", "Person", "Special"};
    for (int i = 0; i < 4; ++i) mActionButtons[i] = mDoorAction->AddButton(actions[i]);
  }
  mOpenSound = dynamic_cast<XEditBox*>(Find("DoorOpenSound", kDoors));
  mCloseSound = dynamic_cast<XEditBox*>(Find("DoorCloseSound", kDoors));
  mDoorGroup = dynamic_cast<XEditBox*>(Find("DoorGroup", kDoors));
  mObjectSnap = dynamic_cast<XCheckBox*>(Find("ObjectSnap", -1));
  mAngleSnap = dynamic_cast<XCheckBox*>(Find("AngleSnap", -1));
  mOk = Find("Ok", -1);
  mCancel = Find("Cancel", -1);
  mEditChilds = Find("EditChilds", -1);
  // Has to come last, since SetMode shows and hides just the controls that Find has registered by
  // then.
  SetMode(kWheels);
}

VehicleEditor::~VehicleEditor() {
  mClipboard.clear();
  mBackup.reset();
  if (mThumbnail != nullptr) mThumbnail->SetPrototype(nullptr);
}

// Registers the control with its mode as a side effect. Missing controls are not recorded, so
// SetMode can use the entries without null tests.
XControl* VehicleEditor::Find(const char* name, int mode) {
  XControl* control = mDialog != nullptr ? mDialog->GetControl(name) : nullptr;
  if (control != nullptr) mModeControls.emplace_back(control, mode);
  return control;
}

// The pointers still belong to the clipboard and dangle once that kind is cleared or copied anew.
std::vector<const PrototypeChild*> VehicleEditor::GetClipboard(int kind) const {
  std::vector<const PrototypeChild*> parts;
  for (const auto& [k, part] : mClipboard)
    if (k == kind) parts.push_back(part.get());
  return parts;
}

// Each kind keeps its own selection, so returning to a mode highlights the part that was selected
// there before. For kDoors, button 0 goes down and the other two up, controls registered with 0
// appear, those with 1 and 2 vanish, and those with -1 stay as they are.
void VehicleEditor::SetMode(int mode) {
  mMode = mode;
  for (int i = 0; i < 3; ++i)
    if (auto* button = dynamic_cast<XToggleButton*>(mModeButtons[i])) button->SetDown(i == mode ? 1 : 0);
  for (const auto& [control, kind] : mModeControls)
    if (kind >= 0) control->Show(kind == mode);
  UpdateThumbnail();
  if (mView != nullptr && mode >= 0 && mode < 3) mView->SelectPart(mSelected[mode]);
}

// Shows the prototype picked in the current mode's list. With no row selected it passes null, so
// the picture of another mode's prototype does not linger.
void VehicleEditor::UpdateThumbnail() {
  if (mThumbnail == nullptr || mMode < 0 || mMode > 2) return;
  XListBox* list = mKinds[mMode].prototypes;
  Prototype* picked = nullptr;
  if (list != nullptr && list->GetSelected() >= 0) picked = reinterpret_cast<Prototype*>(list->GetItemData(list->GetSelected()));
  mThumbnail->SetPrototype(picked);
}

// The prototype's address travels as item data, so sorting the rows by name cannot separate a row
// from its prototype. The addresses stay the manager's, which is why Forget empties these lists.
void VehicleEditor::FillPrototypeList(XListBox* list, const char16_t* folder) {
  if (list == nullptr) return;
  list->Clear();
  EPrototypeManager* manager = EPrototypeManager::GetInstance();
  if (manager == nullptr) return;
  const BLWString group(folder);
  const int count = manager->GetNumPrototypes(Prototype::kVehicleParts, group);
  for (int i = 0; i < count; ++i)
    if (Prototype* prototype = manager->GetPrototypeAt(Prototype::kVehicleParts, group, i))
      list->AddItem(prototype->mName.ToNarrow().Text(), reinterpret_cast<intptr_t>(prototype));
  list->Sort(true);
}

// Rows follow the vehicle's array but skip null entries: an array of A, null, B gives two rows, B
// in the second. A row number is therefore no array index, and the part must be taken from the
// item data. With no vehicle the list ends up empty and copyAll inactive.
void VehicleEditor::FillPartList(int kind) {
  XListBox* list = mKinds[kind].parts;
  if (list == nullptr) return;
  list->Clear();
  if (growarray<PrototypeChild*>* parts = VehicleParts(mPrototype, kind))
    for (int i = 0; i < parts->GetCount(); ++i)
      if (PrototypeChild* part = (*parts)[i]) list->AddItem(VehiclePartName(*part).Text(), reinterpret_cast<intptr_t>(part));
  VehicleActivate(mKinds[kind].copyAll, list->GetCount() > 0);
}

void VehicleEditor::Open(PrototypeVehicle* prototype) {
  mPrototype = prototype;
  // These point into the previous vehicle and must be gone before the controls are updated below.
  for (PrototypeChild*& selected : mSelected) selected = nullptr;
  mBackup.reset();
  // Taken before any edit can happen, so that Cancel has the untouched state to return to.
  if (prototype != nullptr) mBackup = std::make_unique<PrototypeVehicle>(*prototype);
  for (int kind = 0; kind < 3; ++kind) FillPartList(kind);
  if (mView != nullptr) {
    mView->SetPrototype(prototype);
    mView->SelectPart(nullptr);
  }
  if (mViewLabel != nullptr)
    mViewLabel->SetCaption(prototype != nullptr ? BLString::Printf("Preview: %s", prototype->mName.ToNarrow().Text()).Text()
                                                : "Preview");
  // With the selections cleared, this empties the name boxes and deactivates the fields that need
  // a selected part.
  UpdateDoorControls();
  UpdateKindControls(kWheels);
  UpdateKindControls(kSupers);
}

// Prototype lists are refilled at each showing, so they match what the manager holds then. The
// vehicle is not touched; Open sets it separately.
void VehicleEditor::Show(bool shown) {
  if (shown)
    for (int kind = 0; kind < 3; ++kind) FillPrototypeList(mKinds[kind].prototypes, kVehicleKinds[kind].folder);
  ShowModal(shown);
}

void VehicleEditor::FrameUpdate() {
  if (mView != nullptr && IsShown()) mView->RenderStep();
}

// Clipboard copies and the rows of the prototype lists both hold addresses of part prototypes, so
// they are dropped along with the vehicle. Paste is deactivated because nothing is left to paste.
void VehicleEditor::Forget() {
  if (IsShown()) ShowModal(false);
  Open(nullptr);
  mClipboard.clear();
  for (KindControls& c : mKinds) {
    VehicleActivate(c.paste, false);
    if (c.prototypes != nullptr) c.prototypes->Clear();
  }
  if (mThumbnail != nullptr) mThumbnail->SetPrototype(nullptr);
}

// Brings the buttons and the name box of one kind in line with mSelected and the part list. It
// must run after either of them has changed.
void VehicleEditor::UpdateKindControls(int kind) {
  if (kind == kDoors) {
    UpdateDoorControls();
    return;
  }
  const KindControls& c = mKinds[kind];
  PrototypeChild* part = mSelected[kind];
  VehicleActivate(c.copy, part != nullptr);
  VehicleActivate(c.name, part != nullptr);
  VehicleActivate(c.nameLabel, part != nullptr);
  if (c.name != nullptr) c.name->SetCaption(part != nullptr ? part->mName.ToNarrow().Text() : "");
  VehicleActivate(c.copyAll, c.parts != nullptr && c.parts->GetCount() > 0);
}

void VehicleEditor::UpdateDoorControls() {
  const KindControls& c = mKinds[kDoors];
  // A null selection casts to null, so "nothing selected" and "not a door" take the same path.
  auto* door = dynamic_cast<EPrototypeDoor*>(mSelected[kDoors]);
  for (XControl* control : std::initializer_list<XControl*>{mDoorAxis, mAngle, mDoorType, mDoorAction, mOpenSound,
                                                            mCloseSound, mDoorGroup, c.copy, c.name, c.nameLabel})
    VehicleActivate(control, door != nullptr);
  VehicleActivate(c.copyAll, c.parts != nullptr && c.parts->GetCount() > 0);
  // Just the name is emptied here; the other door fields keep their last values but are inactive.
  if (door == nullptr) {
    if (c.name != nullptr) c.name->SetCaption("");
    return;
  }
  // OnClick writes exact unit vectors, so comparing with 1.0f finds them again: (0, 1, 0) selects
  // Y. An axis with neither x nor y equal to 1 shows as Z.
  if (mDoorAxis != nullptr)
    mDoorAxis->Select(door->mAxis.x == 1.0f ? mAxisButtons[0] : door->mAxis.y == 1.0f ? mAxisButtons[1] : mAxisButtons[2]);
  if (mAngle != nullptr) mAngle->SetCaption(BLString::Printf("%.1f", double(door->mOpenAngle)).Text());
  // The range tests here and below keep the stored number from indexing past the button arrays;
  // another value leaves the group's selection as it was.
  if (mDoorType != nullptr && (door->mDoorType == 0 || door->mDoorType == 1)) mDoorType->Select(mTypeButtons[door->mDoorType]);
  if (mDoorAction != nullptr && door->mActionType >= 0 && door->mActionType < 4)
    mDoorAction->Select(mActionButtons[door->mActionType]);
  if (mOpenSound != nullptr) mOpenSound->SetCaption(door->mOpenSound.Text());
  if (mCloseSound != nullptr) mCloseSound->SetCaption(door->mCloseSound.Text());
  if (mDoorGroup != nullptr) mDoorGroup->SetCaption(BLString::Printf("%d", door->mGroupId).Text());
  if (c.name != nullptr) c.name->SetCaption(door->mName.ToNarrow().Text());
}

// Gives null without a vehicle or a prototype. The new part is in the vehicle's array but in
// neither the list nor the preview; callers must see to both.
PrototypeChild* VehicleEditor::AddPart(int kind, Prototype* prototype) {
  if (mPrototype == nullptr || prototype == nullptr) return nullptr;
  switch (kind) {
    case kDoors: return mPrototype->AddDoor(prototype);
    case kWheels: return mPrototype->AddWheel(prototype);
    default: return mPrototype->AddSuperstructure(prototype);
  }
}

void VehicleEditor::RemovePart(int kind, PrototypeChild* part) {
  if (mPrototype == nullptr || part == nullptr) return;
  switch (kind) {
    case kDoors: mPrototype->RemoveDoor(part); break;
    case kWheels: mPrototype->RemoveWheel(part); break;
    default: mPrototype->RemoveSuperstructure(part); break;
  }
}

// Selects the row by the part's address, since several parts of one prototype have rows with the
// same text.
void VehicleEditor::ListNewPart(int kind, PrototypeChild* part, const char* text) {
  XListBox* list = mKinds[kind].parts;
  if (list == nullptr || part == nullptr) return;
  list->AddItem(text, reinterpret_cast<intptr_t>(part));
  list->SelectByData(reinterpret_cast<intptr_t>(part), 0);
}

// Carries over all that a copy keeps besides its prototype, which is set when the part is created.
// A new field in a part class has to be added here too, or copy and paste will lose it.
// Superstructures have just the common fields.
void VehicleEditor::CopyFields(int kind, const PrototypeChild& from, PrototypeChild& to) {
  to.mName = from.mName;
  to.SetPosition(from.mPosition);
  to.SetRotation(from.mRotation);
  to.mBurnStatus = from.mBurnStatus;
  if (kind == kWheels) {
    const auto* a = dynamic_cast<const PrototypeVehicleWheel*>(&from);
    auto* b = dynamic_cast<PrototypeVehicleWheel*>(&to);
    if (a != nullptr && b != nullptr) b->mSteering = a->mSteering;
  } else if (kind == kDoors) {
    const auto* a = dynamic_cast<const EPrototypeDoor*>(&from);
    auto* b = dynamic_cast<EPrototypeDoor*>(&to);
    if (a != nullptr && b != nullptr) {
      b->mAxis = a->mAxis;
      b->mOpenAngle = a->mOpenAngle;
      b->mDoorType = a->mDoorType;
      b->mActionType = a->mActionType;
      b->mOpenSound = a->mOpenSound;
      b->mCloseSound = a->mCloseSound;
      // The group number is taken as it is, so a pasted door lands in the same group as its
      // source.
      b->mGroupId = a->mGroupId;
    }
  }
}

// Builds a free-standing part, so the clipboard entry survives removal of the source and closing
// of the dialog. With replace the kind's entries are deleted first, so the given part must not be
// one of them.
void VehicleEditor::CopyPart(int kind, const PrototypeChild& part, bool replace) {
  if (replace) ClearClipboard(kind);
  std::unique_ptr<PrototypeChild> copy;
  // The concrete class must fit the kind, since CopyFields casts both sides to it before copying
  // the fields special to doors and wheels.
  if (kind == kDoors)
    copy = std::make_unique<EPrototypeDoor>(part.mPrototype);
  else if (kind == kWheels)
    copy = std::make_unique<PrototypeVehicleWheel>(part.mPrototype);
  else
    copy = std::make_unique<VehicleSuperstructure>(part.mPrototype);
  CopyFields(kind, part, *copy);
  mClipboard.emplace_back(kind, std::move(copy));
  VehicleActivate(mKinds[kind].paste, true);
}

// Entries of other kinds are passed over: with door A, wheel B and door C in the clipboard,
// pasting doors adds A and C and returns the new C. The clipboard keeps its entries, so pasting
// can be repeated. Pasted parts take the position of their source and so lie on top of it in the
// same vehicle.
PrototypeChild* VehicleEditor::Paste(int kind) {
  if (mPrototype == nullptr) return nullptr;
  PrototypeChild* last = nullptr;
  for (const auto& [k, entry] : mClipboard) {
    if (k != kind || entry == nullptr) continue;
    PrototypeChild* part = AddPart(kind, entry->mPrototype);
    if (part == nullptr) continue;
    CopyFields(kind, *entry, *part);
    ListNewPart(kind, part, VehiclePartName(*part).Text());
    last = part;
  }
  return last;
}

void VehicleEditor::ClearClipboard(int kind) {
  // Erasing shifts the later entries down, so the loop goes on from the iterator that erase
  // returns and steps forward just when an entry stays.
  for (auto it = mClipboard.begin(); it != mClipboard.end();)
    it = it->first == kind ? mClipboard.erase(it) : it + 1;
}

void VehicleEditor::RestorePrototype() {
  if (mPrototype != nullptr && mBackup != nullptr) PrototypeBackup::RestoreWithObjects(*mPrototype, *mBackup);
}

// Open(nullptr) discards the backup, so anything that needs it must come before this call.
void VehicleEditor::Close() {
  ShowModal(false);
  Open(nullptr);
}

// Returns true on each path, so a click counts as handled even when no control matches. As sender
// is not null from here on, a match with a member also proves that member is not null.
bool VehicleEditor::OnClick(XControl* sender) {
  if (sender == nullptr) return true;
  for (int i = 0; i < 3; ++i)
    if (sender == mModeButtons[i]) {
      SetMode(i);
      return true;
    }
  // The edits are in the prototype already, so accepting them takes no more than dropping the
  // backup.
  if (sender == mOk) {
    Close();
    return true;
  }
  if (sender == mCancel) {
    // Must precede Close, which throws the backup away.
    RestorePrototype();
    Close();
    return true;
  }
  if (sender == mEditChilds) {
    // Hands the vehicle over to the child editor. The backup is dropped without being restored, so
    // the edits made so far stay.
    PrototypeVehicle* prototype = mPrototype;
    ShowModal(false);
    if (auto* children = gEditor != nullptr ? dynamic_cast<ChildEditor*>(gEditor->FindTool("childeditor.xml")) : nullptr) {
      children->SetPrototype(prototype);
      children->Show(true);
    }
    Open(nullptr);
    return true;
  }
  if (sender == mObjectSnap) {
    if (mView != nullptr) mView->SetObjectSnap(mObjectSnap->IsChecked());
    return true;
  }
  if (sender == mAngleSnap) {
    if (mView != nullptr) mView->SetAngleSnap(mAngleSnap->IsChecked());
    return true;
  }
  if (sender == mAddWheelSet) {
    XListBox* list = mKinds[kWheels].prototypes;
    if (mPrototype == nullptr || list == nullptr || list->GetSelected() < 0) return true;
    auto* prototype = reinterpret_cast<Prototype*>(list->GetItemData(list->GetSelected()));
    const char* text = list->GetItemText(list->GetSelected());
    // Adds four wheels of one prototype: 0 and 1 steer, 0 and 2 are turned round. Negating the
    // first two diagonal elements makes an identity rotation diag(-1, -1, 1), a half turn about z.
    // VehicleEditorView::MoveWheels reads both marks to tell which way each wheel goes when the
    // set is spread.
    for (int i = 0; i < 4; ++i) {
      PrototypeVehicleWheel* wheel = mPrototype->AddWheel(prototype);
      if (wheel == nullptr) continue;
      if (i == 0 || i == 2) {
        VisMatrix3x3_cl rotation = wheel->mRotation;
        rotation(0, 0) = -rotation(0, 0);
        rotation(1, 1) = -rotation(1, 1);
        wheel->SetRotation(rotation);
      }
      if (i < 2) wheel->mSteering = true;
      if (mKinds[kWheels].parts != nullptr)
        mKinds[kWheels].parts->AddItem(text != nullptr ? text : "", reinterpret_cast<intptr_t>(wheel));
    }
    if (mView != nullptr) mView->Rebuild();
    UpdateKindControls(kWheels);
    return true;
  }
  // Null without a selected door; the three group branches then change nothing but still consume
  // the click.
  auto* door = dynamic_cast<EPrototypeDoor*>(mSelected[kDoors]);
  if (VehicleInGroup(mDoorAxis, sender)) {
    const VisVector_cl axes[3] = {VisVector_cl(1.0f, 0.0f, 0.0f), VisVector_cl(0.0f, 1.0f, 0.0f), VisVector_cl(0.0f, 0.0f, 1.0f)};
    for (int i = 0; i < 3 && door != nullptr; ++i)
      if (mAxisButtons[i] != nullptr && mDoorAxis->GetSelected() == mAxisButtons[i]) door->mAxis = axes[i];
    return true;
  }
  if (VehicleInGroup(mDoorType, sender)) {
    for (int i = 0; i < 2 && door != nullptr; ++i)
      if (mTypeButtons[i] != nullptr && mDoorType->GetSelected() == mTypeButtons[i]) door->mDoorType = i;
    return true;
  }
  if (VehicleInGroup(mDoorAction, sender)) {
    for (int i = 0; i < 4 && door != nullptr; ++i)
      if (mActionButtons[i] != nullptr && mDoorAction->GetSelected() == mActionButtons[i]) door->mActionType = i;
    return true;
  }
  for (int kind = 0; kind < 3; ++kind) {
    KindControls& c = mKinds[kind];
    if (sender == c.add) {
      if (mPrototype == nullptr || c.prototypes == nullptr || c.prototypes->GetSelected() < 0) return true;
      const int entry = c.prototypes->GetSelected();
      PrototypeChild* part = AddPart(kind, reinterpret_cast<Prototype*>(c.prototypes->GetItemData(entry)));
      if (part == nullptr) return true;
      mSelected[kind] = part;
      const char* text = c.prototypes->GetItemText(entry);
      ListNewPart(kind, part, text != nullptr ? text : "");
      if (mView != nullptr) {
        // The scene has to be rebuilt first, so that it contains the new part when SelectPart
        // highlights it.
        mView->Rebuild();
        mView->SelectPart(part);
      }
      UpdateKindControls(kind);
    } else if (sender == c.remove) {
      if (mPrototype == nullptr || c.parts == nullptr || c.parts->GetSelected() < 0) return true;
      const int entry = c.parts->GetSelected();
      auto* part = reinterpret_cast<PrototypeChild*>(c.parts->GetItemData(entry));
      // SelectPart takes the highlight off the old selection, so it runs while the part is still
      // in the vehicle and the scene.
      if (mView != nullptr) mView->SelectPart(nullptr);
      c.parts->DeleteItem(entry);
      RemovePart(kind, part);
      mSelected[kind] = nullptr;
      // Also renews the view's own wheel pointers, which would otherwise still include a removed
      // wheel.
      if (mView != nullptr) mView->Rebuild();
      UpdateKindControls(kind);
    } else if (sender == c.copy) {
      if (mPrototype != nullptr && mSelected[kind] != nullptr) CopyPart(kind, *mSelected[kind], true);
    } else if (sender == c.copyAll) {
      if (mPrototype == nullptr || c.parts == nullptr) return true;
      // Cleared once before the loop, and CopyPart is then told to append; replacing each time
      // would leave just the last part.
      ClearClipboard(kind);
      for (int i = 0; i < c.parts->GetCount(); ++i)
        if (auto* part = reinterpret_cast<PrototypeChild*>(c.parts->GetItemDataByIndex(i))) CopyPart(kind, *part, false);
    } else if (sender == c.paste) {
      if (mPrototype == nullptr) return true;
      PrototypeChild* last = Paste(kind);
      // Null when nothing was pasted, which clears the selection.
      mSelected[kind] = last;
      if (mView != nullptr) {
        mView->Rebuild();
        mView->SelectPart(last);
      }
      UpdateKindControls(kind);
    } else {
      // The sender is none of this kind's buttons, so the next kind is tried.
      continue;
    }
    return true;
  }
  return true;
}

void VehicleEditor::OnChange(XControl* sender, int value) {
  if (sender == nullptr) return;
  for (int kind = 0; kind < 3; ++kind) {
    KindControls& c = mKinds[kind];
    if (sender == c.prototypes) {
      if (kind == mMode) UpdateThumbnail();
    } else if (sender == c.parts) {
      // A negative value means that no row is selected.
      mSelected[kind] = value < 0 ? nullptr : reinterpret_cast<PrototypeChild*>(c.parts->GetItemData(value));
      if (mView != nullptr) mView->SelectPart(mSelected[kind]);
      UpdateKindControls(kind);
    } else if (sender == c.name) {
      // The name is written on the change event itself, while the door's text fields wait for
      // Enter in OnKey.
      if (mSelected[kind] != nullptr) mSelected[kind]->mName = c.name->GetCaption().ToWide();
    }
  }
}

// Commits a door text field on Enter. Numbers are written back as parsed: "12.34" is stored as
// 12.34 and shown as "12.3", and text that is no number becomes 0.
void VehicleEditor::OnKey(const XEvent& event) {
  auto* door = dynamic_cast<EPrototypeDoor*>(mSelected[kDoors]);
  if (event.type != XEV_KEY_DOWN || event.GetInt() != kVehicleKeyEnter || door == nullptr) return;
  if (event.sender == mAngle && mAngle != nullptr) {
    door->mOpenAngle = float(std::atof(mAngle->GetCaption().Text()));
    mAngle->SetCaption(BLString::Printf("%.1f", double(door->mOpenAngle)).Text());
  } else if (event.sender == mOpenSound && mOpenSound != nullptr) {
    door->mOpenSound = mOpenSound->GetCaption();
  } else if (event.sender == mCloseSound && mCloseSound != nullptr) {
    door->mCloseSound = mCloseSound->GetCaption();
  } else if (event.sender == mDoorGroup && mDoorGroup != nullptr) {
    door->mGroupId = std::atoi(mDoorGroup->GetCaption().Text());
    mDoorGroup->SetCaption(BLString::Printf("%d", door->mGroupId).Text());
  }
}

bool VehicleEditor::OnEvent(const XEvent& event) {
  switch (event.type) {
    case XEV_CLICK: return OnClick(event.sender);
    case XEV_SELECT: OnChange(event.sender, event.GetInt()); return true;
    case XEV_KEY_DOWN:
    case XEV_KEY_UP: {
      OnKey(event);
      const bool fromText = event.sender != nullptr && dynamic_cast<const XEditBox*>(event.sender) != nullptr;
      // Keys typed into an edit box are kept from the preview, so that entering text does not also
      // act on the view.
      if (!fromText && mView != nullptr)
        return mView->OnInput(XEvent::Ints(event.type == XEV_KEY_DOWN ? XIN_KEY_DOWN : XIN_KEY_UP, nullptr, event.GetInt(), 0));
      return false;
    }
    default: return false;
  }
}
