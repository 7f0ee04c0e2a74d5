#pragma once
// XProgressBar: a fraction from 0 to 1 as a filled bar with its percentage; it passes every
// input but hotkeys to its parent.
#include "tools/xcontrol.h"

class XProgressBar : public XControl {
 public:
  XProgressBar(const XRect& rect, const char* caption);

  void Draw() override;
  bool HandleEvent(const XEvent& event) override;
  // Limited to 0 .. 1.
  void SetValue(float value);
  float GetValue() const { return mValue; }
  // "42%" for 0.42.
  BLString GetPercentText() const;

 private:
  float mValue = 0.0f;
  BLString mText;
};
