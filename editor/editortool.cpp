/*
 * Wraps one dialog so that the editor can show, hide or close it as a tool. The dialog or its
 * window may be null, so each method tests for that before using them and then does nothing or
 * reports null or false.
 */
#include "editor/editortool.h"

#include <new>

#include "editor/editor.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xgui.h"
#include "tools/xwindow.h"

EditorTool::EditorTool(const char* dialogFile, const char* caption, int mode, int windowFlags)
    : mFile(BLString::Printf("base:/UI/Dialogs/%s", dialogFile)), mMode(mode) {
  mDialog = new (std::nothrow) XDialog(mFile.Text(), caption, this, windowFlags, -1, -1);
}

EditorTool::EditorTool(const char* dialogFile, int mode, ForeignDialog)
    : mFile(BLString::Printf("base:/UI/Dialogs/%s", dialogFile)), mMode(mode), mOwnsDialog(false) {}

EditorTool::~EditorTool() {
  // The window must leave the modal list while the dialog that supplies it still exists. A
  // borrowed dialog is left to its owner.
  if (mOwnsDialog && mDialog != nullptr && mDialog->GetWindow() != nullptr)
    if (XDesktop* desktop = XGUI::GetDesktop()) desktop->RemoveModal(mDialog->GetWindow());
  if (mOwnsDialog) delete mDialog;
  mDialog = nullptr;
}

void EditorTool::Show(bool shown) {
  if (mDialog != nullptr && mDialog->GetWindow() != nullptr) mDialog->GetWindow()->Show(shown);
}

void EditorTool::ShowModal(bool shown) {
  XWindow* window = mDialog != nullptr ? mDialog->GetWindow() : nullptr;
  if (window == nullptr) return;
  window->Show(shown);
  if (XDesktop* desktop = XGUI::GetDesktop()) {
    if (shown)
      desktop->AddModal(window);
    else
      desktop->RemoveModal(window);
  }
}

XControl* EditorTool::GetControl(const char* name) const {
  return mDialog != nullptr ? mDialog->GetControl(name) : nullptr;
}

bool EditorTool::IsShown() const {
  return mDialog != nullptr && mDialog->GetWindow() != nullptr && mDialog->GetWindow()->IsVisible();
}

void EditorTool::Enter() { Show(true); }

void EditorTool::Leave() { Show(false); }

bool EditorTool::OnEvent(const XEvent& event) {
  // Leave is virtual, so a derived tool's own clean-up runs before the mode changes. A dialog of
  // mode 0 has no mode to quit and is hidden here, whatever an override of Leave did.
  if (event.type == XEV_CLOSE && mDialog != nullptr && event.sender == mDialog->GetWindow()) {
    Leave();
    if (gEditor != nullptr && mMode != 0) gEditor->SetMode(1);
    else Show(false);
    return true;
  }
  return false;
}
