#pragma once
// UIVi3SimpleButton: a push button that carries one integer value (-1: none); list rows use it
// to know which entry a button belongs to.
#include "ui/uibutton.h"

class UIVi3SimpleButton : public UIButton {
 public:
  const char* GetTypeName() const override { return "UIVi3SimpleButton"; }
  void ResetValue() { mValue = -1; }
  void SetValue(int value) { mValue = value; }
  bool HasValue() const { return mValue >= 0; }
  int GetValue() const { return mValue; }

 private:
  int mValue = -1;
};
