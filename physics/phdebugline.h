#pragma once
// PHDebugLine: one line of the physics control's debug line lists.
#include <cstdint>

struct PHDebugLine {
  float start[3];
  float end[3];
  uint8_t red, green, blue;
  float width;
};
