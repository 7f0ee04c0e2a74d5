#pragma once
// UndoDialog: the window "History" that lists the undo history ("UndoList", "RedoList") and
// drives it: "Undo" steps back to the selected entry, "Redo" forward to the selected one, "Clear"
// empties both. It adds "&Undo[Ctrl+Z]", "&Redo[Ctrl+Y]" and the history switch to the editor's
// "&Edit" menu and "Undo" and "Redo" to the toolbar. Recorders hand their commands to AddCommand.
#include "baselib/strings/blstring.h"
#include "editor/undohistory.h"
#include "tools/xlistener.h"

class EditorToolbar;
class UndoCommand;
class UndoGroup;
class XControl;
class XDialog;
class XListBox;
class XMenuPopup;

class UndoDialog : public XListener, public UndoListView {
 public:
  static constexpr const char* kDialogFile = "base:/UI/Dialogs/undo.xml";
  static constexpr const char* kShowCaption = "Show undo h&istory[Ctrl+Shift+Z]";
  static constexpr const char* kHideCaption = "Hide undo h&istory[Ctrl+Shift+Z]";

  // The dialog (hidden), the menu items of the edit menu and the toolbar's two buttons.
  UndoDialog(UndoHistory& history, XMenuPopup* editMenu, EditorToolbar* toolbar);
  ~UndoDialog() override;
  UndoDialog(const UndoDialog&) = delete;
  UndoDialog& operator=(const UndoDialog&) = delete;

  // The command joins the open group (-1) or the history and the list (its entry id).
  int AddCommand(UndoCommand* command, bool clearRedo);
  // A recorded, listed, open group; -1 when refused.
  int BeginGroup(const BLString& name);
  void EndGroup();
  void ClearHistory();
  // The newest command undone (the menu's and the toolbar's "Undo").
  void UndoNewest();
  void RedoLast();

  bool OnEvent(const XEvent& event) override;
  void OnListed(UndoCommand* command, bool redo) override;
  void OnUnlisted(UndoCommand* command, bool redo) override;

  XDialog* GetDialog() const { return mDialog; }
  XListBox* GetUndoList() const { return mUndoList; }
  XListBox* GetRedoList() const { return mRedoList; }
  XControl* GetUndoItem() const { return mUndoItem; }
  XControl* GetRedoItem() const { return mRedoItem; }
  XControl* GetHistoryItem() const { return mHistoryItem; }
  XControl* GetUndoButton() const { return mUndoButton; }
  XControl* GetRedoButton() const { return mRedoButton; }
  XControl* GetClearButton() const { return mClearButton; }
  XControl* GetToolbarUndo() const { return mToolbarUndo; }
  XControl* GetToolbarRedo() const { return mToolbarRedo; }
  bool IsShown() const;

 private:
  // Undoes down to the selected entry of "UndoList".
  void UndoSelected();
  void ToggleShown(const char* showCaption, const char* hideCaption);

  UndoHistory& mHistory;
  XDialog* mDialog = nullptr;
  XListBox* mUndoList = nullptr;
  XListBox* mRedoList = nullptr;
  XControl* mUndoButton = nullptr;
  XControl* mRedoButton = nullptr;
  XControl* mClearButton = nullptr;
  XControl* mUndoItem = nullptr;
  XControl* mRedoItem = nullptr;
  XControl* mHistoryItem = nullptr;
  XControl* mToolbarUndo = nullptr;
  XControl* mToolbarRedo = nullptr;
};
