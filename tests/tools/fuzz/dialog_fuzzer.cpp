// Reads the input as a dialog file through a memory file (XDialog::LoadXML) on a running toolkit
// (null backend, the bundled data for fonts and the skin), then draws the dialog once and feeds
// it a press and a key: damaged files give a log line, never a crash.
#include <cstddef>
#include <cstdint>

#include "tests/tools/fuzz/fuzzsession.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xwindow.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ToolFuzzSession& s = ToolFuzzSession::Get("tools_dialog_fuzzer");
  s.memory->bytes.assign(reinterpret_cast<const char*>(data), size);
  XDialog dialog("mem:input.xml", "Fuzz", nullptr, 31, -1, -1);
  XWindow* window = dialog.GetWindow();
  if (window != nullptr) {
    window->Show(true);
    XGUI::GetDesktop()->Draw();
    const XRect r = window->GetClientRect();
    if (XControl* hit = XGUI::GetDesktop()->HitTest(r.x + 20.0f, r.y + 20.0f))
      hit->HandleEvent(XEvent::Floats(XIN_LEFT_DOWN, XGUI::GetDesktop(), r.x + 20.0f, r.y + 20.0f));
    window->HandleEvent(XEvent::Ints(XIN_HOTKEY, XGUI::GetDesktop(), 'A', 0));
  }
  Vision::Draw2D.EndFrame();
  return 0;
}
