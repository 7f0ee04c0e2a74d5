#pragma once
// UIHardwareCursor: the system pointer, shown with the mouse in non-exclusive use.
#include "ui/uimousecursor.h"

class UIHardwareCursor : public UIMouseCursor {
 public:
  bool DoShow() override;
  bool DoHide() override;
  bool IsSoftware() const override { return false; }
  void GetPosition(int& x, int& y) const override;
};
