#pragma once
// XRadioButton: a check box that a press only switches on; its group (or the dialog) switches
// it off.
#include "tools/xcheckbox.h"

class XRadioButton : public XCheckBox {
 public:
  XRadioButton(const XRect& rect, const char* caption);

  void Draw() override;
  bool HandleEvent(const XEvent& event) override;
};
