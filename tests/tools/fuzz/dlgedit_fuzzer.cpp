// Reads the input as a dialog file into the dialog editor (DlgEdit::Load through a memory file),
// draws the design once, saves it and loads the saved file again: damaged files give a log line
// and leave the design, never a crash; what was loaded saves to a file that loads to as many
// controls.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/tools/fuzz/fuzzsession.h"
#include "tools/dlgedit.h"
#include "tools/xdesktop.h"
#include "tools/xguimenu.h"
#include "tools/xmessagebox.h"
#include "tools/xwindow.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ToolFuzzSession& s = ToolFuzzSession::Get("tools_dlgedit_fuzzer");
  DlgEdit* edit = XGUIMenu::GetExisting()->GetDialogEditor();
  s.memory->bytes.assign(reinterpret_cast<const char*>(data), size);
  edit->Clear();
  if (edit->Load("mem:input.xml")) {
    edit->GetMainWindow()->Show(true);
    XGUI::GetDesktop()->Draw();
    const int loaded = edit->GetItemCount();
    if (edit->Save("save:fuzz.xml")) {
      edit->Load("save:fuzz.xml");
      if (edit->GetItemCount() != loaded) {
        std::fprintf(stderr, "%d controls loaded, %d after a save\n", loaded, edit->GetItemCount());
        std::abort();
      }
    }
    edit->GetMainWindow()->Show(false);
  }
  if (XMessageBox* box = XMessageBox::GetExisting()) box->Close(true);
  Vision::Draw2D.EndFrame();
  return 0;
}
