#pragma once
// Enabling and disabling a screen's selectable (a null one is ignored), leaving one already in
// the asked state alone so that its highlight is kept.
#include "ui/uiselectable.h"

inline void SetButtonEnabled(UISelectable* button, bool enabled) {
  if (button == nullptr) return;
  if (enabled) {
    if (button->IsDisabled()) button->Enable();
  } else if (!button->IsDisabled()) {
    button->Disable();
  }
}
