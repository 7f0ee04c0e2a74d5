#pragma once
// A console without a display that keeps no lines: a line printed to it only
// reaches the log file (for log prints) and the line callback.
#include "baselib/console/console.h"

class NullConsole : public Console {
 public:
  void AddLine(const BLString& line) override { CallLineCallback(line); }
  void Refresh() override {}
  void SetInputText(const BLString&) override {}
  BLString GetInputText() override { return BLString(); }
  void ScrollUp(int) override {}
  void ScrollDown(int) override {}
  void EnableInput(bool) override {}
  void BringToFront() override {}
};
