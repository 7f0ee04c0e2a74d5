#pragma once
// Reader of TGA pictures (through stb_image, after our own header checks) and writer of
// uncompressed 24/32-bit TGA files.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class VisImage_cl;

class VisTGAReader {
 public:
  static bool Read(const uint8_t* data, size_t size, VisImage_cl& out, std::string& error);
  // rgb: width * height * components bytes in red, green, blue (alpha) order, rows in the given
  // order; bottomUp writes the rows as given with the lower-left origin flag.
  static std::vector<uint8_t> Write(const uint8_t* pixels, int width, int height, int components, bool bottomUp);
};
