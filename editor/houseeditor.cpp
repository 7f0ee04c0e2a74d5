/*
 * Runs the "House-Editor" dialog, which gives an open house its ceiling, walls, doors and objects.
 * The prototype is changed in place while a copy taken in SetPrototype waits for Cancel. OnEvent
 * passes clicks to OnClick, selections and edits to OnChange, and keys to OnKey. Each of the four
 * modes keeps its own selected part, row maps lead from list rows to parts, and mShown remembers
 * hidden parts by id. After the parts change, the view has to be rebuilt before a part is selected
 * in it and ApplyVisibility is run.
 */
#include "editor/houseeditor.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "editor/houseeditorview.h"
#include "editor/prototypebackup.h"
#include "editor/prototypethumbnail.h"
#include "tools/xcheckbox.h"
#include "tools/xcolumnlist.h"
#include "tools/xcolumnlistrow.h"
#include "tools/xdialog.h"
#include "tools/xdroplist.h"
#include "tools/xeditbox.h"
#include "tools/xevent.h"
#include "tools/xlistbox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "tools/xtogglebutton.h"
#include "tools/xwindow.h"
#include "world/egenericobject.h"
#include "world/eopenhouse.h"
#include "world/eprototypedoor.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/prototypechild.h"
#include "world/prototypeopenhouse.h"

namespace {

constexpr int kHouseKeyEnter = 13;
// The position of a box in this table is its bit in mBurnStatus: the three boxes stand for 1, 2
// and 4.
constexpr const char* kHouseBurnBoxes[3] = {"BSNormal", "BSHalfburned", "BSFullburned"};

void HouseActivate(XControl* control, bool active) {
  if (control != nullptr) control->Activate(active);
}

// A missing control, or one that is not a check box, counts as unchecked, so callers can pass a
// list cell without testing it.
bool HouseChecked(const XControl* control) {
  const auto* box = dynamic_cast<const XCheckBox*>(control);
  return box != nullptr && box->IsChecked();
}

void HouseSetChecked(XControl* control, bool checked) {
  if (auto* box = dynamic_cast<XCheckBox*>(control)) box->SetChecked(checked);
}

// Checks the button (null: none) of the group.
void HouseCheckRadio(XRadioGroup* group, XRadioButton* button) {
  if (group == nullptr) return;
  // All buttons are cleared first, so that a null button leaves the group with nothing checked.
  // This serves values that match none of the buttons.
  for (XRadioButton* b : group->GetButtons())
    if (b != nullptr) b->SetChecked(false);
  if (button != nullptr)
    group->Select(button);
  else
    group->UpdateSelection();
}

// The part lists share this layout, and OnListCell depends on it: column 0 is the visibility box,
// column 1 the name that selects the part.
void HouseSetColumns(XColumnList* list) {
  if (list == nullptr) return;
  list->SetColumn(0, 0.0f, XColumnLayout::kCheckBox, "x");
  list->SetColumn(1, 0.15f, XColumnLayout::kLabel, "Child");
}

// A part without a prototype is listed under its file name, so that it still has a readable row.
BLString HousePartName(const PrototypeChild& part) {
  return part.mPrototype != nullptr ? part.mPrototype->mName.ToNarrow() : part.mFileName.ToNarrow();
}

// Folds the letters A to Z alone; other characters have to match exactly.
bool HouseSameNoCase(const BLWString& a, const BLWString& b) {
  const char16_t* pa = a.Text();
  const char16_t* pb = b.Text();
  auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
  for (; *pa != 0 && *pb != 0; ++pa, ++pb)
    if (lower(*pa) != lower(*pb)) return false;
  // At least one text has ended here, and they are equal only if both have. "Bed" and "beds" agree
  // for three letters, then compare 0 with 's' and differ.
  return *pa == *pb;
}

// The parts in the case-blind order of their prototypes' names.
std::vector<PrototypeChild*> HouseSortedParts(const growarray<PrototypeChild*>& parts) {
  // Null entries are left out, so the lists built from the result get no rows for them.
  std::vector<PrototypeChild*> sorted;
  for (int i = 0; i < parts.GetCount(); ++i)
    if (parts[i] != nullptr) sorted.push_back(parts[i]);
  auto lowered = [](const PrototypeChild* part) {
    BLString name = HousePartName(*part);
    std::string text = name.Text();
    // The cast matters: tolower is undefined for negative values, which a plain char above 127 may
    // be.
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  // The stable sort keeps parts of the same name, such as clones, in the order of the prototype's
  // list, so their rows don't swap places when a list is refilled.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&lowered](const PrototypeChild* a, const PrototypeChild* b) { return lowered(a) < lowered(b); });
  return sorted;
}

}  // namespace

// Looks up the controls of the dialog by name. One that is missing or of another kind leaves a
// null pointer, which is why the code tests the pointers before using them. Without a dialog all
// of them stay null.
HouseEditor::HouseEditor() : EditorTool("HouseEditor.xml", "House-Editor", 0, 19) {
  if (mDialog == nullptr) return;
  if (XWindow* window = mDialog->GetWindow()) {
    window->Show(false);
    const XRect viewRect(kPreviewX, kPreviewY, kPreviewWidth, kPreviewHeight);
    mView = new HouseEditorView(viewRect);
    window->AddChild(mView);
    mView->SetRect(viewRect);
    const XRect thumbRect(578.0f, 55.0f, 128.0f, 96.0f);
    mThumbnail = new PrototypeThumbnail(thumbRect, "");
    window->AddChild(mThumbnail);
    mThumbnail->SetRect(thumbRect);
  }
  const char* modeNames[4] = {"EditCeiling", "EditWalls", "EditDoors", "EditObjects"};
  // Mode -1 means that SetMode doesn't touch the control's visibility, so the mode buttons remain
  // in view in all four modes.
  for (int i = 0; i < 4; ++i) mModeButtons[i] = Find(modeNames[i], -1);
  // Labels are looked up just for the entry that Find makes, which lets SetMode show and hide
  // them; the returned pointer isn't needed.
  Find("CeilingLabel", kCeiling);
  mCeilingList = dynamic_cast<XListBox*>(Find("CeilingList", kCeiling));
  mAssignCeiling = Find("AssignCeiling", kCeiling);
  mCurrentCeiling = Find("CurrentCeilingLabel", kCeiling);
  Find("WallPrototypeLabel", kWalls);
  mWallPrototypes = dynamic_cast<XListBox*>(Find("WallPrototypeList", kWalls));
  Find("WallLabel", kWalls);
  mWallList = dynamic_cast<XColumnList*>(Find("WallList", kWalls));
  HouseSetColumns(mWallList);
  mAddWall = Find("AddWall", kWalls);
  mRemoveWall = Find("RemoveWall", kWalls);
  mCloneWall = Find("CloneWall", kWalls);
  mWallName = dynamic_cast<XEditBox*>(Find("WallChildName", kWalls));
  mWallNameLabel = Find("WallNameLabel", kWalls);
  Find("DoorPrototypeLabel", kDoors);
  mDoorPrototypes = dynamic_cast<XListBox*>(Find("DoorPrototypeList", kDoors));
  Find("DoorLabel", kDoors);
  mDoorList = dynamic_cast<XColumnList*>(Find("DoorList", kDoors));
  mJumppadList = dynamic_cast<XColumnList*>(Find("JumppadList", kDoors));
  HouseSetColumns(mJumppadList);
  // The jump pad list gets its single row here and is not refilled later. UpdateJumppadCheck and
  // Close read the check box of row 0.
  if (mJumppadList != nullptr) {
    const int id = mJumppadList->AddRow();
    if (XColumnListRow* row = mJumppadList->FindRow(id))
      if (XControl* cell = row->GetCell(1)) cell->SetCaption("jumppad");
  }
  HouseSetColumns(mDoorList);
  mAddDoor = Find("AddDoor", kDoors);
  mRemoveDoor = Find("RemoveDoor", kDoors);
  mCloneDoor = Find("CloneDoor", kDoors);
  mDoorAxis = dynamic_cast<XRadioGroup*>(Find("DoorAxis", kDoors));
  if (mDoorAxis != nullptr) {
    const char* axes[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) mAxisButtons[i] = mDoorAxis->AddButton(axes[i]);
  }
  Find("AngleLabel", kDoors);
  mAngle = dynamic_cast<XEditBox*>(Find("AngleEdit", kDoors));
  if (mAngle != nullptr) mAngle->SetFreeInput(true);
  mDoorType = dynamic_cast<XRadioGroup*>(Find("DoorType", kDoors));
  if (mDoorType != nullptr) {
    mTypeButtons[0] = mDoorType->AddButton("Revolving");
    mTypeButtons[1] = mDoorType->AddButton("Sliding");
  }
  mDoorAction = dynamic_cast<XRadioGroup*>(Find("DoorActionType", kDoors));
  if (mDoorAction != nullptr) {
    const char* actions[4] = {"Closed", "Open", "Locked", "Always Open"};
    for (int i = 0; i < 4; ++i) mActionButtons[i] = mDoorAction->AddButton(actions[i]);
  }
  Find("DoorOpenSoundLabel", kDoors);
  mOpenSound = dynamic_cast<XEditBox*>(Find("DoorOpenSound", kDoors));
  Find("DoorCloseSoundLabel", kDoors);
  mCloseSound = dynamic_cast<XEditBox*>(Find("DoorCloseSound", kDoors));
  Find("DoorGroupLabel", kDoors);
  mDoorGroup = dynamic_cast<XEditBox*>(Find("DoorGroup", kDoors));
  mEntrance = dynamic_cast<XCheckBox*>(Find("EntranceDoor", kDoors));
  mDoorName = dynamic_cast<XEditBox*>(Find("DoorChildName", kDoors));
  mDoorNameLabel = Find("DoorNameLabel", kDoors);
  Find("ProtoGroupLabel", kObjects);
  mGroups = dynamic_cast<XDropList*>(Find("ProtoGroupList", kObjects));
  Find("PrototypeLabel", kObjects);
  mObjectPrototypes = dynamic_cast<XListBox*>(Find("PrototypeList", kObjects));
  Find("ChildLabel", kObjects);
  mChildList = dynamic_cast<XColumnList*>(Find("ChildList", kObjects));
  HouseSetColumns(mChildList);
  mAddChild = Find("AddChild", kObjects);
  mRemoveChild = Find("RemoveChild", kObjects);
  mCloneObject = Find("CloneObject", kObjects);
  mEnableAll = Find("ChildEnableAll", kObjects);
  mDisableAll = Find("ChildDisableAll", kObjects);
  mChildName = dynamic_cast<XEditBox*>(Find("ChildName", kObjects));
  mChildNameLabel = Find("ChildNameLabel", kObjects);
  mObjectSnap = dynamic_cast<XCheckBox*>(Find("ObjectSnap", -1));
  mAngleSnap = dynamic_cast<XCheckBox*>(Find("AngleSnap", -1));
  mHideCeiling = dynamic_cast<XCheckBox*>(Find("HideCeiling", -1));
  // Fetched without Find, so it has no entry in mModeControls: it serves two modes, walls and
  // objects, and SetMode shows it by a rule of its own.
  mInstantiate = dynamic_cast<XCheckBox*>(mDialog->GetControl("Instantiate"));
  for (int i = 0; i < 3; ++i) mBurn[i] = dynamic_cast<XCheckBox*>(Find(kHouseBurnBoxes[i], kObjects));
  Find("BSLabel", kObjects);
  mOk = Find("Ok", -1);
  mCancel = Find("Cancel", -1);
  for (XColumnList* list : {mWallList, mDoorList, mJumppadList, mChildList})
    if (list != nullptr) list->SetListener(this);
  // Comes last because it shows and hides the controls that the lookups above have registered.
  SetMode(kCeiling);
}

HouseEditor::~HouseEditor() {
  mBackup.reset();
  if (mThumbnail != nullptr) mThumbnail->SetPrototype(nullptr);
}

// Registers the control together with the mode in which it is shown. Missing controls get no
// entry, so SetMode can use the stored pointers without testing them.
XControl* HouseEditor::Find(const char* name, int mode) {
  XControl* control = mDialog != nullptr ? mDialog->GetControl(name) : nullptr;
  if (control != nullptr) mModeControls.push_back({control, mode});
  return control;
}

// A part without an entry counts as shown, so mShown can start out empty for a new prototype.
bool HouseEditor::IsPartShown(int id) const {
  auto it = mShown.find(id);
  return it == mShown.end() || it->second;
}

// Searches the wall, door and object maps in turn and gives -1 when the part has no row. The
// result is a row id, not a position in the list.
int HouseEditor::RowOfPart(const PrototypeChild* part) const {
  for (const RowMap* rows : {&mWallRows, &mDoorRows, &mChildRows})
    for (const auto& [id, p] : *rows)
      if (p == part) return id;
  return -1;
}

// Starts the work on a prototype, or ends it with null. The selected parts are cleared first
// because they point into the previous prototype. Null also discards the backup, so a cancelled
// edit must be restored before this call.
void HouseEditor::SetPrototype(PrototypeOpenHouse* prototype) {
  mPrototype = prototype;
  mCeilingPart = nullptr;
  mWall = nullptr;
  mDoor = nullptr;
  mObject = nullptr;
  HouseActivate(mCloneWall, false);
  HouseActivate(mCloneObject, false);
  mBackup.reset();
  if (prototype != nullptr) {
    // The copy is taken before any control can change the prototype, so it holds the state that
    // Cancel returns to.
    mBackup = std::make_unique<PrototypeOpenHouse>(*prototype);
    mCeilingPart = prototype->mCeiling;
  }
  HouseSetChecked(mHideCeiling, false);
  HouseSetChecked(mInstantiate, false);
  HouseActivate(mInstantiate, false);
  for (XCheckBox* box : mBurn) {
    HouseSetChecked(box, false);
    HouseActivate(box, false);
  }
  if (mView != nullptr) mView->SetPrototype(prototype);
  // The ids belong to the parts of the previous prototype. The map is emptied before the lists are
  // filled, since FillPartList takes the check marks from it.
  mShown.clear();
  ApplyVisibility(nullptr);
  FillPartList(mWallList, mWallRows, 1);
  FillPartList(mDoorList, mDoorRows, 2);
  FillPartList(mChildList, mChildRows, 3);
  SetMode(mMode);
  UpdateDoorControls();
  UpdateWallName();
  UpdateObjectName();
  UpdateJumppadCheck();
}

// Brings the stored switch into the check box and the view. From then on the box holds the state;
// the prototype's own switch is written again when the dialog closes with Ok.
void HouseEditor::UpdateJumppadCheck() {
  if (mPrototype == nullptr) return;
  if (mJumppadList != nullptr)
    if (XColumnListRow* row = mJumppadList->GetDataRow(0)) HouseSetChecked(row->GetCell(0), mPrototype->mJumppadUsed);
  if (mView != nullptr) mView->SetJumppadShown(mPrototype->mJumppadUsed);
}

void HouseEditor::Show(bool shown) {
  // The lists are read from the prototype manager at each opening, so they show the prototypes
  // that exist at that moment.
  if (shown) FillPrototypeLists();
  ShowModal(shown);
}

void HouseEditor::FrameUpdate() {
  if (mView != nullptr && IsShown()) mView->FrameUpdate();
}

void HouseEditor::ReloadJumppad() {
  if (mView != nullptr) mView->ReloadJumppad();
}

// Lets go of the prototypes altogether. The lists keep prototype pointers as item data and the
// thumbnail holds one too, so this has to run before those prototypes are deleted. Unlike Cancel,
// it drops the backup without restoring it, and changes made so far stay in the prototype.
void HouseEditor::Forget() {
  if (IsShown()) ShowModal(false);
  SetPrototype(nullptr);
  if (mThumbnail != nullptr) mThumbnail->SetPrototype(nullptr);
  for (XListBox* list : {mCeilingList, mWallPrototypes, mDoorPrototypes, mObjectPrototypes})
    if (list != nullptr) list->Clear();
  if (mGroups != nullptr) mGroups->Clear();
  if (mView != nullptr) mView->DropJumppad();
}

void HouseEditor::UpdateCeilingLabel() {
  if (mCurrentCeiling == nullptr) return;
  const BLString name = mCeilingPart != nullptr ? HousePartName(*mCeilingPart) : BLString("");
  mCurrentCeiling->SetCaption(BLString::Printf("Current Ceiling: %s", name.Text()).Text());
}

// Switches the page of the dialog. The parts selected in the other modes are kept, and the view is
// pointed at the one of the new mode, which may be null.
void HouseEditor::SetMode(int mode) {
  mMode = mode;
  for (int i = 0; i < 4; ++i)
    if (auto* button = dynamic_cast<XToggleButton*>(mModeButtons[i])) button->SetDown(i == mode ? 1 : 0);
  // Entries with mode -1 are skipped here and so keep their visibility.
  for (const ModeControl& entry : mModeControls)
    if (entry.mode >= 0) entry.control->Show(entry.mode == mode);
  if (mInstantiate != nullptr) {
    mInstantiate->Show(mode == kWalls || mode == kObjects);
    // The box is switched off with each change of mode. OnChange activates it and loads its value
    // when a wall or object row is chosen.
    mInstantiate->Activate(false);
  }
  switch (mode) {
    case kCeiling:
      ShowThumbnailOf(mCeilingList);
      if (mView != nullptr) mView->SelectPart(mCeilingPart);
      UpdateCeilingLabel();
      break;
    case kWalls:
      ShowThumbnailOf(mWallPrototypes);
      if (mView != nullptr) mView->SelectPart(mWall);
      break;
    case kDoors:
      ShowThumbnailOf(mDoorPrototypes);
      if (mView != nullptr) mView->SelectPart(mDoor);
      break;
    default:
      ShowThumbnailOf(mObjectPrototypes);
      if (mView != nullptr) mView->SelectPart(mObject);
      break;
  }
}

// The item data is the prototype pointer that FillPrototypeList stored. Without a selected item
// the thumbnail is emptied.
void HouseEditor::ShowThumbnailOf(XListBox* list) {
  if (mThumbnail == nullptr) return;
  Prototype* picked = nullptr;
  if (list != nullptr && list->GetSelected() >= 0) picked = reinterpret_cast<Prototype*>(list->GetItemData(list->GetSelected()));
  mThumbnail->SetPrototype(picked);
}

// Lists the prototypes of one category and folder. The pointer travels with the item as its data,
// because after sorting the position no longer matches the manager's index. The list does not own
// the prototypes.
void HouseEditor::FillPrototypeList(XListBox* list, int category, const BLWString& folder) {
  if (list == nullptr) return;
  list->Clear();
  EPrototypeManager* manager = EPrototypeManager::GetInstance();
  if (manager == nullptr) return;
  const int count = manager->GetNumPrototypes(category, folder);
  for (int i = 0; i < count; ++i)
    if (Prototype* prototype = manager->GetPrototypeAt(category, folder, i))
      list->AddItem(prototype->mName.ToNarrow().Text(), reinterpret_cast<intptr_t>(prototype));
  list->Sort(true);
}

// Refills the groups and tries to keep the chosen one, compared without regard to case. If it no
// longer exists, the first group is selected and written to mGroup, so that the text and the list
// agree. Without groups mGroup stays as it was.
void HouseEditor::FillGroups() {
  if (mGroups == nullptr) return;
  mGroups->Clear();
  EPrototypeManager* manager = EPrototypeManager::GetInstance();
  const int count = manager != nullptr ? manager->GetNumFolders(Prototype::kObjects) : 0;
  int match = -1;
  for (int i = 0; i < count; ++i) {
    const BLWString folder = manager->GetFolderName(Prototype::kObjects, i);
    const int id = mGroups->AddItem(folder.ToNarrow().Text(), 0);
    // Keeps the item id that AddItem returned, not the loop index, and takes the first match if
    // several names differ in case alone.
    if (match < 0 && HouseSameNoCase(folder, mGroup)) match = id;
  }
  if (match >= 0) {
    mGroups->Select(match);
  } else if (mGroups->SelectByIndex(0)) {
    mGroup = BLString(mGroups->GetItemTextByIndex(0)).ToWide();
  }
}

void HouseEditor::FillPrototypeLists() {
  FillPrototypeList(mCeilingList, Prototype::kOpenHouseParts, BLWString(u"Ceilings"));
  FillPrototypeList(mWallPrototypes, Prototype::kOpenHouseParts, BLWString(u"Walls"));
  FillPrototypeList(mDoorPrototypes, Prototype::kOpenHouseParts, BLWString(u"Doors"));
  // Has to come before the object list, because it may change mGroup, the folder that list is read
  // from.
  FillGroups();
  FillPrototypeList(mObjectPrototypes, Prototype::kObjects, mGroup);
}

// Rebuilds the rows and their map together. Rows are sorted by name while the prototype keeps its
// own order, so a row can be traced to its part just through the map. Row ids taken before this
// call must not be used afterwards.
void HouseEditor::FillPartList(XColumnList* list, RowMap& rows, int kind) {
  // Cleared before the early returns, so that no entry for an old part survives when there is no
  // list or no prototype.
  rows.clear();
  if (list == nullptr) return;
  list->Clear();
  if (mPrototype == nullptr) return;
  const growarray<PrototypeChild*>& parts =
      kind == kWalls ? mPrototype->mWalls : kind == kDoors ? mPrototype->mDoors : mPrototype->mChildren;
  for (PrototypeChild* part : HouseSortedParts(parts)) {
    const int id = list->AddRow();
    XColumnListRow* row = list->FindRow(id);
    if (row == nullptr) continue;
    rows[id] = part;
    HouseSetChecked(row->GetCell(0), IsPartShown(part->mId));
    if (XControl* cell = row->GetCell(1)) cell->SetCaption(HousePartName(*part).Text());
  }
}

// Refills the whole list instead of appending, which keeps it sorted, and then selects the row of
// the new part. The part must already be in the prototype, since the rows are read from there.
void HouseEditor::AddPartRow(XColumnList* list, RowMap& rows, PrototypeChild* part) {
  if (list == nullptr || part == nullptr) return;
  FillPartList(list, rows, list == mWallList ? kWalls : list == mDoorList ? kDoors : kObjects);
  for (const auto& [id, p] : rows)
    if (p == part) list->SelectById(id, -1);
}

// Stores an entry when a part is hidden and updates an existing one; showing a part that has no
// entry changes nothing, because that is the default anyway.
void HouseEditor::SetPartShown(const PrototypeChild* part, bool shown) {
  if (part == nullptr) return;
  auto it = mShown.find(part->mId);
  if (it != mShown.end())
    it->second = shown;
  else if (!shown)
    mShown[part->mId] = false;
}

// Puts the remembered switches on the scene again, which callers do after a rebuild. The part
// passed in is made visible last, whatever its own switch says, so a selected part can be seen;
// its entry in mShown is not changed.
void HouseEditor::ApplyVisibility(PrototypeChild* part) {
  if (mView == nullptr) return;
  if (mPrototype != nullptr)
    for (const auto& [id, shown] : mShown)
      if (PrototypeChild* found = mPrototype->FindChild(id)) mView->GetScene().SetPartVisible(found, shown);
  if (part != nullptr) mView->GetScene().SetPartVisible(part, true);
}

// Loads the selected door into the controls, or switches them off and empties the name when there
// is none. Call it after each change of mDoor.
void HouseEditor::UpdateDoorControls() {
  EPrototypeDoor* d = mDoor;
  for (XControl* control : std::initializer_list<XControl*>{mDoorAxis, mAngle, mDoorType, mDoorAction, mOpenSound,
                                                            mCloseSound, mDoorGroup, mEntrance, mCloneDoor, mDoorName,
                                                            mDoorNameLabel})
    HouseActivate(control, d != nullptr);
  if (d == nullptr) {
    if (mDoorName != nullptr) mDoorName->SetCaption("");
    return;
  }
  // The exact comparison works for axes set in OnRadio, which stores plain unit vectors: (0, 1, 0)
  // checks Y. Whatever has neither x nor y equal to 1 is shown as Z.
  HouseCheckRadio(mDoorAxis, d->mAxis.x == 1.0f ? mAxisButtons[0] : d->mAxis.y == 1.0f ? mAxisButtons[1] : mAxisButtons[2]);
  if (mAngle != nullptr) mAngle->SetCaption(BLString::Printf("%.1f", double(d->mOpenAngle)).Text());
  HouseCheckRadio(mDoorType, d->mDoorType == 0 ? mTypeButtons[0] : d->mDoorType == 1 ? mTypeButtons[1] : nullptr);
  XRadioButton* action = nullptr;
  // kDoorActions translates a button's position into the stored action type. A type that isn't in
  // the table leaves all four buttons unchecked.
  for (int i = 0; i < 4; ++i)
    if (d->mActionType == kDoorActions[i]) action = mActionButtons[i];
  HouseCheckRadio(mDoorAction, action);
  if (mOpenSound != nullptr) mOpenSound->SetCaption(d->mOpenSound.Text());
  if (mCloseSound != nullptr) mCloseSound->SetCaption(d->mCloseSound.Text());
  if (mDoorGroup != nullptr) mDoorGroup->SetCaption(BLString::Printf("%d", d->mGroupId).Text());
  HouseSetChecked(mEntrance, d->mEntrance);
  if (mDoorName != nullptr) mDoorName->SetCaption(d->mName.ToNarrow().Text());
}

void HouseEditor::UpdateWallName() {
  if (mWallName != nullptr) mWallName->SetCaption(mWall != nullptr ? mWall->mName.ToNarrow().Text() : "");
  HouseActivate(mWallName, mWall != nullptr);
  HouseActivate(mWallNameLabel, mWall != nullptr);
}

void HouseEditor::UpdateObjectName() {
  if (mChildName != nullptr) mChildName->SetCaption(mObject != nullptr ? mObject->mName.ToNarrow().Text() : "");
  HouseActivate(mChildName, mObject != nullptr);
  HouseActivate(mChildNameLabel, mObject != nullptr);
}

// Ends the session. Ok writes back what until now lived in the controls and the view; Cancel
// copies the backup over the prototype.
void HouseEditor::Close(bool keep) {
  if (mPrototype != nullptr) {
    if (keep) {
      // The jump pad's place is held by the view while it is edited, so it is fetched here and
      // stored with the prototype. With the box unchecked just the switch is cleared.
      XColumnListRow* row = mJumppadList != nullptr ? mJumppadList->GetDataRow(0) : nullptr;
      if (row != nullptr && HouseChecked(row->GetCell(0))) {
        VisVector_cl position(0.0f, 0.0f, 0.0f);
        VisMatrix3x3_cl rotation;
        if (mView != nullptr) {
          mView->GetJumppadPosition(position);
          mView->GetJumppadRotation(rotation);
        }
        mPrototype->SetJumppadTarget(position, rotation);
      } else {
        mPrototype->mJumppadUsed = false;
      }
      // The house counts as locked if at least one of its entrance doors has action type 17. A
      // door of that type that is no entrance doesn't count. The flag is worked out anew at each
      // Ok, so it is also removed when the last such door changes.
      bool locked = false;
      for (int i = 0; i < mPrototype->mDoors.GetCount(); ++i)
        if (auto* door = dynamic_cast<EPrototypeDoor*>(mPrototype->mDoors[i]))
          locked = locked || (door->mEntrance && door->mActionType == 17);
      if (locked)
        mPrototype->mFlags |= OF_LOCKED;
      else
        mPrototype->mFlags &= ~int32_t(OF_LOCKED);
    } else if (mBackup != nullptr) {
      PrototypeBackup::RestoreWithObjects(*mPrototype, *mBackup);
    }
  }
  ShowModal(false);
  // Must come after the restoring above, since it deletes the backup.
  SetPrototype(nullptr);
}

// Goes through the controls by comparing pointers. Adding and cloning share a branch, and the
// removing branches for walls, doors and objects follow the same order of steps.
bool HouseEditor::OnClick(XControl* sender) {
  if (sender == nullptr) return true;
  for (int i = 0; i < 4; ++i)
    if (sender == mModeButtons[i]) {
      SetMode(i);
      return true;
    }
  if (sender == mOk) {
    Close(true);
  } else if (sender == mCancel) {
    Close(false);
  } else if (sender == mInstantiate) {
    // One box serves two modes, so the mode decides whether the wall or the object receives the
    // value.
    if (mMode == kWalls && mWall != nullptr) mWall->mInstantiate = mInstantiate->IsChecked();
    if (mMode == kObjects && mObject != nullptr) mObject->mInstantiate = mInstantiate->IsChecked();
  } else if (sender == mAssignCeiling) {
    if (mPrototype == nullptr || mCeilingList == nullptr || mCeilingList->GetSelected() < 0) return true;
    auto* picked = reinterpret_cast<Prototype*>(mCeilingList->GetItemData(mCeilingList->GetSelected()));
    mPrototype->SetCeiling(picked);
    mCeilingPart = mPrototype->mCeiling;
    if (mCeilingPart != nullptr) {
      // The ceiling has no position of its own to edit here: it is put at the prototype's zero
      // point with a default rotation.
      mCeilingPart->SetPosition(VisVector_cl(0.0f, 0.0f, 0.0f));
      mCeilingPart->SetRotation(VisMatrix3x3_cl());
    }
    // The new ceiling enters the view's scene with the rebuild, so it can't be selected before.
    if (mView != nullptr) mView->Rebuild();
    UpdateCeilingLabel();
    if (mView != nullptr) mView->SelectPart(mCeilingPart);
  } else if (sender == mAddWall || sender == mCloneWall) {
    if (mPrototype == nullptr) return true;
    PrototypeChild* wall = nullptr;
    if (sender == mAddWall) {
      if (mWallPrototypes == nullptr || mWallPrototypes->GetSelected() < 0) return true;
      wall = mPrototype->AddWall(reinterpret_cast<Prototype*>(mWallPrototypes->GetItemData(mWallPrototypes->GetSelected())));
    } else if (mWall != nullptr) {
      // A clone gets the source's prototype, position and rotation, and so lies exactly on it
      // until it is moved. The pointer outlives AddWall because the prototype's list holds
      // pointers, not the parts themselves.
      const PrototypeChild* source = mWall;
      wall = mPrototype->AddWall(source->mPrototype);
      if (wall != nullptr) {
        wall->SetPosition(source->mPosition);
        wall->SetRotation(source->mRotation);
      }
    }
    // Nothing has been changed if no wall came back, or if Clone was clicked without a selected
    // wall.
    if (wall == nullptr) return true;
    mWall = wall;
    AddPartRow(mWallList, mWallRows, wall);
    if (sender == mAddWall) HouseSetChecked(mInstantiate, wall->mInstantiate);
    if (mView != nullptr) {
      mView->Rebuild();
      mView->SelectPart(wall);
    }
    ApplyVisibility(wall);
    if (sender == mAddWall) UpdateWallName();
  } else if (sender == mRemoveWall) {
    if (mPrototype == nullptr || mWallList == nullptr || mWallList->GetSelectedRow() < 0) return true;
    XColumnListRow* row = mWallList->GetDataRow(mWallList->GetSelectedRow());
    if (row == nullptr) return true;
    PrototypeChild* wall = mWallRows[row->GetId()];
    // The view lets go of the part before it is removed, so it isn't left with a pointer to
    // something that is gone.
    if (mView != nullptr) mView->SelectPart(nullptr);
    // The map entry goes first, because the id is read from the row, and DeleteRow then takes that
    // row away.
    mWallRows.erase(row->GetId());
    mWallList->DeleteRow(row->GetId());
    if (wall != nullptr) mPrototype->RemoveWall(wall);
    mWall = nullptr;
    HouseActivate(mCloneWall, false);
    // The scene is built again from the prototype once the wall is out of its list; the switches
    // of the remaining parts are then applied to it.
    if (mView != nullptr) mView->Rebuild();
    ApplyVisibility(nullptr);
    UpdateWallName();
  } else if (sender == mAddDoor || sender == mCloneDoor) {
    if (mPrototype == nullptr) return true;
    EPrototypeDoor* door = nullptr;
    if (sender == mAddDoor) {
      if (mDoorPrototypes == nullptr || mDoorPrototypes->GetSelected() < 0) return true;
      door = mPrototype->AddDoor(reinterpret_cast<Prototype*>(mDoorPrototypes->GetItemData(mDoorPrototypes->GetSelected())));
    } else if (mDoor != nullptr) {
      const EPrototypeDoor* source = mDoor;
      door = mPrototype->AddDoor(source->mPrototype);
      if (door != nullptr) {
        door->SetPosition(source->mPosition);
        door->SetRotation(source->mRotation);
        // Besides its place, a cloned door takes over how it opens, its sounds, its group and its
        // entrance mark. Its name is not copied.
        door->mActionType = source->mActionType;
        door->mAxis = source->mAxis;
        door->mCloseSound = source->mCloseSound;
        door->mDoorType = source->mDoorType;
        door->mGroupId = source->mGroupId;
        door->mEntrance = source->mEntrance;
        door->mOpenAngle = source->mOpenAngle;
        door->mOpenSound = source->mOpenSound;
      }
    }
    if (door == nullptr) return true;
    mDoor = door;
    AddPartRow(mDoorList, mDoorRows, door);
    if (mView != nullptr) {
      mView->Rebuild();
      mView->SelectPart(door);
    }
    UpdateDoorControls();
    ApplyVisibility(door);
  } else if (sender == mRemoveDoor) {
    if (mPrototype == nullptr || mDoorList == nullptr || mDoorList->GetSelectedRow() < 0) return true;
    XColumnListRow* row = mDoorList->GetDataRow(mDoorList->GetSelectedRow());
    if (row == nullptr) return true;
    PrototypeChild* door = mDoorRows[row->GetId()];
    // The same order as for walls: release it in the view, drop the map entry and the row, remove
    // it from the prototype, then rebuild. UpdateDoorControls finds no door afterwards and
    // switches the door page off.
    if (mView != nullptr) mView->SelectPart(nullptr);
    mDoorRows.erase(row->GetId());
    mDoorList->DeleteRow(row->GetId());
    if (door != nullptr) mPrototype->RemoveDoor(door);
    mDoor = nullptr;
    if (mView != nullptr) mView->Rebuild();
    UpdateDoorControls();
    ApplyVisibility(nullptr);
  } else if (sender == mAddChild || sender == mCloneObject) {
    if (mPrototype == nullptr) return true;
    PrototypeChild* object = nullptr;
    if (sender == mAddChild) {
      if (mObjectPrototypes == nullptr || mObjectPrototypes->GetSelected() < 0) return true;
      object = mPrototype->AddChild(reinterpret_cast<Prototype*>(mObjectPrototypes->GetItemData(mObjectPrototypes->GetSelected())));
    } else if (mObject != nullptr) {
      const PrototypeChild* source = mObject;
      object = mPrototype->AddChild(source->mPrototype);
      if (object != nullptr) {
        object->SetPosition(source->mPosition);
        object->SetRotation(source->mRotation);
      }
    }
    if (object == nullptr) return true;
    mObject = object;
    AddPartRow(mChildList, mChildRows, object);
    if (sender == mAddChild) {
      HouseSetChecked(mInstantiate, object->mInstantiate);
      // Shows the new object's burn states bit by bit: a status of 5 checks the first and the
      // third box.
      for (int i = 0; i < 3; ++i) HouseSetChecked(mBurn[i], (object->mBurnStatus & (1 << i)) != 0);
    }
    if (mView != nullptr) {
      mView->Rebuild();
      mView->SelectPart(object);
    }
    ApplyVisibility(object);
    if (sender == mAddChild) UpdateObjectName();
  } else if (sender == mRemoveChild) {
    if (mPrototype == nullptr || mChildList == nullptr || mChildList->GetSelectedRow() < 0) return true;
    XColumnListRow* row = mChildList->GetDataRow(mChildList->GetSelectedRow());
    if (row == nullptr) return true;
    PrototypeChild* object = mChildRows[row->GetId()];
    // Houses of this prototype that stand in the scene have the child switched off by its id
    // first. This has to happen while the object still exists, since the id is read from it and
    // RemoveChild comes further down.
    if (object != nullptr && gScene != nullptr)
      for (auto* n = gScene->mOpenHouses.First(); n != nullptr; n = gScene->mOpenHouses.Next(n))
        if (n->value != nullptr && n->value->mPrototype == mPrototype) n->value->SetChildEnabledById(object->mId, false);
    if (mView != nullptr) mView->SelectPart(nullptr);
    mChildRows.erase(row->GetId());
    mChildList->DeleteRow(row->GetId());
    if (object != nullptr) mPrototype->RemoveChild(object);
    mObject = nullptr;
    HouseActivate(mCloneObject, false);
    if (mView != nullptr) mView->Rebuild();
    ApplyVisibility(nullptr);
    UpdateObjectName();
  } else if (sender == mEnableAll || sender == mDisableAll) {
    // Changes the switches for all listed objects first and refills the list afterwards. Refilling
    // within the loop would clear the very map it walks over.
    for (const auto& [id, object] : mChildRows) SetPartShown(object, sender == mEnableAll);
    // The selection is given up; otherwise ApplyVisibility would have a selected object to show
    // although all were just disabled.
    mObject = nullptr;
    if (mView != nullptr) mView->SelectPart(nullptr);
    FillPartList(mChildList, mChildRows, kObjects);
    ApplyVisibility(nullptr);
    UpdateObjectName();
  } else if (sender == mHideCeiling) {
    if (mView != nullptr) mView->SetCeilingHidden(mHideCeiling->IsChecked());
  } else if (sender == mObjectSnap) {
    if (mView != nullptr) mView->SetObjectSnap(mObjectSnap->IsChecked());
  } else if (sender == mAngleSnap) {
    if (mView != nullptr) mView->SetAngleSnap(mAngleSnap->IsChecked());
  } else if (sender == mEntrance) {
    if (mDoor != nullptr) mDoor->mEntrance = mEntrance->IsChecked();
  } else if (OnListCell(sender)) {
  } else {
    for (int i = 0; i < 3; ++i) {
      if (sender != mBurn[i] || mObject == nullptr) continue;
      // Changes the one bit that belongs to the box. With a status of 5, unchecking the third box
      // gives 5 & ~4 = 1 and leaves the first state set.
      if (mBurn[i]->IsChecked())
        mObject->mBurnStatus |= 1 << i;
      else
        mObject->mBurnStatus &= ~(1 << i);
    }
    OnRadio(sender);
  }
  return true;
}

// Applies the axis, type and action groups to the selected door. The sender may be the group or
// one of its buttons, so the new value is read from the group's selection instead of from the
// sender.
void HouseEditor::OnRadio(XControl* sender) {
  if (mDoor == nullptr) return;
  auto inGroup = [sender](XRadioGroup* group) {
    if (group == nullptr) return false;
    if (sender == group) return true;
    for (XRadioButton* b : group->GetButtons())
      if (b != nullptr && b == sender) return true;
    return false;
  };
  if (inGroup(mDoorAxis)) {
    // These exact unit vectors are what UpdateDoorControls compares with when it checks the button
    // again.
    const VisVector_cl axes[3] = {VisVector_cl(1.0f, 0.0f, 0.0f), VisVector_cl(0.0f, 1.0f, 0.0f), VisVector_cl(0.0f, 0.0f, 1.0f)};
    for (int i = 0; i < 3; ++i)
      if (mAxisButtons[i] != nullptr && mDoorAxis->GetSelected() == mAxisButtons[i]) mDoor->mAxis = axes[i];
  } else if (inGroup(mDoorType)) {
    // The button's position is the stored type: 0 for Revolving, 1 for Sliding.
    for (int i = 0; i < 2; ++i)
      if (mTypeButtons[i] != nullptr && mDoorType->GetSelected() == mTypeButtons[i]) mDoor->mDoorType = i;
  } else if (inGroup(mDoorAction)) {
    for (int i = 0; i < 4; ++i)
      if (mActionButtons[i] != nullptr && mDoorAction->GetSelected() == mActionButtons[i]) mDoor->mActionType = kDoorActions[i];
  }
}

// Finds the list that holds the clicked cell and either switches a part's visibility or selects
// the part. It returns false if the cell belongs to none of the lists, so that OnClick can try the
// remaining controls.
bool HouseEditor::OnListCell(XControl* sender) {
  int row = -1, column = -1;
  struct ListOf {
    XColumnList* list;
    RowMap* rows;
    int mode;
  };
  for (const ListOf& entry : {ListOf{mDoorList, &mDoorRows, kDoors}, ListOf{mWallList, &mWallRows, kWalls},
                              ListOf{mJumppadList, nullptr, kDoors}, ListOf{mChildList, &mChildRows, kObjects}}) {
    if (entry.list == nullptr || !entry.list->FindCell(sender, &row, &column)) continue;
    // The jump pad is no part of the row maps. Its box changes just the view for now; Close stores
    // the state.
    if (entry.rows == nullptr) {
      if (mView != nullptr && column == 0) mView->SetJumppadShown(HouseChecked(sender));
      return true;
    }
    // FindCell gives a position, while the map is keyed by row id, so the row has to be fetched in
    // between.
    XColumnListRow* r = entry.list->GetDataRow(row);
    auto it = r != nullptr ? entry.rows->find(r->GetId()) : entry.rows->end();
    if (it == entry.rows->end() || it->second == nullptr) return true;
    PrototypeChild* part = it->second;
    // Starts from the part already selected in that list, so that clicking the box of another row
    // leaves the selection alone.
    PrototypeChild* selected = entry.mode == kWalls ? mWall : entry.mode == kObjects ? mObject : mDoor;
    if (column != 0) {
      selected = part;
      entry.list->Select(row, column);
      if (mView != nullptr) mView->SelectPart(part);
    } else {
      const bool shown = HouseChecked(sender);
      SetPartShown(part, shown);
      // Hiding the selected part also deselects it. Without this, ApplyVisibility at the end would
      // make it visible again at once.
      if (!shown && part == selected) {
        selected = nullptr;
        if (mView != nullptr) mView->SelectPart(nullptr);
        entry.list->Select(-1, -1);
      }
    }
    if (entry.mode == kWalls)
      mWall = selected;
    else if (entry.mode == kObjects)
      mObject = selected;
    else
      mDoor = dynamic_cast<EPrototypeDoor*>(selected);
    ApplyVisibility(selected);
    return true;
  }
  return false;
}

// The meaning of the value depends on the sender: for the wall, door and object lists it is a row
// id, for the groups an item id. An id without a map entry, as after clearing a selection, results
// in no selected part.
void HouseEditor::OnChange(XControl* sender, int value) {
  if (sender == nullptr) return;
  if (sender == mCeilingList || sender == mWallPrototypes || sender == mDoorPrototypes || sender == mObjectPrototypes) {
    ShowThumbnailOf(static_cast<XListBox*>(sender));
  } else if (sender == mWallList) {
    auto it = mWallRows.find(value);
    mWall = it != mWallRows.end() ? it->second : nullptr;
    // Loads the wall's switch into the shared box before activating it, so the user never faces
    // the value of an earlier part.
    HouseSetChecked(mInstantiate, mWall != nullptr && mWall->mInstantiate);
    HouseActivate(mInstantiate, mWall != nullptr);
    HouseActivate(mCloneWall, mWall != nullptr);
    if (mView != nullptr) mView->SelectPart(mWall);
    ApplyVisibility(mWall);
    UpdateWallName();
  } else if (sender == mDoorList) {
    auto it = mDoorRows.find(value);
    mDoor = it != mDoorRows.end() ? dynamic_cast<EPrototypeDoor*>(it->second) : nullptr;
    // Doors and jump pad share a page and one selection in the view, so choosing in one list
    // clears the other.
    if (mJumppadList != nullptr) mJumppadList->Select(-1, -1);
    if (mView != nullptr) mView->SelectPart(mDoor);
    UpdateDoorControls();
    ApplyVisibility(mDoor);
  } else if (sender == mJumppadList) {
    if (mDoorList != nullptr) mDoorList->Select(-1, -1);
    mWall = nullptr;
    if (mView != nullptr) mView->SelectJumppad();
  } else if (sender == mGroups) {
    if (const char* text = mGroups->GetItemText(value)) mGroup = BLString(text).ToWide();
    // The object list depends on the group and is filled again. Its old selection is gone, and the
    // thumbnail is emptied with it.
    FillPrototypeList(mObjectPrototypes, Prototype::kObjects, mGroup);
    if (mThumbnail != nullptr) mThumbnail->SetPrototype(nullptr);
  } else if (sender == mChildList) {
    auto it = mChildRows.find(value);
    mObject = it != mChildRows.end() ? it->second : nullptr;
    const bool on = mObject != nullptr;
    HouseSetChecked(mInstantiate, on && mObject->mInstantiate);
    // Without an object the boxes are both unchecked and switched off; the test of the pointer
    // comes before the status is read.
    for (int i = 0; i < 3; ++i) HouseSetChecked(mBurn[i], on && (mObject->mBurnStatus & (1 << i)) != 0);
    for (XControl* control : std::initializer_list<XControl*>{mInstantiate, mBurn[0], mBurn[1], mBurn[2], mCloneObject})
      HouseActivate(control, on);
    if (mView != nullptr) mView->SelectPart(mObject);
    ApplyVisibility(mObject);
    UpdateObjectName();
  } else if (sender == mWallName) {
    // Names are taken over as they are edited, unlike angle, sounds and group, which wait for
    // Enter in OnKey.
    if (mWall != nullptr) mWall->mName = mWallName->GetCaption().ToWide();
  } else if (sender == mDoorName) {
    if (mDoor != nullptr) mDoor->mName = mDoorName->GetCaption().ToWide();
  } else if (sender == mChildName) {
    if (mObject != nullptr) mObject->mName = mChildName->GetCaption().ToWide();
  }
}

// Passes keys on to the view and, when the view leaves one alone, lets Enter store the door's text
// fields.
bool HouseEditor::OnKey(const XEvent& event) {
  // Typing in a name box must not steer the view, so these keys are left to the box.
  if (event.sender != nullptr && (event.sender == mWallName || event.sender == mDoorName || event.sender == mChildName))
    return false;
  const bool down = event.type == XEV_KEY_DOWN;
  const bool taken =
      mView != nullptr && mView->OnInput(XEvent::Ints(down ? XIN_KEY_DOWN : XIN_KEY_UP, nullptr, event.GetInt(), 0));
  // Releases and keys that the view has used end here as handled.
  if (!down || taken) return true;
  if (event.GetInt() != kHouseKeyEnter || mDoor == nullptr) return false;
  if (event.sender == mAngle && mAngle != nullptr) {
    // Unreadable text gives 0, and "12abc" gives 12. The box is rewritten from the stored number,
    // so the user sees what was understood; a typed 12.34 is stored in full but shown as 12.3.
    mDoor->mOpenAngle = float(std::atof(mAngle->GetCaption().Text()));
    mAngle->SetCaption(BLString::Printf("%.1f", double(mDoor->mOpenAngle)).Text());
  } else if (event.sender == mOpenSound && mOpenSound != nullptr) {
    mDoor->mOpenSound = mOpenSound->GetCaption();
  } else if (event.sender == mCloseSound && mCloseSound != nullptr) {
    mDoor->mCloseSound = mCloseSound->GetCaption();
  } else if (event.sender == mDoorGroup && mDoorGroup != nullptr) {
    // The group is a whole number: "7b" is stored as 7 and the box then shows 7.
    mDoor->mGroupId = std::atoi(mDoorGroup->GetCaption().Text());
    mDoorGroup->SetCaption(BLString::Printf("%d", mDoor->mGroupId).Text());
  }
  // Enter is reported as not handled even after a value was stored.
  return false;
}

bool HouseEditor::OnEvent(const XEvent& event) {
  switch (event.type) {
    case XEV_CLICK: return OnClick(event.sender);
    case XEV_SELECT: OnChange(event.sender, event.GetInt()); return true;
    case XEV_KEY_DOWN:
    case XEV_KEY_UP: return OnKey(event);
    default: return false;
  }
}
