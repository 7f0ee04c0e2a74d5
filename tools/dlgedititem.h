#pragma once
// DlgEditItem: one control placed in the dialog editor: its name, the control and the selection
// frame around it (both owned), its dialog tag, its row in the item list, the active state set
// through the editor's check box and the flag a save sets while it writes the item. The handle
// identifies the item in the item list's rows.
#include <cstdint>

#include "baselib/strings/blstring.h"

class XControl;
class XSelectionFrame;

struct DlgEditItem {
  int handle = 0;
  BLString name{""};
  XControl* control = nullptr;
  XSelectionFrame* frame = nullptr;
  int tag = 0;
  int row = -1;
  uint8_t active = 1;
  uint8_t written = 0;
};
