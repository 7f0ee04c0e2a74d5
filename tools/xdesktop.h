#pragma once
// The desktop of the tool windows.
#include "tools/xcontrol.h"

class XDesktop : public XControl {
 public:
  XDesktop();
  ~XDesktop() override;

  bool IsShown() const { return mShown; }
  void Show(bool shown) { mShown = shown; }

 private:
  bool mShown = false;
};
