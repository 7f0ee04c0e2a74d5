#pragma once
// The creation flags of samples and streams (ASC): which controls a sound has.
#include "baselib/strings/blstring.h"

enum : int {
  ASC_NONE = 0,
  ASC_3D = 1,
  ASC_FX = 2,
  ASC_FREQUENCY = 4,
  ASC_PAN = 8,
  ASC_VOLUME = 16,
};

// The flags' names joined by "|" ("ASC_3D|ASC_VOLUME"), "ASC_NONE" for none.
BLString AscText(int flags);
