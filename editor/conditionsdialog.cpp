/*
 * Shows the map's mission conditions one page at a time and writes each edit straight into the
 * selected record. Refresh fills the list with the records' addresses as item data; selecting a
 * row makes that record mCurrent, and ShowCondition copies its fields into the controls. Changes
 * in the controls go the other way through OnChange. mCurrent and mIndex describe the same row and
 * have to be reset together whenever the list or the record goes away.
 */
#include "editor/conditionsdialog.h"

#include <cstdlib>
#include <iterator>

#include "editor/tools/toolhelpers.h"
#include "tools/xcheckbox.h"
#include "tools/xdroplist.h"
#include "tools/xlistbox.h"
#include "tools/xmenuitem.h"
#include "tools/xmenupopup.h"
#include "tools/xtogglebutton.h"
#include "world/conditions.h"

namespace {

// The position in this table is the item's data and is stored as the condition's mSourceType, so
// changing the order would change what existing records mean.
constexpr const char* kSources[] = {"Mission counter", "Object state"};
// Stored by position in mOperation, as with the sources: choosing "Less than" writes 3. New
// entries belong at the end.
constexpr const char* kOperations[] = {"None", "Equal", "Not equal", "Less than", "Greater than", "Never"};

// The value of the drop list's selected entry, -1 without one.
int SelectedValue(const XDropList* list) {
  // The selected id and the item's data are different numbers; only the data is the value a record
  // stores.
  return list->GetSelected() < 0 ? -1 : int(list->GetItemData(list->GetSelected()));
}

}  // namespace

// The menu item is made even if the dialog could not be loaded. The control pointers then stay
// null, which is why the other methods test each of them.
ConditionsDialog::ConditionsDialog(XMenuPopup* editMenu) : EditorTool("conditions.xml", "Mission conditions", 0, 27) {
  if (editMenu != nullptr) {
    mItem = editMenu->AddItem("&Mission conditions[Ctrl+Shift+C]");
    if (mItem != nullptr) mItem->SetListener(this);
  }
  if (mDialog == nullptr) return;
  mList = dynamic_cast<XListBox*>(Control("List"));
  mPositives = dynamic_cast<XToggleButton*>(Control("Positives"));
  mNegatives = dynamic_cast<XToggleButton*>(Control("Negatives"));
  mAdd = Control("Add");
  mDelete = Control("Delete");
  mName = toolhelpers::FreeEditBox(mDialog, "Name");
  mObjective = dynamic_cast<XCheckBox*>(Control("Objective"));
  mObjectiveId = Control("ObjectiveID");
  mType = dynamic_cast<XDropList*>(Control("Type"));
  mTarget = toolhelpers::FreeEditBox(mDialog, "Target");
  mOperation = dynamic_cast<XDropList*>(Control("Operation"));
  mValue = toolhelpers::FreeEditBox(mDialog, "Value");
  // Both objective controls are for display only: they are switched off here, ShowCondition fills
  // them, and OnChange does not take their events.
  if (mObjective != nullptr) mObjective->Activate(false);
  if (mObjectiveId != nullptr) mObjectiveId->Activate(false);
  // The layout's lists come with one empty entry; only the named ones stay.
  if (mType != nullptr) {
    mType->Clear();
    for (int i = 0; i < int(std::size(kSources)); ++i) mType->AddItem(kSources[i], i);
  }
  if (mOperation != nullptr) {
    mOperation->Clear();
    for (int i = 0; i < int(std::size(kOperations)); ++i) mOperation->AddItem(kOperations[i], i);
  }
  if (mPositives != nullptr) mPositives->SetDown(1);
}

XControl* ConditionsDialog::Control(const char* name) const {
  return mDialog != nullptr ? mDialog->GetControl(name) : nullptr;
}

// The current record is dropped along with the rows, so no later edit can reach a condition that
// is about to be deleted.
void ConditionsDialog::ClearList() {
  if (mList != nullptr) mList->Clear();
  mCurrent = nullptr;
  mIndex = -1;
}

// After the loop mIndex holds the id of the last row added, or -1 for an empty page, while
// mCurrent is still null. SetPage relies on that id to select the last condition.
void ConditionsDialog::Refresh() {
  ClearList();
  Conditions* conditions = Conditions::GetInstance();
  if (conditions == nullptr || mList == nullptr) return;
  const list<MapCondition*>& page = mPage == 0 ? conditions->GetPositives() : conditions->GetNegatives();
  for (auto* n = page.GetHead(); n != nullptr; n = n->next)
    mIndex = mList->AddItem(n->value->mConditionName.Text(), reinterpret_cast<intptr_t>(n->value));
}

// Null blanks the text fields, unchecks the objective and shows entry 0 in both drop lists.
void ConditionsDialog::ShowCondition(MapCondition* condition) {
  if (mName != nullptr) mName->SetCaption(condition != nullptr ? condition->mConditionName.Text() : "");
  if (mTarget != nullptr) mTarget->SetCaption(condition != nullptr ? condition->mTarget.ToNarrow().Text() : "");
  if (mValue != nullptr)
    mValue->SetCaption(condition != nullptr ? BLString::Printf("%i", condition->mCompareValue).Text() : "");
  if (mObjectiveId != nullptr) mObjectiveId->SetCaption(condition != nullptr ? condition->mObjectiveID.Text() : "");
  if (mType != nullptr) mType->SelectByData(condition != nullptr ? condition->mSourceType : 0);
  if (mOperation != nullptr) mOperation->SelectByData(condition != nullptr ? condition->mOperation : 0);
  if (mObjective != nullptr) mObjective->SetChecked(condition != nullptr && condition->mIsObjective);
}

// Asking for the page already shown changes nothing, so the current condition stays selected. On
// an empty page the method returns with no current record and leaves the fields as they were.
void ConditionsDialog::SetPage(int page) {
  if (page == mPage) return;
  mPage = page;
  Refresh();
  if (mIndex == -1 || mList == nullptr) return;
  mList->Select(mIndex, 0);
  mCurrent = reinterpret_cast<MapCondition*>(mList->GetItemData(mIndex));
  ShowCondition(mCurrent);
}

bool ConditionsDialog::OnChange(const XEvent& event) {
  XControl* sender = event.sender;
  if (sender != nullptr && sender == mList) {
    const int id = event.GetInt();
    mCurrent = id == -1 ? nullptr : reinterpret_cast<MapCondition*>(mList->GetItemData(id));
    mIndex = mCurrent != nullptr ? id : -1;
    ShowCondition(mCurrent);
    return true;
  }
  const bool field = sender != nullptr && (sender == mName || sender == mType || sender == mTarget ||
                                           sender == mOperation || sender == mValue);
  if (!field) return false;
  // A field event with no current condition still counts as handled; there is just no record to
  // write to.
  if (mCurrent == nullptr) return true;
  if (sender == mName) {
    mCurrent->mConditionName = sender->GetCaption();
    if (mList != nullptr && mIndex != -1) mList->SetItemText(mIndex, mCurrent->mConditionName.Text());
  } else if (sender == mTarget) {
    mCurrent->mTarget = sender->GetCaption().ToWide();
  } else if (sender == mValue) {
    const long value = std::strtol(sender->GetCaption().Text(), nullptr, 10);
    // Text that does not start with a number gives 0, and values outside 32 bits are cut to the
    // nearest limit: 3000000000 is stored as 2147483647. The lower limit is written as a
    // difference because 2147483648 does not fit an int.
    mCurrent->mCompareValue = value > 2147483647L ? 2147483647 : value < -2147483647L - 1 ? -2147483647 - 1 : int32_t(value);
  } else if (sender == mType) {
    // With nothing selected the helper gives -1, and the record keeps its old value.
    if (const int value = SelectedValue(mType); value >= 0) mCurrent->mSourceType = value;
  } else {
    if (const int value = SelectedValue(mOperation); value >= 0) mCurrent->mOperation = value;
  }
  return true;
}

bool ConditionsDialog::OnEvent(const XEvent& event) {
  XControl* sender = event.sender;
  const bool closeBox = event.type == XEV_CLOSE && mDialog != nullptr && sender == mDialog->GetWindow();
  // The close box and the menu item share one path: both switch the dialog between shown and
  // hidden.
  if (closeBox || (event.type == XEV_CLICK && sender != nullptr && sender == mItem)) {
    Show(!IsShown());
    return true;
  }
  if (event.type == XEV_SELECT) return OnChange(event);
  if (event.type != XEV_CLICK || sender == nullptr) return false;
  if (sender == mPositives || sender == mNegatives) {
    const bool positives = sender == mPositives;
    // The two buttons act as a pair: both are set on each click, so pressing the one that is
    // already down does not release it.
    if (mPositives != nullptr) mPositives->SetDown(positives ? 1 : 0);
    if (mNegatives != nullptr) mNegatives->SetDown(positives ? 0 : 1);
    SetPage(positives ? 0 : 1);
    return true;
  }
  if (sender == mAdd) {
    Conditions* conditions = Conditions::GetInstance();
    // The new record goes to the page being shown, so that its row and its list in the conditions
    // agree.
    MapCondition* condition = conditions == nullptr ? nullptr : mPage == 0 ? conditions->AddPositive() : conditions->AddNegative();
    if (condition == nullptr) return true;
    mCurrent = condition;
    condition->mConditionName = "Unnamed";
    if (mList != nullptr) {
      mIndex = mList->AddItem("Unnamed", reinterpret_cast<intptr_t>(condition));
      mList->Select(mIndex, 0);
    }
    ShowCondition(condition);
    return true;
  }
  if (sender == mDelete) {
    if (mCurrent == nullptr) return true;
    if (Conditions* conditions = Conditions::GetInstance()) conditions->Remove(mCurrent);
    // The row goes with its record, since its item data is the address of the condition just
    // removed. Afterwards no row is current until the user selects one.
    if (mList != nullptr && mIndex != -1) mList->DeleteItem(mIndex);
    mCurrent = nullptr;
    mIndex = -1;
    ShowCondition(nullptr);
    return true;
  }
  return false;
}
