// Reads the input as the editor's window layout ("desktop.xml") onto the windows of the one
// editor of the process, as building its menus does, then writes the layout again, as taking
// the editor down does: damaged files give a log line, every window stays on the screen's scale,
// nothing crashes.
#include <cstddef>
#include <cstdint>

#include "tests/editor/editorsession.h"
#include "tools/xcontrol.h"
#include "tools/xdesktop.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EditorSession& s = EditorSession::Get("editor_layout_fuzzer");
  if (!EditorSession::Write(s.BaseFile("UI/desktop.xml"), data, size)) return 0;
  gEditor->RestoreLayout();
  if (XDesktop* desktop = XGUI::GetDesktop())
    for (int i = 0; i < desktop->GetChildCount(); ++i)
      if (const XControl* window = desktop->GetChild(i)) {
        const XRect r = window->GetRect();
        if (r.x < -Editor::kMaxLayoutCoordinate || r.x > Editor::kMaxLayoutCoordinate ||
            r.y < -Editor::kMaxLayoutCoordinate || r.y > Editor::kMaxLayoutCoordinate)
          __builtin_trap();
      }
  gEditor->WriteLayout();
  return 0;
}
