#pragma once
// The main window's backend over the engine: the window itself is the engine's (it opens
// with the video mode); each message pump runs the engine's event pump, which fills the input
// devices, and hands the window's records to the screen (keys, characters, mouse buttons, the
// wheel, activation, size, close). Without a window only injected records arrive.
#include <vector>

#include "baselib/core/blscreen.h"
#include "engine/input/visinputrecord.h"

class ScreenBackend : public BLScreenBackend {
 public:
  void GetDisplaySize(int& width, int& height) override;
  bool CreateWindow(BLScreen& screen, const char* title, int width, int height) override;
  void DestroyWindow() override {}
  void SetTitle(const char* title) override;
  // The window system keeps the engine's window in its own order.
  void SetTopmost(bool) override {}
  bool PumpMessages(BLScreen& screen) override;

  // One record as a window message to the screen; false for a quit.
  static bool Deliver(BLScreen& screen, const VisInputRecord_t& record);

 private:
  std::vector<VisInputRecord_t> mRecords;
};
