#pragma once
// XToggleButton: a button that stays down; a press flips it and sends XEV_CLICK.
#include "tools/xcontrol.h"

class XToggleButton : public XControl {
 public:
  XToggleButton(const XRect& rect, const char* caption);

  void UpdateLayout() override;
  void Draw() override;
  bool HandleEvent(const XEvent& event) override;

  // The raw down value (1 = down); setting it sends nothing.
  int GetDown() const { return mDown; }
  void SetDown(int down) { mDown = down; }

 private:
  int mDown = 0;
};
