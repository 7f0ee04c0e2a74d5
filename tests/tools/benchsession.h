#pragma once
// The tool-window benchmarks' program: every registration, a temporary program folder whose
// base/ is the bundled data, the graphics (null backend unless KV4_VIDEO says otherwise) at
// 1024 x 768 with the empty map, the input devices, and the toolkit with its tool windows.
#include "tests/gfx/benchprogram.h"
#include "tools/xgui.h"

struct ToolBenchProgram : GfxBenchProgram {
  // Everything up to the toolkit; Start brings the toolkit up.
  explicit ToolBenchProgram(const char* name) : GfxBenchProgram(name, false) {}
  ~ToolBenchProgram() {
    if (mStarted) XGUI::Destroy();
  }
  void Start() {
    XGUI::Init();
    mStarted = true;
  }

 private:
  bool mStarted = false;
};
