#pragma once
// Reader of DDS pictures: DXT1, DXT3, DXT5 and uncompressed 16/24/32-bit RGB(A) and 8-bit
// luminance; only the top mip level of a 2-D picture is read.

#include <cstddef>
#include <cstdint>
#include <string>

class VisImage_cl;

class VisDDSReader {
 public:
  static bool IsDDS(const uint8_t* data, size_t size);
  static bool Read(const uint8_t* data, size_t size, VisImage_cl& out, std::string& error);
};
