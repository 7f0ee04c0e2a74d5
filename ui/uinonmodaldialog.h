#pragma once
// UINonModalDialog: a dialog with a type name of its own.
#include "ui/uidialog.h"

class UINonModalDialog : public UIDialog {
 public:
  const char* GetTypeName() const override { return "UINonModalDialog"; }
};
