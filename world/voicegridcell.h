#pragma once
// One cell of the voice grid: its centre on the terrain, the width value of its column's
// letter, and its labels (the column's letter, one or two digits of the row) with the cell's
// rectangle, made hidden once and kept across rebuilds.
#include <cstdint>

#include "baselib/strings/blwstring.h"
#include "engine/math/visvector.h"

class ScreenIconQuad;
class ScreenRect;

struct VoiceGridCell {
  VoiceGridCell() = default;
  ~VoiceGridCell();
  VoiceGridCell(const VoiceGridCell&) = delete;
  VoiceGridCell& operator=(const VoiceGridCell&) = delete;

  // The labels' texture names: "mod:Textures/letter%d.dds" with column + 1, and
  // "mod:Textures/number%d.dds" for the row's digits (rows 0-8 one digit, rows 9-25 two).
  static BLWString LetterTexture(int column);
  static int DigitCount(int row);
  static BLWString DigitTexture(int row, int digit);

  VisVector_cl centre;
  uint16_t width = 64;
  ScreenIconQuad* letter = nullptr;  // owned
  ScreenIconQuad* digits[2] = {};    // owned
  ScreenRect* rect = nullptr;        // owned
};
