/*
 * Encodes 3- or 4-component pixels as PNG in memory; an empty result means failure, which
 * WriteFile checks before it creates the file.
 */
#include "engine/io/vispngwriter.h"

#include <cstdio>

#include "engine/internal/visstbimage.h"

std::vector<uint8_t> VisPNGWriter::Encode(const uint8_t* pixels, int width, int height, int components) {
  std::vector<uint8_t> out;
  if (!pixels || width <= 0 || height <= 0 || (components != 3 && components != 4)) return out;
  VisStbEncodePNG(pixels, width, height, components, out);
  return out;
}

bool VisPNGWriter::WriteFile(const char* localPath, const uint8_t* pixels, int width, int height, int components) {
  std::vector<uint8_t> png = Encode(pixels, width, height, components);
  if (png.empty()) return false;
  FILE* f = std::fopen(localPath, "wb");
  if (!f) return false;
  bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  // Closing flushes buffered bytes, so its result counts too. It comes first in the test so that
  // the file is closed even after a short write.
  return std::fclose(f) == 0 && ok;
}
