#pragma once
// UIButton: the push button of the layouts ("Button" tag).
#include "ui/uigeneralbutton.h"

class UIButton : public UIGeneralButton {
 public:
  const char* GetTypeName() const override { return "UIButton"; }
};
