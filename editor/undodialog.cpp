/*
 * Shows an UndoHistory in two list boxes and turns menu, toolbar and button clicks into calls on
 * it. The rows are not changed by the click handlers directly: the history reports each command
 * that joins or leaves a list, and OnListed and OnUnlisted add or delete its row. A command
 * remembers its row in mRow, and the row holds the command's address as item data, which is how a
 * selection finds its way back to the history.
 */
#include "editor/undodialog.h"

#include <new>

#include "editor/editor.h"
#include "editor/editortoolbar.h"
#include "editor/undogroup.h"
#include "tools/xcontrol.h"
#include "tools/xdialog.h"
#include "tools/xlistbox.h"
#include "tools/xmenuitem.h"
#include "tools/xmenupopup.h"
#include "tools/xwindow.h"
#include "world/undocommand.h"

namespace {

XListBox* ListOf(XDialog* dialog, const char* name) {
  return dialog != nullptr ? dynamic_cast<XListBox*>(dialog->GetControl(name)) : nullptr;
}

XControl* ControlOf(XDialog* dialog, const char* name) { return dialog != nullptr ? dialog->GetControl(name) : nullptr; }

// A batch of undo or redo steps refreshes the terrain once, at its end.
void DeferTerrain(bool on) {
  if (gEditor != nullptr) gEditor->SetTerrainDeferred(on);
}

}  // namespace

// The history is kept by reference and has to outlive the dialog.
UndoDialog::UndoDialog(UndoHistory& history, XMenuPopup* editMenu, EditorToolbar* toolbar) : mHistory(history) {
  mDialog = new (std::nothrow) XDialog(kDialogFile, "History", this, 11, 0, 30);
  mUndoList = ListOf(mDialog, "UndoList");
  mRedoList = ListOf(mDialog, "RedoList");
  mUndoButton = ControlOf(mDialog, "Undo");
  mRedoButton = ControlOf(mDialog, "Redo");
  mClearButton = ControlOf(mDialog, "Clear");
  if (editMenu != nullptr) {
    mUndoItem = editMenu->AddItem("&Undo[Ctrl+Z]");
    mRedoItem = editMenu->AddItem("&Redo[Ctrl+Y]");
    mHistoryItem = editMenu->AddItem(kShowCaption);
    editMenu->AddItem("-");
    // AddItem takes no listener, unlike the toolbar's AddButton, so the menu items get theirs
    // here.
    for (XControl* item : {mUndoItem, mRedoItem, mHistoryItem})
      if (item != nullptr) item->SetListener(this);
  }
  if (toolbar != nullptr) {
    mToolbarUndo = toolbar->AddButton("Undo", this, -1);
    mToolbarRedo = toolbar->AddButton("Redo", this, -1);
  }
  // Comes last, when the list boxes are known. Commands recorded before this call are not listed
  // afterwards.
  mHistory.SetView(this);
}

UndoDialog::~UndoDialog() {
  // Commands that go later touch no list.
  mHistory.SetView(nullptr);
  delete mDialog;
  mDialog = nullptr;
}

int UndoDialog::AddCommand(UndoCommand* command, bool clearRedo) {
  if (command == nullptr) return -1;
  if (mHistory.IsGroupOpen()) {
    mHistory.Push(command, clearRedo);
    return -1;
  }
  // Push calls OnListed, which sets the mRow returned below.
  mHistory.Push(command, clearRedo);
  return command->mRow;
}

int UndoDialog::BeginGroup(const BLString& name) {
  UndoGroup* group = mHistory.BeginGroup(name);
  return group != nullptr ? group->mRow : -1;
}

void UndoDialog::EndGroup() { mHistory.EndGroup(); }

// The rows have already gone through OnUnlisted. A box is emptied as a whole only if the history's
// list is empty too, so rows of commands still held are kept.
void UndoDialog::ClearHistory() {
  mHistory.ClearHistory();
  if (mUndoList != nullptr && !mHistory.IsGroupOpen() && mHistory.GetUndoCount() == 0) mUndoList->Clear();
  if (mRedoList != nullptr && mHistory.GetRedoCount() == 0) mRedoList->Clear();
}

void UndoDialog::OnListed(UndoCommand* command, bool redo) {
  XListBox* list = redo ? mRedoList : mUndoList;
  if (list == nullptr) return;
  command->mRow = list->AddItem(command->GetName().Text(), reinterpret_cast<intptr_t>(command));
  // Selecting the new row makes the newest command the default for the Undo and Redo buttons.
  list->Select(command->mRow, 0);
}

void UndoDialog::OnUnlisted(UndoCommand* command, bool redo) {
  XListBox* list = redo ? mRedoList : mUndoList;
  if (list != nullptr && command->mRow >= 0) list->DeleteItem(command->mRow);
  // Without the reset, a later call could delete a row that belongs to another command.
  command->mRow = -1;
}

// With rows A, B, C and B selected, C and then B are undone; A stays and is selected, so the next
// press goes on from there.
void UndoDialog::UndoSelected() {
  if (mUndoList == nullptr) return;
  const int id = mUndoList->GetSelected();
  if (id < 0) return;
  DeferTerrain(true);
  mHistory.UndoTo(reinterpret_cast<const UndoCommand*>(mUndoList->GetItemData(id)));
  DeferTerrain(false);
  if (mUndoList->GetCount() > 0) mUndoList->SelectByIndex(mUndoList->GetCount() - 1, 0);
}

// Takes the same path as the Undo button by selecting the last row first; without a list box the
// history is called directly.
void UndoDialog::UndoNewest() {
  if (mUndoList == nullptr) {
    mHistory.Undo();
    return;
  }
  if (mUndoList->GetCount() == 0) return;
  mUndoList->SelectByIndex(mUndoList->GetCount() - 1, 0);
  UndoSelected();
}

void UndoDialog::RedoLast() {
  DeferTerrain(true);
  mHistory.RedoLast();
  DeferTerrain(false);
}

bool UndoDialog::IsShown() const { return mDialog != nullptr && mDialog->GetWindow() != nullptr && mDialog->GetWindow()->IsVisible(); }

// The menu caption names what the next click will do, so a window that is being hidden gets the
// show caption.
void UndoDialog::ToggleShown(const char* showCaption, const char* hideCaption) {
  XWindow* window = mDialog != nullptr ? mDialog->GetWindow() : nullptr;
  if (window == nullptr) return;
  const bool shown = window->IsVisible();
  if (mHistoryItem != nullptr) mHistoryItem->SetCaption(shown ? showCaption : hideCaption);
  window->Show(!shown);
}

bool UndoDialog::OnEvent(const XEvent& event) {
  // Closing the window goes through the same switch, which keeps the menu caption in step with it.
  if (event.type == XEV_CLOSE) {
    ToggleShown(kShowCaption, kHideCaption);
    return true;
  }
  if (event.type != XEV_CLICK) return false;
  XControl* sender = event.sender;
  if (sender == nullptr) return false;
  if (sender == mUndoItem || sender == mToolbarUndo) {
    UndoNewest();
    return true;
  }
  if (sender == mRedoItem || sender == mToolbarRedo) {
    RedoLast();
    return true;
  }
  if (sender == mHistoryItem) {
    ToggleShown("Show undo history", "Hide undo history");
    return true;
  }
  if (sender == mUndoButton) {
    UndoSelected();
    return true;
  }
  // The redo list has the most recently undone command last. With rows C, B and C selected, B is
  // redone first and then C.
  if (sender == mRedoButton) {
    if (mRedoList == nullptr) return true;
    const int id = mRedoList->GetSelected();
    if (id < 0) return true;
    DeferTerrain(true);
    mHistory.RedoTo(reinterpret_cast<const UndoCommand*>(mRedoList->GetItemData(id)));
    DeferTerrain(false);
    if (mRedoList->GetCount() > 0) mRedoList->SelectByIndex(mRedoList->GetCount() - 1, 0);
    return true;
  }
  if (sender == mClearButton) {
    // Clear returns false while a group is open, and the rows then stay.
    if (mHistory.Clear()) {
      if (mUndoList != nullptr) mUndoList->Clear();
      if (mRedoList != nullptr) mRedoList->Clear();
    }
    return true;
  }
  return false;
}
