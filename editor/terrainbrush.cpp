/*
 * Turns an image's pixels into one float weight each. Load reads the file and hands its pixels to
 * SetPixels; if either fails, size and weights are cleared, so IsUsable turns false.
 */
#include "editor/terrainbrush.h"

#include <cstring>

#include "baselib/console/console.h"
#include "engine/core/visglobals.h"
#include "engine/render/vistexturemanager.h"

float TerrainBrush::PixelWeight(uint8_t b0, uint8_t b1, uint8_t b2) {
  // The single-precision factor just above 2^-24 (bits 0x33800001).
  const uint32_t bits = 0x33800001u;
  float factor;
  std::memcpy(&factor, &bits, sizeof factor);
  // The sum is at most 16777215, which a float holds exactly; times the factor, that rounds to 1.
  return float(int(b0) + 256 * int(b1) + 65536 * int(b2)) * factor;
}

bool TerrainBrush::SetPixels(const uint8_t* rgba, size_t bytes, int imageWidth, int imageHeight) {
  width = height = 0;
  weights.clear();
  if (rgba == nullptr || imageWidth <= 0 || imageHeight <= 0) return false;
  const size_t count = size_t(imageWidth) * size_t(imageHeight);
  // Dividing the byte count avoids the overflow that 4 * count could run into.
  if (bytes / 4 < count) return false;
  weights.resize(count);
  for (size_t i = 0; i < count; ++i) weights[i] = PixelWeight(rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2]);
  width = imageWidth;
  height = imageHeight;
  return true;
}

bool TerrainBrush::Load() {
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  if (!Vision::IsInitialized() || !Vision::TextureManager.LoadTextureFileToBuffer(key.Text(), pixels, w, h) ||
      !SetPixels(pixels.data(), pixels.size(), w, h)) {
    LogPrintf("?Terrain: the brush %s could not be read; it is not offered", key.Text());
    width = height = 0;
    weights.clear();
    return false;
  }
  return true;
}
