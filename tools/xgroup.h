#pragma once
// XGroup: a container that draws a faint frame around the controls it holds and passes hotkeys
// to them. Dialog files use groups only to shift the positions of the controls inside them.
#include "tools/xcontainer.h"

class XGroup : public XContainer {
 public:
  XGroup();
  XGroup(const XRect& rect, const char* caption);

  void UpdateLayout() override { mClientRect = mRect; }
  void Draw() override;
  bool HandleEvent(const XEvent& event) override;
};
