/*
 * Turns the bytes of a picture file into 8-bit RGBA. LoadFromFile reads the bytes through the
 * installed file manager and passes them to Decode, which picks the format from the leading
 * signature bytes and falls back on the name's extension only when no signature matches. DDS and
 * TGA go to their own readers, while PNG and JPG are size-checked and decoded here.
 */
#include "engine/io/visimage.h"

#include <cstring>

#include "engine/io/visddsreader.h"
#include "engine/io/visfile.h"
#include "engine/core/visglobals.h"
#include "engine/internal/visstbimage.h"
#include "engine/internal/visstringutil.h"
#include "engine/io/vistgareader.h"

bool VisImage_cl::HasAlpha(const std::vector<uint8_t>& rgba) {
  for (size_t i = 3; i < rgba.size(); i += 4)
    if (rgba[i] != 255) return true;
  return false;
}

bool VisImage_cl::Decode(const uint8_t* data, size_t size, const char* nameHint, std::string& error) {
  *this = VisImage_cl();
  if (!data || size == 0) {
    error = "empty file";
    return false;
  }
  if (VisDDSReader::IsDDS(data, size)) return VisDDSReader::Read(data, size, *this, error);
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  const bool png = size >= 8 && std::memcmp(data, kPng, 8) == 0;
  const bool jpg = size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff;
  if (png || jpg) {
    int w = 0, h = 0;
    // The size is taken from the header first, so an oversized picture is refused before its
    // pixels are decoded. Both limits matter: 16384x16384 passes the side limit but is 2^28
    // pixels, above MAX_PIXELS (2^26).
    if (!VisStbInfo(data, size, w, h)) {
      error = png ? "PNG header damaged" : "JPG header damaged";
      return false;
    }
    if (w <= 0 || h <= 0 || w > MAX_DIMENSION || h > MAX_DIMENSION || size_t(w) * size_t(h) > MAX_PIXELS) {
      error = VisFormat("picture size %dx%d out of range", w, h);
      return false;
    }
    const char* reason = nullptr;
    if (!VisStbDecode(data, size, m_Pixels, m_iWidth, m_iHeight, reason)) {
      error = VisFormat("%s cannot be decoded (%s)", png ? "PNG" : "JPG", reason ? reason : "unknown reason");
      *this = VisImage_cl();
      return false;
    }
    return true;
  }
  std::string ext = VisGetExtensionLower(nameHint ? nameHint : "");
  // TGA has no leading signature, so a missing or unfamiliar extension is also tried as TGA. Only
  // names that claim one of the signed formats, whose signature did not match above, are refused.
  if (ext == ".tga" || ext.empty() || (ext != ".dds" && ext != ".png" && ext != ".jpg" && ext != ".jpeg"))
    return VisTGAReader::Read(data, size, *this, error);
  error = "unknown picture format";
  return false;
}

bool VisImage_cl::LoadFromFile(const char* name, std::string& error) {
  std::vector<uint8_t> bytes;
  // A name without an extension is tried as it is, then as ".dds", then as ".tga".
  std::string found = name ? name : "";
  bool read = Vision::File.ReadWholeFile(found.c_str(), bytes);
  if (!read && !found.empty() && VisGetExtensionLower(found.c_str()).empty()) {
    for (const char* extension : {".dds", ".tga"}) {
      const std::string candidate = found + extension;
      if ((read = Vision::File.ReadWholeFile(candidate.c_str(), bytes))) {
        // Decode gets the completed name as its hint, so the extension that was found takes part
        // in the format choice.
        found = candidate;
        break;
      }
    }
  }
  if (!read) {
    *this = VisImage_cl();
    error = "file not found";
    return false;
  }
  return Decode(bytes.data(), bytes.size(), found.c_str(), error);
}
