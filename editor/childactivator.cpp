/*
 * Runs a modal dialog that edits one placed object at a time, with a preview view beside the
 * controls. SetObject takes a snapshot of the object and fills the lists; clicks and selections
 * then arrive through OnEvent, which hands them to OnClick and OnChange, and these write to the
 * object. Row maps tie each list's row ids to the child, light or fire behind them, and they are
 * rebuilt with the lists. Cancel replays the snapshot through RestoreObject, while Ok first writes
 * the settings held back in the controls. Both end with SetObject(nullptr), which clears the
 * snapshot and the row maps, so it has to come last.
 */
#include "editor/childactivator.h"

#include <algorithm>
#include <new>

#include "Game/gamecommand.h"
#include "Game/gamecommandmanager.h"
#include "editor/childactivatorview.h"
#include "editor/editor.h"
#include "editor/objectoverview.h"
#include "editor/previewentity.h"
#include "editor/traitseditors.h"
#include "gfx/prototypelight.h"
#include "physics/phphysicsobject.h"
#include "tools/xcheckbox.h"
#include "tools/xcolumnlayout.h"
#include "tools/xcolumnlist.h"
#include "tools/xcolumnlistrow.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xdroplist.h"
#include "tools/xeditbox.h"
#include "tools/xgui.h"
#include "tools/xlistbox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "tools/xwindow.h"
#include "world/assignedcommand.h"
#include "world/eactor.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/objectlight.h"
#include "world/prototype.h"
#include "world/prototypeanimation.h"
#include "world/prototypechild.h"

namespace {

// Pairs a terrain class name with the number stored in the object's mTerrain. The numbers do not
// follow the table order: Airplane is row 7 but number 8, so a row index must not be used as a
// class number.
struct TerrainClassRow {
  const char* name;
  int number;
};
// The entries of TerrainClass, then the names only the conversion knows.
constexpr TerrainClassRow kTerrainClasses[] = {{"none", 0},    {"Car", 1},  {"Truck", 2}, {"Offroad", 3},
                                               {"Track", 4},   {"Boat", 5}, {"Ship", 6},  {"Airplane", 8},
                                               {"Diver", 7},   {"Civilian", 9}, {"Squad", 10}, {"Animal", 13}};
// The first eight rows, "none" to "Airplane", are the choices offered in the drop list. The rows
// after them are found by TerrainClassFromName alone, so a new row placed among the first eight
// pushes "Airplane" out of the list unless this count grows too.
constexpr int kListedTerrainClasses = 8;

// Compares without regard to ASCII case, so "CAR" equals "Car". The cast to unsigned char keeps
// bytes above 127 from turning negative, and the test for zero comes after the test for a
// difference, so "Car" and "Cargo" part at the fourth character. Both pointers must be non-null.
bool ActivatorSameText(const char* a, const char* b) {
  for (;; ++a, ++b) {
    int x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
    if (x >= 'A' && x <= 'Z') x += 'a' - 'A';
    if (y >= 'A' && y <= 'Z') y += 'a' - 'A';
    if (x != y) return false;
    if (x == 0) return true;
  }
}

// Turns a burn status bit mask into letters for the list labels: 1 gives "N", 5 gives "NF", and 0
// gives an empty string.
BLString BurnLetters(int bits) {
  BLString letters;
  if (bits & 1) letters.Append("N");
  if (bits & 2) letters.Append("H");
  if (bits & 4) letters.Append("F");
  return letters;
}

// Takes a row id as returned by AddRow. A row or cell that does not exist is passed over silently.
void SetCellText(XColumnList* list, int id, int column, const char* text) {
  XColumnListRow* row = list->FindRow(id);
  if (row != nullptr && row->GetCell(column) != nullptr) row->GetCell(column)->SetCaption(text);
}

// The cast yields null for a missing cell as well as for one that is not a check box, so a label
// column is left alone.
void SetCellCheck(XColumnList* list, int id, int column, bool checked) {
  XColumnListRow* row = list->FindRow(id);
  if (auto* box = row != nullptr ? dynamic_cast<XCheckBox*>(row->GetCell(column)) : nullptr) box->SetChecked(checked);
}

// Counts a missing control, or one of another type, as unchecked. Ok relies on this when the
// dialog lacks one of its boxes.
bool IsBoxChecked(const XControl* control) {
  const auto* box = dynamic_cast<const XCheckBox*>(control);
  return box != nullptr && box->IsChecked();
}

// Accepts null, since a control that the dialog file does not define leaves its member null.
void ActivatorActivate(XControl* control, bool active) {
  if (control != nullptr) control->Activate(active);
}

void ActivatorShowControl(XControl* control, bool shown) {
  if (control != nullptr) control->Show(shown);
}

}  // namespace

// Looks up each control by its name in the dialog. A name that is absent or has another control
// type leaves the member null, and without a dialog all of them stay null, which is why the other
// methods test them before use.
ChildActivator::ChildActivator() : EditorTool("childactivator.xml", "Object Properties", 0, 19) {
  if (mDialog == nullptr) return;
  if (XWindow* window = mDialog->GetWindow()) {
    window->Show(false);
    const XRect rect(kPreviewX, kPreviewY, kPreviewWidth, kPreviewHeight);
    mView = new ChildActivatorView(rect);
    window->AddChild(mView);
    mView->SetRect(rect);
  }
  mHideCeiling = dynamic_cast<XCheckBox*>(mDialog->GetControl("HideCeiling"));
  mChildList = dynamic_cast<XColumnList*>(mDialog->GetControl("ChildList"));
  if (mChildList != nullptr) {
    mChildList->SetColumn(0, 0.0f, XColumnLayout::kCheckBox, "x");
    mChildList->SetColumn(1, 0.15f, XColumnLayout::kLabel, "Child");
  }
  mEnableAll = mDialog->GetControl("ChildEnableAll");
  mDisableAll = mDialog->GetControl("ChildDisableAll");
  mPlacement = dynamic_cast<XRadioGroup*>(mDialog->GetControl("Placement"));
  // The buttons are added in the order of kPlacementNames, so a button's index is the object's
  // placement number; index 5 is "Use physics".
  if (mPlacement != nullptr)
    for (int i = 0; i < kPlacementCount; ++i) mPlacementButtons[i] = mPlacement->AddButton(kPlacementNames[i]);
  mAnimations = dynamic_cast<XListBox*>(mDialog->GetControl("Animations"));
  mOk = mDialog->GetControl("Ok");
  mCancel = mDialog->GetControl("Cancel");
  mName = dynamic_cast<XEditBox*>(mDialog->GetControl("Objname"));
  if (mName != nullptr) mName->SetFreeInput(true);
  mViewLabel = mDialog->GetControl("ViewLabel");
  mCommandList = dynamic_cast<XListBox*>(mDialog->GetControl("CommandList"));
  mAvailCommands = dynamic_cast<XDropList*>(mDialog->GetControl("AvailCommands"));
  mAddCommand = mDialog->GetControl("AddCommand");
  mRemoveCommand = mDialog->GetControl("RemoveCommand");
  mCommandUp = mDialog->GetControl("CommandUp");
  mCommandDown = mDialog->GetControl("CommandDown");
  mLightsList = dynamic_cast<XColumnList*>(mDialog->GetControl("LightsList"));
  if (mLightsList != nullptr) {
    mLightsList->SetColumn(0, 0.0f, XColumnLayout::kCheckBox, "x");
    mLightsList->SetColumn(1, 0.15f, XColumnLayout::kLabel, "Light");
  }
  mTraitsEditor = mDialog->GetControl("TraitsEditor");
  mBurnStatus = dynamic_cast<XRadioGroup*>(mDialog->GetControl("BurnStatus"));
  // Here the index is not the stored value: buttons 0, 1 and 2 stand for burn status 1, 2 and 4.
  // SetObject and OnClick convert between the two.
  if (mBurnStatus != nullptr)
    for (int i = 0; i < 3; ++i) mBurnButtons[i] = mBurnStatus->AddButton(kBurnNames[i]);
  mEnablePhysics = dynamic_cast<XCheckBox*>(mDialog->GetControl("EnablePhysics"));
  mFrozenAtStartup = dynamic_cast<XCheckBox*>(mDialog->GetControl("PhysicsFreezedAtStartup"));
  mStayFrozen = dynamic_cast<XCheckBox*>(mDialog->GetControl("PhysicsStayFreezed"));
  mTerrainLabel = mDialog->GetControl("TerrainClassLabel");
  mTerrainClass = dynamic_cast<XDropList*>(mDialog->GetControl("TerrainClass"));
  mFireList = dynamic_cast<XColumnList*>(mDialog->GetControl("FireList"));
  if (mFireList != nullptr) {
    mFireList->SetColumn(0, 0.0f, XColumnLayout::kCheckBox, "A");
    mFireList->SetColumn(1, 0.15f, XColumnLayout::kCheckBox, "B");
    mFireList->SetColumn(2, 0.3f, XColumnLayout::kLabel, "FireChild");
  }
  // The dialog's column lists report to this tool; OnChange acts on a selection in the child list.
  for (XColumnList* list : {mChildList, mLightsList, mFireList})
    if (list != nullptr) list->SetListener(this);
}

// Deletes nothing, as the view was handed to the dialog's window in the constructor.
ChildActivator::~ChildActivator() {
}

// Returns 0 for null and for an unknown name, the same number as "none". Names outside the drop
// list are converted too, so "diver" gives 7.
int ChildActivator::TerrainClassFromName(const char* name) {
  if (name == nullptr) return 0;
  for (const TerrainClassRow& row : kTerrainClasses)
    if (ActivatorSameText(row.name, name)) return row.number;
  return 0;
}

// Searches the listed rows only: 8 gives "Airplane", while 7 or 13 gives "none" although the table
// has names for them.
const char* ChildActivator::TerrainClassName(int terrainClass) {
  for (int i = 0; i < kListedTerrainClasses; ++i)
    if (kTerrainClasses[i].number == terrainClass) return kTerrainClasses[i].name;
  return "none";
}

// The key is the id from AddRow, not the position on screen, because the lists are sorted after
// filling. A caller that has a position gets the id from GetDataRow first. An unknown id gives
// null.
PrototypeChild* ChildActivator::ChildOfRow(int row) const {
  auto it = mChildRows.find(row);
  return it != mChildRows.end() ? it->second : nullptr;
}

// Returns -1 for an unknown row, so callers test for a value of at least 0.
int ChildActivator::LightOfRow(int row) const {
  auto it = mLightRows.find(row);
  return it != mLightRows.end() ? it->second : -1;
}

EFireObject* ChildActivator::FireOfRow(int row) const {
  auto it = mFireRows.find(row);
  return it != mFireRows.end() ? it->second : nullptr;
}

// The fire ring is cleared on opening as well as on closing, so a ring from an earlier click does
// not appear when the dialog comes back.
void ChildActivator::Show(bool shown) {
  if (mView != nullptr) mView->ShowFireRing(nullptr);
  ShowModal(shown);
}

// Replaces the edited object and takes a new snapshot of it. Null is allowed and empties the
// lists, the row maps and the saved vectors. An object without a prototype is kept in mObject, but
// the view gets null and the parts that depend on the prototype are skipped. The snapshot must be
// taken before the user can change anything, because RestoreObject knows no other source.
void ChildActivator::SetObject(EGenericObject* object) {
  mSavedAnimation = BLString("none");
  mSavedCommands.clear();
  mSavedCommandFlags.clear();
  mSavedChildren.clear();
  mSavedLights.clear();
  mSavedLightStates.clear();
  mSavedFires.clear();
  mObject = object;
  mSelectedChild = nullptr;
  Prototype* proto = object != nullptr ? object->mPrototype : nullptr;
  if (mView != nullptr) mView->SetObject(proto != nullptr ? object : nullptr);
  // This call and the fills after it read mObject and mSelectedChild, so both have to be set by
  // now.
  UpdatePartVisibility();
  FillChildList();
  FillLightsList();
  FillFireList();
  // Children are saved by their index in the prototype's list, the same order in which
  // RestoreObject walks them.
  if (proto != nullptr) {
    for (int i = 0; i < proto->mChildren.GetCount(); ++i)
      mSavedChildren.push_back(object->IsChildEnabled(proto->mChildren[i]) ? 1 : 0);
    for (int i = 0; i < object->mLights.GetCount(); ++i)
      mSavedLights.emplace(object->mLights[i].mId, object->mLights[i].mOn ? 1 : 0);
    // The stored states are kept apart from the lights' current on and off values, since a light
    // can be on or off without having an entry here.
    for (auto* n = object->mLightStates.First(); n != nullptr; n = object->mLightStates.Next(n))
      mSavedLightStates.emplace_back(n->key, n->value);
    for (int i = 0; i < object->mFireChildren.GetCount(); ++i)
      if (EFireObject* fire = object->mFireChildren[i])
        mSavedFires.push_back(SavedFire{fire, fire->mEnergy, fire->mSmutIntensity, fire->mSmutTarget});
  }
  // "none" is the first item and starts out selected. It stays so unless one of the prototype's
  // animations below is the object's current one.
  if (mAnimations != nullptr) {
    mAnimations->Clear();
    mAnimations->AddItem("none", 0);
    mAnimations->SelectByIndex(0, 0);
  }
  if (proto != nullptr) {
    if (mViewLabel != nullptr)
      mViewLabel->SetCaption(
          BLString::Printf("%s/%s", proto->mFolder.ToNarrow().Text(), proto->mName.ToNarrow().Text()).Text());
    for (int i = 0; i < kPlacementCount; ++i)
      if (mPlacementButtons[i] != nullptr) mPlacementButtons[i]->SetChecked(false);
    // A non-null button also proves that mPlacement is non-null, because the buttons are created
    // by that group. A placement outside 0 to 6 leaves all buttons unchecked.
    if (object->mPlacement >= 0 && object->mPlacement < kPlacementCount && mPlacementButtons[object->mPlacement] != nullptr)
      mPlacement->Select(mPlacementButtons[object->mPlacement]);
    // Houses of both types cannot be placed by physics, even when their prototype has physics
    // data.
    const bool house = object->mType == ACTOR_HOUSE || object->mType == ACTOR_OPEN_HOUSE;
    ActivatorActivate(mPlacementButtons[5], proto->mPhysics != nullptr && !house);
    ActivatorActivate(mStayFrozen, proto->mPhysics != nullptr && !house);
    if (mAnimations != nullptr)
      for (auto* n = proto->mAnimations.First(); n != nullptr; n = proto->mAnimations.Next(n)) {
        // The list shows the effective name, and the same name is saved for Cancel, because
        // SetAnimation is called with a name and not with a pointer.
        if (n->value == nullptr) continue;
        const int id = mAnimations->AddItem(n->value->GetEffectiveName().Text(), reinterpret_cast<intptr_t>(n->value));
        if (object->mAnimation == n->value) {
          mAnimations->Select(id, 0);
          mSavedAnimation = n->value->GetEffectiveName();
        }
      }
    mSavedName = object->GetWideName();
    if (mName != nullptr) mName->SetCaption(mSavedName.ToNarrow().Text());
    ActivatorShowControl(mHideCeiling, proto->mCategory == Prototype::kOpenHouses);
    if (mHideCeiling != nullptr) mHideCeiling->SetChecked(false);
    mSavedBurnStatus = object->mBurnStatus;
    // Maps status 1, 2 and 4 to button 0, 1 and 2. Any other value, such as a combination of bits,
    // gives -1 and leaves no button checked.
    const int burnIndex = object->mBurnStatus == 1 ? 0 : object->mBurnStatus == 2 ? 1 : object->mBurnStatus == 4 ? 2 : -1;
    for (XRadioButton* button : mBurnButtons)
      if (button != nullptr) button->SetChecked(false);
    if (burnIndex >= 0 && mBurnButtons[burnIndex] != nullptr) mBurnStatus->Select(mBurnButtons[burnIndex]);
    ActivatorActivate(mBurnStatus, object->mType != ACTOR_PERSON && object->mType != ACTOR_VEHICLE);
    ActivatorActivate(mEnablePhysics, proto->mPhysics != nullptr && object->mType != ACTOR_PERSON && !house);
    if (mEnablePhysics != nullptr) mEnablePhysics->SetChecked(object->mPhysicsEnabled);
    if (mFrozenAtStartup != nullptr) mFrozenAtStartup->SetChecked(object->mStartFrozen);
    if (mStayFrozen != nullptr) mStayFrozen->SetChecked(object->mPhysicsFrozen);
  } else if (mViewLabel != nullptr) {
    mViewLabel->SetCaption("");
  }
  FillCommandList();
  if (mObject != nullptr)
    for (auto* group = mObject->mCommandGroups.First(); group != nullptr; group = mObject->mCommandGroups.Next(group))
      for (auto* n = group->value.GetHead(); n != nullptr; n = n->next)
        if (n->value.mCommand != nullptr) {
          // Name and enabled flag go into two vectors that must grow together, since RestoreObject
          // reads both with one index.
          mSavedCommands.push_back(n->value.mCommand->GetName());
          mSavedCommandFlags.push_back(n->value.mEnabled ? 1 : 0);
        }
  if (mAvailCommands != nullptr) {
    mAvailCommands->Clear();
    if (GameCommandManager* commands = GameCommandManager::GetInstance()) {
      const auto& map = commands->GetCommands();
      // The command pointer travels as item data. Adding a command copies it into the command
      // list, where MoveCommand casts it back.
      for (auto* n = map.First(); n != nullptr; n = map.Next(n))
        if (n->value != nullptr) mAvailCommands->AddItem(n->value->GetName().Text(), reinterpret_cast<intptr_t>(n->value));
    }
  }
  if (proto != nullptr) {
    mSavedTerrain = object->mTerrain;
    const bool vehicle = proto->mCategory == Prototype::kVehicles;
    if (vehicle && mTerrainClass != nullptr) {
      mTerrainClass->Clear();
      // The items carry no class number, so both directions go through the text: a stored 8 is
      // looked up as "Airplane", and a picked "Airplane" becomes 8 again in OnChange.
      for (int i = 0; i < kListedTerrainClasses; ++i) mTerrainClass->AddItem(kTerrainClasses[i].name, 0);
      const int found = mTerrainClass->FindItem(TerrainClassName(object->mTerrain));
      if (found >= 0)
        mTerrainClass->Select(found);
      else
        mTerrainClass->SelectByIndex(0);
    }
    ActivatorShowControl(mTerrainLabel, vehicle);
    ActivatorShowControl(mTerrainClass, vehicle);
  }
}

// Rebuilds the rows and their map from the object's current state. The map is cleared before the
// list is tested, so it never keeps rows of an earlier object.
void ChildActivator::FillChildList() {
  mChildRows.clear();
  if (mChildList == nullptr) return;
  mChildList->Clear();
  Prototype* proto = mObject != nullptr ? mObject->mPrototype : nullptr;
  const bool children = proto != nullptr && proto->mChildren.GetCount() > 0;
  if (proto != nullptr)
    for (int i = 0; i < proto->mChildren.GetCount(); ++i) {
      PrototypeChild* child = proto->mChildren[i];
      const int id = mChildList->AddRow();
      if (id < 0) continue;
      mChildRows[id] = child;
      SetCellCheck(mChildList, id, 0, mObject->IsChildEnabled(child));
      // A child that refers to a prototype shows that prototype's name; otherwise it shows its
      // own.
      const BLString name = child->mPrototype != nullptr ? child->mPrototype->mName.ToNarrow() : child->mName.ToNarrow();
      SetCellText(mChildList, id, 1,
                  BLString::Printf("%s %s", name.Text(), BurnLetters(child->mBurnStatus).Text()).Text());
    }
  // Sorting changes the positions but not the ids, so mChildRows stays valid.
  mChildList->Sort(1, true);
  ActivatorActivate(mEnableAll, children);
  ActivatorActivate(mDisableAll, children);
}

// Joins two sources by light id: the on state comes from the object, the burn letters from the
// prototype. A light that the prototype does not know gets a label without letters.
void ChildActivator::FillLightsList() {
  mLightRows.clear();
  if (mLightsList == nullptr) return;
  mLightsList->Clear();
  Prototype* proto = mObject != nullptr ? mObject->mPrototype : nullptr;
  if (proto == nullptr) return;
  std::map<int, int> burn;
  for (int i = 0; i < proto->mLights.GetCount(); ++i)
    if (proto->mLights[i] != nullptr) burn.emplace(proto->mLights[i]->mId, proto->mLights[i]->mBurnStatus);
  std::map<int, bool> states;
  for (int i = 0; i < mObject->mLights.GetCount(); ++i) states.emplace(mObject->mLights[i].mId, mObject->mLights[i].mOn);
  int number = 0;
  // The map runs in ascending id order and drops repeated ids, and the labels count from 0. Lights
  // with ids 4 and 9 are shown as "Light 0" and "Light 1", so the label must not be read as the
  // id; mLightRows holds that.
  for (const auto& [lightId, on] : states) {
    const int id = mLightsList->AddRow();
    if (id < 0) continue;
    mLightRows[id] = lightId;
    SetCellCheck(mLightsList, id, 0, on);
    auto it = burn.find(lightId);
    SetCellText(mLightsList, id, 1,
                BLString::Printf("Light %i %s", number++, it != burn.end() ? BurnLetters(it->second).Text() : "").Text());
  }
  mLightsList->Sort(1, true);
}

// Column 0 shows whether the fire is active and column 1 whether it burns. These boxes hold the
// user's choice until Ok reads them back through mFireRows.
void ChildActivator::FillFireList() {
  mFireRows.clear();
  if (mFireList == nullptr) return;
  mFireList->Clear();
  if (mObject == nullptr) return;
  for (int i = 0; i < mObject->mFireChildren.GetCount(); ++i) {
    EFireObject* fire = mObject->mFireChildren[i];
    if (fire == nullptr) continue;
    const int id = mFireList->AddRow();
    if (id < 0) continue;
    mFireRows[id] = fire;
    SetCellCheck(mFireList, id, 0, fire->mActive);
    SetCellCheck(mFireList, id, 1, fire->mBurning);
    BLString text = fire->GetWideName().ToNarrow();
    if (fire->mInside) text.Append(" (I)");
    SetCellText(mFireList, id, 2, text.Text());
  }
  mFireList->Sort(2, true);
}

// Lists the commands group by group in the object's own order, with the command pointer as item
// data. Entries without a command are skipped.
void ChildActivator::FillCommandList() {
  if (mCommandList == nullptr) return;
  mCommandList->Clear();
  if (mObject == nullptr) return;
  for (auto* group = mObject->mCommandGroups.First(); group != nullptr; group = mObject->mCommandGroups.Next(group))
    for (auto* n = group->value.GetHead(); n != nullptr; n = n->next)
      if (n->value.mCommand != nullptr)
        mCommandList->AddItem(n->value.mCommand->GetName().Text(), reinterpret_cast<intptr_t>(n->value.mCommand));
}

// Shows a part in the preview if its child is enabled or is the selected one, so a disabled child
// can still be looked at by selecting its row. The object overview is refreshed even when there is
// no object.
void ChildActivator::UpdatePartVisibility() {
  Prototype* proto = mObject != nullptr ? mObject->mPrototype : nullptr;
  if (proto != nullptr && mView != nullptr)
    for (int i = 0; i < proto->mChildren.GetCount(); ++i) {
      PrototypeChild* child = proto->mChildren[i];
      mView->GetScene().SetPartVisible(child, child == mSelectedChild || mObject->IsChildEnabled(child));
    }
  if (gEditor != nullptr && gEditor->GetObjectOverview() != nullptr) gEditor->GetObjectOverview()->Refresh();
}

void ChildActivator::ApplyBurnStatus(int status) {
  if (mObject == nullptr) return;
  // The share of fire energy that remains: all of it for status 1, a fifth for 2, none for 4. With
  // status 2 an energy of 50 becomes 10 and the soot intensity becomes 0.8.
  const float a = status == 2 ? 0.2f : status == 4 ? 0.0f : 1.0f;
  for (int i = 0; i < mObject->mFireChildren.GetCount(); ++i) {
    EFireObject* fire = mObject->mFireChildren[i];
    if (fire == nullptr) continue;
    fire->SetSmutIntensity(1.0f - a);
    // The factor is applied to the current energy, so going back to status 1 does not bring back
    // what was taken. That is why SetObject saves the energy and RestoreObject writes it directly.
    fire->mEnergy *= a;
  }
  mObject->SetModelVariant(status, false);
  if (status != 4) mObject->ApplyLightingVariant(0, 0);
}

// Puts the snapshot back on the object. It must run before SetObject, which clears the saved data.
// Placement, the physics switches and the fires' active flags are not touched here, since they are
// not written before Ok.
void ChildActivator::RestoreObject() {
  if (mObject == nullptr) return;
  mObject->SetAnimation(mSavedAnimation, true, false, false);
  mObject->SetName(mSavedName);
  mObject->mTerrain = mSavedTerrain;
  // Commands may have been added, removed or reordered, so the whole set is dropped and assigned
  // again in the saved order with the saved flags.
  mObject->RemoveAllCommands();
  for (size_t i = 0; i < mSavedCommands.size(); ++i) mObject->AssignCommand(mSavedCommands[i], mSavedCommandFlags[i] != 0);
  // The burn status first: its model variant switches lights, which the saved states then set.
  ApplyBurnStatus(mSavedBurnStatus);
  if (Prototype* proto = mObject->mPrototype)
    for (int i = 0; i < proto->mChildren.GetCount() && size_t(i) < mSavedChildren.size(); ++i)
      mObject->SetChildEnabled(proto->mChildren[i], mSavedChildren[size_t(i)] != 0);
  for (const auto& [id, on] : mSavedLights) mObject->SetLightEnabled(id, on != 0);
  // Switching a light back records its state; the states the object had stay as they were (a
  // light off by default is not stored as switched off).
  mObject->mLightStates.Clear();
  for (const auto& [id, on] : mSavedLightStates) mObject->mLightStates.Insert(id, on);
  // A burn status tried and taken back leaves the fires' energy and soot as they were.
  for (const SavedFire& saved : mSavedFires) {
    // The saved pointer is used only after it is found among the object's present fire children,
    // so a fire that has left the list is not written to.
    for (int i = 0; i < mObject->mFireChildren.GetCount(); ++i) {
      if (mObject->mFireChildren[i] != saved.fire) continue;
      saved.fire->mEnergy = saved.energy;
      saved.fire->SetSmutIntensity(saved.smut);
      saved.fire->mSmutTarget = saved.smutTarget;
    }
  }
}

void ChildActivator::Close() {
  if (mView != nullptr) mView->ShowFireRing(nullptr);
  Show(false);
}

// Moves the selected command one place within its own group; a negative direction moves it up. At
// the end of a group nothing happens, and a command never crosses into the next group.
void ChildActivator::MoveCommand(int direction) {
  if (mObject == nullptr || mCommandList == nullptr || mCommandList->GetSelected() < 0) return;
  auto* command = reinterpret_cast<GameCommand*>(mCommandList->GetItemData(mCommandList->GetSelected()));
  if (command == nullptr) return;
  for (auto* group = mObject->mCommandGroups.First(); group != nullptr; group = mObject->mCommandGroups.Next(group)) {
    for (auto* n = group->value.GetHead(); n != nullptr; n = n->next) {
      if (n->value.mCommand != command) continue;
      auto* other = direction < 0 ? n->prev : n->next;
      if (other == nullptr) return;
      // The contents change places and the nodes stay linked as they were: with A, B, C and C
      // selected, moving up gives A, C, B. The enabled flag moves along with its command.
      std::swap(n->value, other->value);
      EGenericObject::CountCommandChange();
      FillCommandList();
      // Refilling the list gives the items anew, so the moved command is found again by its
      // pointer and selected, which lets the user press the button repeatedly.
      for (int i = 0; i < mCommandList->GetCount(); ++i)
        if (reinterpret_cast<GameCommand*>(mCommandList->GetItemDataByIndex(i)) == command) mCommandList->SelectByIndex(i, 0);
      return;
    }
  }
}

// Finds the sender by comparing it with the known controls, then by asking the three lists whether
// it is one of their cells. It returns true in every case, even when nothing matched.
bool ChildActivator::OnClick(XControl* sender) {
  Prototype* proto = mObject != nullptr ? mObject->mPrototype : nullptr;
  auto isPlacementButton = [this](const XControl* control) {
    return control == mPlacement ||
           std::find(std::begin(mPlacementButtons), std::end(mPlacementButtons), control) != std::end(mPlacementButtons);
  };
  auto isBurnButton = [this](const XControl* control) {
    return control == mBurnStatus || std::find(std::begin(mBurnButtons), std::end(mBurnButtons), control) != std::end(mBurnButtons);
  };
  int row = -1, column = -1;
  // The null test matters because buttons that were never created are null in the array and would
  // match a null sender. The click itself changes no placement; it just enables the stay-frozen
  // box while "Use physics" is selected.
  if (sender != nullptr && isPlacementButton(sender)) {
    ActivatorActivate(mStayFrozen, mPlacement != nullptr && mPlacement->GetSelected() != nullptr &&
                                       mPlacement->GetSelected() == mPlacementButtons[5]);
  } else if (sender == mOk) {
    Close();
    if (mObject != nullptr) {
      mObject->mPhysicsEnabled = IsBoxChecked(mEnablePhysics);
      mObject->mStartFrozen = IsBoxChecked(mFrozenAtStartup);
      mObject->mPhysicsFrozen = IsBoxChecked(mStayFrozen);
      EActor::NoteDisplayChange();
      // The first checked button decides. If none is checked, the object keeps its placement.
      for (int i = 0; i < kPlacementCount; ++i) {
        if (mPlacementButtons[i] == nullptr || !mPlacementButtons[i]->IsChecked()) continue;
        mObject->SetPlacement(i);
        if (i == 5) {
          if (auto* body = dynamic_cast<PHPhysicsObject*>(mObject->mPhysicsObject); body != nullptr && body->GetKind() == 1)
            body->Freeze();
        }
        ActivatorActivate(mStayFrozen, i == 5);
        break;
      }
      // Tests the object and not the buttons, so the simulation also follows a placement that was
      // left unchanged.
      if (mObject->mPlacement == 5)
        mObject->EnablePhysicsSimulation(false, true);
      else
        mObject->DisablePhysicsSimulation(false);
      // Runs before SetObject(nullptr), which empties mFireRows. A fire burns only if both boxes
      // are ticked: ticking "B" without "A" leaves it inactive and extinguished.
      for (const auto& [id, fire] : mFireRows) {
        XColumnListRow* r = mFireList->FindRow(id);
        const bool active = r != nullptr && IsBoxChecked(r->GetCell(0));
        const bool burning = r != nullptr && IsBoxChecked(r->GetCell(1));
        fire->mActive = active;
        if (active && burning)
          fire->Burn();
        else
          fire->Extinguish();
      }
    }
    SetObject(nullptr);
  } else if (sender == mCancel) {
    Close();
    RestoreObject();
    SetObject(nullptr);
  } else if (sender == mTraitsEditor) {
    if (mObject != nullptr && gEditor != nullptr && gEditor->GetTraitsEditors() != nullptr)
      gEditor->GetTraitsEditors()->Open(mObject);
  } else if (sender == mHideCeiling) {
    // A part's key divided by the stride gives the list it belongs to, and the parts of the
    // ceiling list are switched. This affects the preview and not the object.
    if (proto != nullptr && proto->mCategory == Prototype::kOpenHouses && mView != nullptr)
      for (const auto& [key, part] : mView->GetScene().GetParts())
        if (key / PreviewScene::kListStride == PreviewScene::kCeiling && part != nullptr)
          mView->GetScene().SetPartVisible(part->GetPart(), !mHideCeiling->IsChecked());
  } else if (sender == mAddCommand) {
    if (mObject == nullptr || mAvailCommands == nullptr || mAvailCommands->GetSelected() < 0) return true;
    const char* name = mAvailCommands->GetItemText(mAvailCommands->GetSelected());
    // A command the object already has is not added a second time.
    if (name == nullptr || mObject->HasCommand(BLString(name))) return true;
    mObject->AssignCommand(BLString(name), true);
    if (mCommandList != nullptr) {
      mCommandList->AddItem(name, mAvailCommands->GetItemData(mAvailCommands->GetSelected()));
      mCommandList->Sort(true);
    }
  } else if (sender == mRemoveCommand) {
    if (mObject == nullptr || mCommandList == nullptr || mCommandList->GetSelected() < 0) return true;
    const int id = mCommandList->GetSelected();
    // The item's text is used before the item is deleted, as it names the command to remove from
    // the object.
    if (const char* name = mCommandList->GetItemText(id)) mObject->RemoveCommand(BLString(name));
    mCommandList->DeleteItem(id);
  } else if (sender == mCommandUp) {
    MoveCommand(-1);
  } else if (sender == mCommandDown) {
    MoveCommand(1);
  } else if (sender == mEnableAll || sender == mDisableAll) {
    if (mObject == nullptr) return true;
    const bool enable = sender == mEnableAll;
    // The loop must finish before FillChildList, which clears and rebuilds the map being walked.
    for (const auto& [id, child] : mChildRows) mObject->SetChildEnabled(child, enable);
    FillChildList();
    // Without this the selected child would stay visible in the preview after "disable all",
    // because UpdatePartVisibility also shows the selection.
    mSelectedChild = nullptr;
    if (mView != nullptr) mView->SelectChild(nullptr);
    UpdatePartVisibility();
  } else if (sender != nullptr && isBurnButton(sender)) {
    // Converts the button index back to the status value: 0, 1 and 2 become 1, 2 and 4.
    for (int i = 0; i < 3; ++i)
      if (mBurnStatus != nullptr && mBurnStatus->GetSelected() == mBurnButtons[i]) ApplyBurnStatus(i == 0 ? 1 : i == 1 ? 2 : 4);
  } else if (mChildList != nullptr && mChildList->FindCell(sender, &row, &column)) {
    // FindCell reports a position in the sorted list, so the row is fetched first and its id leads
    // to the child.
    XColumnListRow* r = mChildList->GetDataRow(row);
    PrototypeChild* child = r != nullptr ? ChildOfRow(r->GetId()) : nullptr;
    if (child == nullptr || mObject == nullptr) return true;
    mSelectedChild = child;
    if (mView != nullptr) mView->SelectChild(child);
    // A click on the label merely selects the child. The check box also switches it: ticking
    // leaves it selected, while unticking clears the selection, since a selected child would still
    // be drawn.
    if (column == 0) {
      const bool enabled = IsBoxChecked(sender);
      mObject->SetChildEnabled(child, enabled);
      if (enabled) {
        mChildList->Select(row, 0);
      } else {
        mSelectedChild = nullptr;
        if (mView != nullptr) mView->SelectChild(nullptr);
        mChildList->Select(-1, -1);
      }
    }
    UpdatePartVisibility();
  } else if (mLightsList != nullptr && mLightsList->FindCell(sender, &row, &column)) {
    XColumnListRow* r = mLightsList->GetDataRow(row);
    // Only the check box column switches a light, and the change reaches the object at once.
    if (column == 0 && r != nullptr && mObject != nullptr && LightOfRow(r->GetId()) >= 0)
      mObject->SetLightEnabled(LightOfRow(r->GetId()), IsBoxChecked(sender));
  } else if (mFireList != nullptr && mFireList->FindCell(sender, &row, &column)) {
    XColumnListRow* r = mFireList->GetDataRow(row);
    // A click on any cell of the row marks that fire in the preview, including a click on its
    // check boxes, whose values wait for Ok.
    if (r != nullptr && mView != nullptr) mView->ShowFireRing(FireOfRow(r->GetId()));
  }
  return true;
}

// Handles selections and edits that take effect at once. The first test also covers the time after
// Ok or Cancel, when no object is set.
bool ChildActivator::OnChange(XControl* sender, const XEvent& event) {
  if (mObject == nullptr) return true;
  if (sender == mAnimations) {
    if (const char* text = mAnimations->GetItemText(event.GetInt())) mObject->SetAnimation(BLString(text), true, false, false);
  } else if (sender == mName) {
    mObject->SetName(mName->GetCaption().ToWide());
  } else if (sender == mChildList) {
    // The event carries the row id here, so it can be looked up without going through GetDataRow.
    if (PrototypeChild* child = ChildOfRow(event.GetInt())) {
      mSelectedChild = child;
      if (mView != nullptr) mView->SelectChild(child);
      UpdatePartVisibility();
    }
  } else if (sender == mTerrainClass) {
    const Prototype* proto = mObject->mPrototype;
    // The class is written for persons and vehicles, although SetObject fills and shows the drop
    // list for vehicles alone.
    if (proto != nullptr && (proto->mCategory == Prototype::kPersons || proto->mCategory == Prototype::kVehicles) &&
        mTerrainClass->GetSelected() >= 0)
      mObject->mTerrain = TerrainClassFromName(mTerrainClass->GetItemText(mTerrainClass->GetSelected()));
  }
  return true;
}

// Clicks and selections are consumed here; other event types go on to the base class.
bool ChildActivator::OnEvent(const XEvent& event) {
  if (event.type == XEV_CLICK) return OnClick(event.sender);
  if (event.type == XEV_SELECT) return OnChange(event.sender, event);
  return EditorTool::OnEvent(event);
}

// The preview is updated only while the dialog is shown.
void ChildActivator::FrameUpdate() {
  if (mView != nullptr && IsShown()) mView->FrameUpdate();
}
