#pragma once
// UIRgba: a colour from four channels 0 to 255, as the elements' defaults are written.
#include <cstdint>

#include "baselib/core/colour.h"

inline Colour UIRgba(int r, int g, int b, int a = 255) {
  return Colour(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), static_cast<uint8_t>(a));
}
