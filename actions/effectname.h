#pragma once
// Effect names that come from scripts, maps and peers name a file of the
// effect folder: a plain name of letters, digits, '_', '-', '.' and spaces,
// without a path, a device or "..".
#include "baselib/strings/blstring.h"

constexpr int kMaxEffectNameLength = 255;

bool IsPlainEffectName(const BLString& name);
