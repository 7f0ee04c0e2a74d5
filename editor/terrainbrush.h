#pragma once
// TerrainBrush: one brush image of the terrain dialog's "&Brush" menu, read once into weights of
// 0 to 1 (row by row). A pixel's first three bytes b0, b1, b2 weigh (b0 + 256 b1 + 65536 b2) x
// 5.9604652e-8, so that a grey g weighs g / 255 and white 1. A brush whose image could not be read
// has no weights and is not offered.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "baselib/strings/blstring.h"

class XControl;

struct TerrainBrush {
  BLString key;                  // "mod:/Textures/Brushes/" and the file's name
  XControl* menuItem = nullptr;  // its entry of "&Brush"; not owned
  int width = 0;
  int height = 0;
  std::vector<float> weights;

  bool IsUsable() const { return width > 0 && height > 0 && weights.size() == size_t(width) * size_t(height); }
  float Weight(int column, int row) const { return weights[size_t(row) * size_t(width) + size_t(column)]; }
  // From pixels of 4 bytes (as the engine's loader gives them); false (and no weights) for an
  // empty image or fewer bytes than it needs.
  bool SetPixels(const uint8_t* rgba, size_t bytes, int imageWidth, int imageHeight);
  // The image of the key through the engine's loader; false (logged) when it cannot be read.
  bool Load();
  // The weight of a pixel's three bytes.
  static float PixelWeight(uint8_t b0, uint8_t b1, uint8_t b2);
};
