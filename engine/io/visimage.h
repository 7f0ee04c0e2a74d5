#pragma once
// A decoded picture: 8-bit RGBA, rows from the top.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class VisImage_cl {
 public:
  enum { MAX_DIMENSION = 16384 };
  static constexpr size_t MAX_PIXELS = size_t(1) << 26;  // 256 MB of RGBA
  int m_iWidth = 0;
  int m_iHeight = 0;
  std::vector<uint8_t> m_Pixels;

  bool IsValid() const { return m_iWidth > 0 && m_iHeight > 0; }
  bool HasAlpha() const { return HasAlpha(m_Pixels); }
  // True when a pixel of the RGBA bytes is not fully opaque.
  static bool HasAlpha(const std::vector<uint8_t>& rgba);
  // Decodes DDS, TGA, PNG or JPG (by content, the name's extension deciding for TGA). On
  // failure the image is left empty and 'error' says why.
  bool Decode(const uint8_t* data, size_t size, const char* nameHint, std::string& error);
  // Reads through the installed file-stream manager. A name without an
  // extension that names no file is tried with ".dds", then with ".tga".
  bool LoadFromFile(const char* name, std::string& error);
};
