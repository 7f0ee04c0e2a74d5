#pragma once
// UIVi3Button: the game's button, a general button under its own type name.
#include "ui/uigeneralbutton.h"

class UIVi3Button : public UIGeneralButton {
 public:
  const char* GetTypeName() const override { return "UIVi3Button"; }
};
