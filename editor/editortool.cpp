#include "editor/editortool.h"

#include <new>

#include "editor/editor.h"
#include "tools/xdialog.h"
#include "tools/xwindow.h"

EditorTool::EditorTool(const char* dialogFile, const char* caption, int mode, int windowFlags)
    : mFile(BLString::Printf("base:/UI/Dialogs/%s", dialogFile)), mMode(mode) {
  mDialog = new (std::nothrow) XDialog(mFile.Text(), caption, this, windowFlags, -1, -1);
}

EditorTool::EditorTool(const char* dialogFile, int mode, ForeignDialog)
    : mFile(BLString::Printf("base:/UI/Dialogs/%s", dialogFile)), mMode(mode), mOwnsDialog(false) {}

EditorTool::~EditorTool() {
  if (mOwnsDialog) delete mDialog;
  mDialog = nullptr;
}

void EditorTool::Show(bool shown) {
  if (mDialog != nullptr && mDialog->GetWindow() != nullptr) mDialog->GetWindow()->Show(shown);
}

bool EditorTool::IsShown() const {
  return mDialog != nullptr && mDialog->GetWindow() != nullptr && mDialog->GetWindow()->IsVisible();
}

void EditorTool::Enter() { Show(true); }

void EditorTool::Leave() { Show(false); }

bool EditorTool::OnEvent(const XEvent& event) {
  if (event.type == XEV_CLOSE && mDialog != nullptr && event.sender == mDialog->GetWindow()) {
    Leave();
    if (gEditor != nullptr && mMode != 0) gEditor->SetMode(1);
    else Show(false);
    return true;
  }
  return false;
}
