/*
 * Edits the flags, visibility, equipment and blocked person of one generic object in a modal
 * dialog. Open copies the object's state into the controls and keeps the object in mObject. Clicks
 * then change only the controls, until Ok lets Write copy them back; Cancel drops them. Loading
 * and writing go through the same flag table, which also tells which boxes apply to houses and
 * which to other objects.
 */
#include "editor/traitseditorobject.h"

#include <new>
#include <vector>

#include "editor/traitseditors.h"
#include "tools/xcheckbox.h"
#include "tools/xcolumnlayout.h"
#include "tools/xcolumnlist.h"
#include "tools/xcolumnlistrow.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xdroplist.h"
#include "tools/xgui.h"
#include "tools/xwindow.h"
#include "world/eactor.h"
#include "world/egenericobject.h"

namespace {

struct ObjectFlagBox {
  const char* name;
  int32_t flag;
  int use;  // 0 every object, 1 not houses, 2 houses only
};
// Open and Write both walk this table, so a new row needs only a check box of that name in the
// dialog. The use value decides both whether the box is enabled and whether its flag is written.
constexpr ObjectFlagBox kObjectFlagBoxes[] = {
    {"Blocked", OF_BLOCKED, 0},
    {"Coolable", OF_COOLABLE, 0},
    {"Usable", OF_USABLE, 0},
    {"Megaphone", OF_USABLE_WITH_MEGAPHONE, 0},
    {"Cutable", OF_CUTABLE, 1},
    {"Transportable", OF_TRANSPORTABLE, 1},
    {"Shootable", OF_SHOOTABLE, 1},
    {"Recoverable", OF_RECOVERABLE, 1},
    {"Bulldozable", OF_BULLDOZABLE, 1},
    {"Flotsam", OF_FLOTSAM, 1},
    {"Pullable", OF_PULLABLE, 1},
    {"Carryable", OF_CARRYABLE_BY_BULLDOZER, 1},
    {"Locked", OF_LOCKED, 2},
    {"Accessible", OF_ACCESSIBLE, 2},
};

bool IsHouse(const EGenericObject& object) { return object.mType == ACTOR_HOUSE || object.mType == ACTOR_OPEN_HOUSE; }

XCheckBox* ObjectBox(const XDialog* dialog, const char* name) {
  return dialog != nullptr ? dynamic_cast<XCheckBox*>(dialog->GetControl(name)) : nullptr;
}

void WriteFlag(EGenericObject& object, int32_t flag, const XCheckBox* box) {
  // Without a box the flag keeps its value instead of being cleared.
  if (box == nullptr) return;
  if (box->IsChecked())
    object.SetFlag(flag);
  else
    object.ClearFlag(flag);
}

}  // namespace

TraitsEditor_Object::TraitsEditor_Object() {
  mDialog = new (std::nothrow) XDialog(kDialogFile, "Traits Editor", this, 19, -1, -1);
  if (mDialog == nullptr) return;
  if (mDialog->GetWindow() != nullptr) mDialog->GetWindow()->Show(false);
  mEquipment = dynamic_cast<XColumnList*>(mDialog->GetControl("Equipment"));
  mBlockedTarget = dynamic_cast<XDropList*>(mDialog->GetControl("BlockedTarget"));
  mIsBlocking = ObjectBox(mDialog, "IsBlocking");
  // The row ids kept here are what GetEquipmentBox later looks its rows up by.
  TraitsEditors::SetUpEquipment(mEquipment, mRowIds);
}

TraitsEditor_Object::~TraitsEditor_Object() {
  // The desktop lets go of the window before the dialog is deleted, as the editor may be destroyed
  // while still open.
  if (mDialog != nullptr && mDialog->GetWindow() != nullptr)
    if (XDesktop* desktop = XGUI::GetDesktop()) desktop->RemoveModal(mDialog->GetWindow());
  delete mDialog;
}

XControl* TraitsEditor_Object::GetControl(const char* name) const {
  return mDialog != nullptr ? mDialog->GetControl(name) : nullptr;
}

XCheckBox* TraitsEditor_Object::GetEquipmentBox(int row) const {
  if (mEquipment == nullptr || row < 1 || row > kEquipmentRows) return nullptr;
  // Rows count from 1 and the id array from 0, so row 1 uses mRowIds[0].
  XColumnListRow* r = mEquipment->FindRow(mRowIds[row - 1]);
  return r != nullptr ? dynamic_cast<XCheckBox*>(r->GetCell(0)) : nullptr;
}

bool TraitsEditor_Object::IsShown() const {
  return mDialog != nullptr && mDialog->GetWindow() != nullptr && mDialog->GetWindow()->IsVisible();
}

void TraitsEditor_Object::Open(EGenericObject* object) {
  if (object == nullptr || mDialog == nullptr) return;
  mObject = object;
  const bool house = IsHouse(*object);
  for (const ObjectFlagBox& row : kObjectFlagBoxes) {
    XCheckBox* box = ObjectBox(mDialog, row.name);
    if (box == nullptr) continue;
    // The state is loaded even into boxes disabled below, so the dialog shows flags that Write
    // will not touch.
    box->SetChecked(object->IsFlagSet(row.flag));
    if (row.use == 1) box->Activate(!house);
    if (row.use == 2) box->Activate(house);
  }
  if (XCheckBox* visible = ObjectBox(mDialog, "Visible")) visible->SetChecked(!object->mHidden);
  for (int r = 1; r <= kEquipmentRows; ++r)
    if (XCheckBox* box = GetEquipmentBox(r)) {
      // Row r stands for bit kEquipmentBitBase + r, the same mapping Write uses; the two must
      // change together. Shifting an unsigned 1 keeps even the top bit well defined.
      box->SetChecked(object->IsFlagSet(int32_t(1u << (kEquipmentBitBase + r))));
      box->Activate(!house);
    }
  if (mEquipment != nullptr) mEquipment->Activate(!house);
  if (XControl* label = mDialog->GetControl("EquipmentLabel")) label->Activate(!house);
  if (mBlockedTarget != nullptr) {
    mBlockedTarget->Clear();
    for (const BLString& name : TraitsEditors::InjuredPersonNames()) mBlockedTarget->AddItem(name.Text(), 0);
    // A stale name shows no entry; only Ok clears it from the object.
    mBlockedTarget->Select(mBlockedTarget->FindItem(object->mBlockedPersonName.ToNarrow().Text()));
  }
  if (mIsBlocking != nullptr) mIsBlocking->SetChecked(object->mHasBlockedPerson);
  // The choice of a person is open only while the box is checked; OnEvent applies the same rule on
  // each click on it.
  if (mBlockedTarget != nullptr) mBlockedTarget->Activate(mIsBlocking != nullptr && mIsBlocking->IsChecked());
  if (XWindow* window = mDialog->GetWindow()) {
    if (XDesktop* desktop = XGUI::GetDesktop()) desktop->AddModal(window);
    window->Show(true);
  }
}

void TraitsEditor_Object::Close() {
  mObject = nullptr;
  if (XWindow* window = mDialog != nullptr ? mDialog->GetWindow() : nullptr) {
    window->Show(false);
    if (XDesktop* desktop = XGUI::GetDesktop()) desktop->RemoveModal(window);
  }
}

// Needs mObject set, which OnEvent checks before the call.
void TraitsEditor_Object::Write() {
  EGenericObject& object = *mObject;
  if (XCheckBox* visible = ObjectBox(mDialog, "Visible")) {
    if (visible->IsChecked())
      object.Show();
    else
      object.Hide();
  }
  for (const ObjectFlagBox& row : kObjectFlagBoxes)
    if (row.use == 0) WriteFlag(object, row.flag, ObjectBox(mDialog, row.name));
  // A selected name replaces the stored one. With nothing selected, the stored name stays if the
  // list has it and is emptied if not. Unchecking the box clears both the mark and the name.
  if (mIsBlocking != nullptr && mIsBlocking->IsChecked()) {
    object.mHasBlockedPerson = true;
    if (mBlockedTarget != nullptr && mBlockedTarget->GetSelected() >= 0)
      object.mBlockedPersonName = BLString(mBlockedTarget->GetItemText(mBlockedTarget->GetSelected())).ToWide();
    else if (mBlockedTarget != nullptr && mBlockedTarget->FindItem(object.mBlockedPersonName.ToNarrow().Text()) < 0)
      object.mBlockedPersonName = BLWString(u"");
  } else {
    object.mHasBlockedPerson = false;
    object.mBlockedPersonName = BLWString(u"");
  }
  // Houses leave here, so their equipment bits and the flags of use 1 keep their values although
  // the dialog showed them.
  if (IsHouse(object)) {
    for (const ObjectFlagBox& row : kObjectFlagBoxes)
      if (row.use == 2) WriteFlag(object, row.flag, ObjectBox(mDialog, row.name));
    return;
  }
  for (const ObjectFlagBox& row : kObjectFlagBoxes)
    if (row.use == 1) WriteFlag(object, row.flag, ObjectBox(mDialog, row.name));
  for (int r = 1; r <= kEquipmentRows; ++r) WriteFlag(object, int32_t(1u << (kEquipmentBitBase + r)), GetEquipmentBox(r));
}

// Other check boxes need no handling on a click, because Write reads their state when Ok is
// pressed.
bool TraitsEditor_Object::OnEvent(const XEvent& event) {
  if (event.type != XEV_CLICK || event.sender == nullptr || mDialog == nullptr) return false;
  if (event.sender == mIsBlocking) {
    if (mBlockedTarget != nullptr) mBlockedTarget->Activate(mIsBlocking->IsChecked());
    return true;
  }
  if (event.sender == mDialog->GetControl("Cancel")) {
    Close();
    return true;
  }
  if (event.sender == mDialog->GetControl("Ok")) {
    // Write has to come before Close, which sets mObject to null.
    if (mObject != nullptr) Write();
    Close();
    return true;
  }
  return false;
}
