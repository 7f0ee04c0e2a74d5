/*
 * Turns the engine's input records into calls on the screen. Each pump collects the waiting
 * records and delivers them in order, and a quit record is what makes it report that the program
 * should end.
 */
#include "app/screenbackend.h"

#include "engine/input/visinput.h"
#include "engine/input/viskeytable.h"
#include "engine/render/visvideo.h"

namespace {
constexpr int kKeyF10 = 0x79;
}  // namespace

void ScreenBackend::GetDisplaySize(int& width, int& height) {
  // Without a display 0: the caller falls back to r_xres and r_yres.
  width = 0;
  height = 0;
  if (!VisVideo_cl::ProbeDesktopSize(width, height)) width = height = 0;
}

// Nothing to make here, so it reports success.
bool ScreenBackend::CreateWindow(BLScreen&, const char*, int, int) { return true; }

void ScreenBackend::SetTitle(const char* title) { VisInput_cl::SetWindowTitle(title); }

bool ScreenBackend::Deliver(BLScreen& screen, const VisInputRecord_t& r) {
  switch (r.kind) {
    case VIS_INPUTREC_KEY: {
      const int key = VisKeyTable_GenericKey(r.virtualKey);
      const bool alt = VisInput_cl::IsKeyDown(0x12);
      // Key presses with Alt held, and F10 even without it, take the system key path; releases go
      // to OnKey. Alt+F4 closes only if OnSystemKeyDown returns true.
      if (r.down && (alt || key == kKeyF10)) {
        if (screen.OnSystemKeyDown(key, alt) && alt && key == BLScreen::kKeyF4) screen.OnClose();
      } else {
        screen.OnKey(key, r.down);
      }
      return true;
    }
    case VIS_INPUTREC_CHAR: screen.OnChar(r.character); return true;
    case VIS_INPUTREC_MOUSEBUTTON:
      if (r.index >= 0 && r.index <= 2) screen.OnMouseButton(r.index, r.down);
      return true;
    case VIS_INPUTREC_WHEEL: screen.OnWheel(r.x); return true;
    case VIS_INPUTREC_FOCUS: screen.OnActivate(r.down); return true;
    case VIS_INPUTREC_SIZE: screen.OnSize(r.x, r.y); return true;
    case VIS_INPUTREC_CLOSE: screen.OnClose(); return true;
    case VIS_INPUTREC_QUIT: return false;
    default: return true;
  }
}

bool ScreenBackend::PumpMessages(BLScreen& screen) {
  mRecords.clear();
  VisInput_cl::Pump(mRecords);
  bool running = true;
  // A quit does not stop the loop, so records queued behind it still reach the screen.
  for (const VisInputRecord_t& record : mRecords)
    if (!Deliver(screen, record)) running = false;
  return running;
}
