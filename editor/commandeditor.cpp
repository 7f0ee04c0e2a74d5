/*
 * Edits the command list of one prototype through a dialog's list boxes and buttons. Open takes
 * the prototype, keeps a copy of its command names in mSaved and fills both lists. Until Close,
 * OnEvent turns each button click into a change of the prototype's own list, and RefreshAssigned
 * then fills the assigned list again from it. The prototype is thus the one source of the order
 * shown, and mSaved is read only when Close is asked to restore.
 */
#include "editor/commandeditor.h"

#include <new>
#include <utility>

#include "Game/gamecommand.h"
#include "Game/gamecommandmanager.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xeditbox.h"
#include "tools/xgui.h"
#include "tools/xlistbox.h"
#include "tools/xwindow.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/prototype.h"

CommandEditor::CommandEditor() {
  // A failed allocation or a missing control leaves null pointers behind, not a half-built editor:
  // Open does nothing without the dialog, and the other methods test each control before they use
  // it.
  mDialog = new (std::nothrow) XDialog(kDialogFile, "Command Editor", this, 19, -1, -1);
  if (mDialog == nullptr) return;
  if (mDialog->GetWindow() != nullptr) mDialog->GetWindow()->Show(false);
  mCommandList = dynamic_cast<XListBox*>(mDialog->GetControl("CommandList"));
  mAssignedList = dynamic_cast<XListBox*>(mDialog->GetControl("AssignedList"));
  mNewCommand = dynamic_cast<XEditBox*>(mDialog->GetControl("NewCommand"));
}

CommandEditor::~CommandEditor() {
  // The desktop gives up its modal entry for the window before the dialog is deleted, or it would
  // keep a pointer to a dead window. mSaved is not written back here, so changes made so far stay
  // on the prototype.
  if (mDialog != nullptr && mDialog->GetWindow() != nullptr)
    if (XDesktop* desktop = XGUI::GetDesktop()) desktop->RemoveModal(mDialog->GetWindow());
  delete mDialog;
}

XControl* CommandEditor::GetControl(const char* name) const {
  return mDialog != nullptr ? mDialog->GetControl(name) : nullptr;
}

bool CommandEditor::IsShown() const {
  return mDialog != nullptr && mDialog->GetWindow() != nullptr && mDialog->GetWindow()->IsVisible();
}

// A null prototype is ignored and leaves an earlier one in place. The copy in mSaved must be taken
// before the first change, since Close(true) rebuilds the prototype's list from it.
void CommandEditor::Open(Prototype* prototype) {
  if (prototype == nullptr || mDialog == nullptr) return;
  if (XWindow* window = mDialog->GetWindow()) {
    if (XDesktop* desktop = XGUI::GetDesktop()) desktop->AddModal(window);
    window->Show(true);
  }
  mPrototype = prototype;
  mSaved.clear();
  for (auto* n = prototype->mCommands.GetHead(); n != nullptr; n = n->next) mSaved.push_back(n->value);
  if (mCommandList != nullptr) {
    mCommandList->Clear();
    if (GameCommandManager* commands = GameCommandManager::GetExisting()) {
      const auto& map = commands->GetCommands();
      for (auto* n = map.First(); n != nullptr; n = map.Next(n))
        if (n->value != nullptr) mCommandList->AddItem(n->value->GetName().Text(), 0);
    }
  }
  RefreshAssigned();
}

void CommandEditor::RefreshAssigned() {
  if (mAssignedList == nullptr || mPrototype == nullptr) return;
  mAssignedList->Clear();
  for (auto* n = mPrototype->mCommands.GetHead(); n != nullptr; n = n->next) mAssignedList->AddItem(n->value.Text(), 0);
}

// Restoring empties the prototype's list from its head and adds the names of mSaved in their old
// order, which also undoes moves. mPrototype is kept after closing, so GetPrototype still answers.
void CommandEditor::Close(bool restore) {
  if (restore && mPrototype != nullptr) {
    while (mPrototype->mCommands.GetHead() != nullptr) mPrototype->mCommands.Remove(mPrototype->mCommands.GetHead()->value);
    for (const BLString& name : mSaved) mPrototype->AddCommand(name);
  }
  if (XWindow* window = mDialog != nullptr ? mDialog->GetWindow() : nullptr) {
    window->Show(false);
    if (XDesktop* desktop = XGUI::GetDesktop()) desktop->RemoveModal(window);
  }
}

// Swaps the names of two neighbouring nodes and leaves the nodes linked as they are. With A, B, C
// and B selected, -1 finds A as the previous node and gives B, A, C; the first name has no
// previous node, so -1 does nothing there.
void CommandEditor::Move(int direction) {
  if (mAssignedList == nullptr || mPrototype == nullptr) return;
  const int id = mAssignedList->GetSelected();
  const char* text = id >= 0 ? mAssignedList->GetItemText(id) : nullptr;
  if (text == nullptr) return;
  // The name is kept apart from the list box because RefreshAssigned clears the items; afterwards
  // it is needed to find the moved row under its new id and select it again.
  const BLString name(text);
  auto* node = mPrototype->mCommands.Find(name);
  auto* other = node == nullptr ? nullptr : (direction < 0 ? node->prev : node->next);
  if (other == nullptr) return;
  std::swap(node->value, other->value);
  RefreshAssigned();
  const int moved = mAssignedList->FindItem(name.Text());
  if (moved >= 0) mAssignedList->Select(moved, 0);
}

bool CommandEditor::OnEvent(const XEvent& event) {
  if (event.type != XEV_CLICK || event.sender == nullptr || mPrototype == nullptr) return false;
  const XControl* sender = event.sender;
  if (sender == GetControl("Ok")) {
    Close(false);
  } else if (sender == GetControl("Cancel")) {
    Close(true);
  } else if (sender == GetControl("Add")) {
    const int id = mCommandList != nullptr ? mCommandList->GetSelected() : -1;
    if (id >= 0 && mCommandList->GetItemText(id) != nullptr) {
      mPrototype->AddCommand(BLString(mCommandList->GetItemText(id)));
      RefreshAssigned();
    }
  } else if (sender == GetControl("Remove")) {
    const int id = mAssignedList != nullptr ? mAssignedList->GetSelected() : -1;
    if (id >= 0 && mAssignedList->GetItemText(id) != nullptr) {
      mPrototype->RemoveCommand(BLString(mAssignedList->GetItemText(id)));
      RefreshAssigned();
    }
  } else if (sender == GetControl("AssignNew")) {
    const BLString text = mNewCommand != nullptr ? mNewCommand->GetCaption() : BLString();
    if (text.Length() > 0) {
      mPrototype->AddCommand(text);
      RefreshAssigned();
    }
  } else if (sender == GetControl("Up")) {
    Move(-1);
  } else if (sender == GetControl("Down")) {
    Move(+1);
  } else if (sender == GetControl("assigntoall")) {
    if (gScene != nullptr)
      for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) {
        EGenericObject* object = n->value;
        if (object == nullptr || object->mPrototype != mPrototype) continue;
        // The object's old commands go first, so that names taken off the prototype disappear and
        // the order follows the prototype's. A later Cancel restores the prototype only; the
        // objects keep what they were given here.
        object->RemoveAllCommands();
        for (auto* c = mPrototype->mCommands.GetHead(); c != nullptr; c = c->next) object->AssignCommand(c->value, true);
      }
    return false;
  } else {
    return false;
  }
  return true;
}
