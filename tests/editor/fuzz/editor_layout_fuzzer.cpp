// Reads the input as the editor's window layout ("desktop.xml") while an editor builds its
// menus, then takes the editor down, which writes the layout again: damaged files give a log
// line, every window stays on the screen's scale, nothing crashes.
#include <cstddef>
#include <cstdint>

#include "tests/editor/editorsession.h"
#include "tools/xcontrol.h"
#include "tools/xdesktop.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EditorSession& s = EditorSession::Get("editor_layout_fuzzer");
  // The session's own editor goes; each input gets a new one.
  delete gEditor;
  gEditor = nullptr;
  if (!EditorSession::Write(s.BaseFile("UI/desktop.xml"), data, size)) return 0;
  gEditor = new Editor();
  gEditor->BuildMenus();
  if (XDesktop* desktop = XGUI::GetDesktop())
    for (int i = 0; i < desktop->GetChildCount(); ++i)
      if (const XControl* window = desktop->GetChild(i)) {
        const XRect r = window->GetRect();
        if (r.x < -Editor::kMaxLayoutCoordinate || r.x > Editor::kMaxLayoutCoordinate ||
            r.y < -Editor::kMaxLayoutCoordinate || r.y > Editor::kMaxLayoutCoordinate)
          __builtin_trap();
      }
  return 0;
}
