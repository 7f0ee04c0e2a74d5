/*
 * Reads TGA pictures into RGBA and writes uncompressed true-colour ones. Read checks the 18-byte
 * header, the limits and the amount of data itself, then hands the whole file to the stb decoder.
 * The output picture is emptied at the start and filled only after a successful decode, so each
 * failure leaves it empty with a message in 'error'.
 */
#include "engine/io/vistgareader.h"

#include "engine/io/visimage.h"
#include "engine/internal/visstbimage.h"
#include "engine/internal/visstringutil.h"

bool VisTGAReader::Read(const uint8_t* data, size_t size, VisImage_cl& out, std::string& error) {
  out = VisImage_cl();
  if (!data || size < 18) {
    error = "TGA header truncated";
    return false;
  }
  const int idLength = data[0];
  const int mapType = data[1];
  const int type = data[2];
  // Two-byte fields are stored low byte first: bytes 0x00, 0x01 at offset 12 give a width of 256.
  const int mapLength = data[5] | data[6] << 8;
  const int mapBits = data[7];
  const int width = data[12] | data[13] << 8;
  const int height = data[14] | data[15] << 8;
  const int bits = data[16];
  // Types 1, 2 and 3 are colour-mapped, true-colour and grey; 9, 10 and 11 are their run-length
  // coded forms.
  const bool mapped = type == 1 || type == 9;
  if (type != 1 && type != 2 && type != 3 && type != 9 && type != 10 && type != 11) {
    error = VisFormat("TGA image type %d is not supported", type);
    return false;
  }
  if (mapType > 1 || (mapped && mapType != 1)) {
    error = "TGA colour map damaged";
    return false;
  }
  if (width == 0 || height == 0 || width > VisImage_cl::MAX_DIMENSION || height > VisImage_cl::MAX_DIMENSION) {
    error = VisFormat("TGA size %dx%d out of range", width, height);
    return false;
  }
  if (mapped ? (bits != 8 && bits != 16) : (bits != 8 && bits != 15 && bits != 16 && bits != 24 && bits != 32)) {
    error = VisFormat("TGA pixel size of %d bits is not supported", bits);
    return false;
  }
  if (mapped && (mapLength == 0 || (mapBits != 15 && mapBits != 16 && mapBits != 24 && mapBits != 32))) {
    error = "TGA colour map damaged";
    return false;
  }
  // Pixels follow the header, the id text and the colour map. A map is counted even when the image
  // type does not use it, and its entries take whole bytes, so 15 bits count as 2.
  size_t headerBytes = 18 + size_t(idLength) + (mapType ? size_t(mapLength) * size_t((mapBits + 7) / 8) : 0);
  if (size <= headerBytes) {
    error = "TGA pixel data missing";
    return false;
  }
  if (size_t(width) * size_t(height) > VisImage_cl::MAX_PIXELS) {
    error = VisFormat("TGA size %dx%d out of range", width, height);
    return false;
  }
  // This bounds the picture size by the data present before decoding: 512x512 pixels need at least
  // 2048 bytes after the header.
  if (type >= 9 && size_t(width) * size_t(height) > (size - headerBytes) * 128) {
    // Each run packet of at least two bytes holds at most 128 pixels.
    error = "TGA pixel data truncated";
    return false;
  }
  if (type < 9) {
    // Uncompressed data has an exact minimum size; 15-bit pixels occupy 2 bytes each.
    size_t need = headerBytes + size_t(width) * size_t(height) * size_t((bits + 7) / 8);
    if (size < need) {
      error = VisFormat("TGA pixel data truncated (%zu of %zu bytes)", size, need);
      return false;
    }
  }
  const char* reason = nullptr;
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  if (!VisStbDecode(data, size, rgba, w, h, reason)) {
    error = VisFormat("TGA cannot be decoded (%s)", reason ? reason : "unknown reason");
    return false;
  }
  out.m_iWidth = w;
  out.m_iHeight = h;
  out.m_Pixels.swap(rgba);
  return true;
}

std::vector<uint8_t> VisTGAReader::Write(const uint8_t* pixels, int width, int height, int components, bool bottomUp) {
  std::vector<uint8_t> out;
  // The header stores each side in 16 bits, hence the limit of 65535.
  if (!pixels || width <= 0 || height <= 0 || width > 65535 || height > 65535 || (components != 3 && components != 4))
    return out;
  out.assign(18, 0);
  out[2] = 2;
  out[12] = uint8_t(width);
  out[13] = uint8_t(width >> 8);
  out[14] = uint8_t(height);
  out[15] = uint8_t(height >> 8);
  out[16] = uint8_t(components * 8);
  // The low bits give the number of alpha bits and 0x20 marks a top-left origin, so four
  // components written top-down give 0x28.
  out[17] = uint8_t((components == 4 ? 8 : 0) | (bottomUp ? 0 : 0x20));
  out.reserve(18 + size_t(width) * height * components);
  for (size_t i = 0; i < size_t(width) * height; ++i) {
    const uint8_t* p = pixels + i * components;
    // TGA stores blue first, so red and blue trade places here.
    out.push_back(p[2]);
    out.push_back(p[1]);
    out.push_back(p[0]);
    if (components == 4) out.push_back(p[3]);
  }
  return out;
}
