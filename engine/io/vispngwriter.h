#pragma once
// PNG encoding (through stb_image_write).

#include <cstdint>
#include <vector>

class VisPNGWriter {
 public:
  // pixels: rows from the top, 'components' bytes per pixel (3 or 4).
  static std::vector<uint8_t> Encode(const uint8_t* pixels, int width, int height, int components);
  static bool WriteFile(const char* localPath, const uint8_t* pixels, int width, int height, int components);
};
