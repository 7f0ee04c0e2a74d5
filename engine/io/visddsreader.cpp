/*
 * Decodes a DDS picture held in memory into 8-bit RGBA pixels. Read checks the header first, then
 * the dimensions and picture kind, and then takes one of two paths: compressed 4x4 blocks go
 * through squish, while plain pixels are split into channels by the header's bit masks. Both paths
 * check that enough data is present before touching it. The output is emptied at the start and
 * filled at the very end, so a failed read leaves an empty image and a reason in error.
 */
#include "engine/io/visddsreader.h"

#include <squish.h>

#include <cstring>

#include "engine/io/visimage.h"
#include "engine/internal/visstringutil.h"

namespace {

enum : uint32_t {
  DDSD_PITCH = 0x8,
  DDPF_ALPHAPIXELS = 0x1,
  DDPF_ALPHA = 0x2,
  DDPF_FOURCC = 0x4,
  DDPF_RGB = 0x40,
  DDPF_LUMINANCE = 0x20000,
  DDSCAPS2_CUBEMAP = 0x200,
  DDSCAPS2_VOLUME = 0x200000,
};

// Four bytes of magic plus the 124-byte header; the pixel data start right after them.
constexpr size_t kHeaderSize = 4 + 124;

// Assembles the value byte by byte, so neither the alignment of the data nor the host's byte order
// matters.
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// Reads the letters in the same order as U32 reads the file, so the two results can be compared
// directly.
uint32_t FourCC(const char* s) { return U32(reinterpret_cast<const uint8_t*>(s)); }

// Extracts a channel under a bit mask and scales it to 8 bits.
uint8_t Channel(uint32_t pixel, uint32_t mask, uint8_t missing) {
  // Must come before the shift loop, which would never find a set bit in an empty mask.
  if (!mask) return missing;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  uint32_t max = mask >> shift;
  uint32_t v = (pixel & mask) >> shift;
  // Adding half of max rounds to the nearest value. With mask 0xF800 the shift is 11 and max is
  // 31, so a field of 16 gives (4080 + 15) / 31 = 132, and 31 gives 255.
  return static_cast<uint8_t>((v * 255 + max / 2) / max);
}

}  // namespace

bool VisDDSReader::IsDDS(const uint8_t* data, size_t size) { return data && size >= 4 && std::memcmp(data, "DDS ", 4) == 0; }

bool VisDDSReader::Read(const uint8_t* data, size_t size, VisImage_cl& out, std::string& error) {
  out = VisImage_cl();
  if (!IsDDS(data, size)) {
    error = "not a DDS file";
    return false;
  }
  if (size < kHeaderSize) {
    error = "DDS header truncated";
    return false;
  }
  const uint8_t* h = data + 4;
  // The header and the pixel format inside it both store their own size, 124 and 32, which serves
  // as a check on the layout.
  if (U32(h) != 124 || U32(h + 72) != 32) {
    error = "DDS header damaged";
    return false;
  }
  const uint32_t flags = U32(h + 4);
  const uint32_t height = U32(h + 8);
  const uint32_t width = U32(h + 12);
  const uint32_t pitch = U32(h + 16);
  const uint8_t* pf = h + 72;
  const uint32_t pfFlags = U32(pf + 4);
  const uint32_t fourCC = U32(pf + 8);
  const uint32_t bits = U32(pf + 12);
  const uint32_t rMask = U32(pf + 16), gMask = U32(pf + 20), bMask = U32(pf + 24), aMask = U32(pf + 28);
  const uint32_t caps2 = U32(h + 108);

  // These limits bound the allocation below and keep the size arithmetic small. Zero must be
  // refused too, since height - 1 is used later.
  if (width == 0 || height == 0 || width > VisImage_cl::MAX_DIMENSION || height > VisImage_cl::MAX_DIMENSION ||
      size_t(width) * height > VisImage_cl::MAX_PIXELS) {
    error = VisFormat("DDS size %ux%u out of range", width, height);
    return false;
  }
  if (caps2 & (DDSCAPS2_CUBEMAP | DDSCAPS2_VOLUME)) {
    error = "DDS cube maps and volume textures are not supported";
    return false;
  }
  const uint8_t* pixels = data + kHeaderSize;
  const size_t avail = size - kHeaderSize;
  std::vector<uint8_t> rgba(size_t(width) * height * 4);

  if (pfFlags & DDPF_FOURCC) {
    int sq = 0;
    size_t blockBytes = 16;
    if (fourCC == FourCC("DXT1")) {
      sq = squish::kDxt1;
      blockBytes = 8;
    } else if (fourCC == FourCC("DXT3") || fourCC == FourCC("DXT2")) {
      // DXT2 and DXT3 share one block layout, as do DXT4 and DXT5, so each pair uses the same
      // decoder.
      sq = squish::kDxt3;
    } else if (fourCC == FourCC("DXT5") || fourCC == FourCC("DXT4")) {
      sq = squish::kDxt5;
    } else {
      // Unpacks the code, lowest byte first, for the message; unprintable bytes become '?'.
      char cc[5] = {char(fourCC), char(fourCC >> 8), char(fourCC >> 16), char(fourCC >> 24), 0};
      for (int i = 0; i < 4; ++i)
        if (cc[i] < 32 || cc[i] > 126) cc[i] = '?';
      error = VisFormat("DDS compression '%s' is not supported", cc);
      return false;
    }
    // Partly covered blocks are stored whole, so sizes round up: a 5x5 DXT1 picture has 2 x 2
    // blocks of 8 bytes, 32 in total.
    const size_t need = size_t((width + 3) / 4) * ((height + 3) / 4) * blockBytes;
    if (avail < need) {
      error = VisFormat("DDS pixel data truncated (%zu of %zu bytes)", avail, need);
      return false;
    }
    // Block by block on this thread: the library's whole-image call hands the
    // blocks to OpenMP threads, which then spin idle and cost more processor
    // time than the decoding.
    uint8_t block[64];
    // Advances by one block with every bx step, including the partial blocks at the right edge, so
    // it stays in step with the file.
    const uint8_t* source = pixels;
    for (uint32_t by = 0; by < height; by += 4)
      for (uint32_t bx = 0; bx < width; bx += 4, source += blockBytes) {
        squish::Decompress(block, source, sq);
        // A block decodes to 16 RGBA pixels; those beyond the right or bottom edge are dropped, as
        // the output has no room for them.
        for (uint32_t y = 0; y < 4 && by + y < height; ++y)
          for (uint32_t x = 0; x < 4 && bx + x < width; ++x)
            std::memcpy(&rgba[(size_t(by + y) * width + bx + x) * 4], block + (y * 4 + x) * 4, 4);
      }
  } else if (pfFlags & (DDPF_RGB | DDPF_LUMINANCE | DDPF_ALPHA)) {
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
      error = VisFormat("DDS pixel size of %u bits is not supported", bits);
      return false;
    }
    const size_t bpp = bits / 8;
    size_t rowBytes = width * bpp;
    // The stored pitch is believed only if it covers a row and adds at most 64 bytes of padding;
    // otherwise rows are taken as tightly packed. Three 24-bit pixels need 9 bytes, so a pitch of
    // 12 is accepted.
    if ((flags & DDSD_PITCH) && pitch >= rowBytes && pitch <= rowBytes + 64) rowBytes = pitch;
    // The last row need not have its padding: with a pitch of 12, 9 bytes per row and 2 rows, 21
    // bytes are enough.
    const size_t need = rowBytes * (height - 1) + width * bpp;
    if (avail < need) {
      error = VisFormat("DDS pixel data truncated (%zu of %zu bytes)", avail, need);
      return false;
    }
    // A flag without a mask does not count as alpha; such pictures become fully opaque.
    const bool hasAlpha = (pfFlags & (DDPF_ALPHAPIXELS | DDPF_ALPHA)) && aMask;
    for (uint32_t y = 0; y < height; ++y) {
      const uint8_t* row = pixels + y * rowBytes;
      for (uint32_t x = 0; x < width; ++x) {
        uint32_t v = 0;
        // Gathers the pixel's bytes with the lowest first, so the masks apply alike to 1 to 4
        // bytes per pixel.
        for (size_t b = 0; b < bpp; ++b) v |= uint32_t(row[x * bpp + b]) << (8 * b);
        uint8_t* o = &rgba[(size_t(y) * width + x) * 4];
        if (pfFlags & DDPF_LUMINANCE) {
          // Luminance is described by the red mask alone and copied to all three colours.
          o[0] = o[1] = o[2] = Channel(v, rMask, 0);
        } else if ((pfFlags & DDPF_ALPHA) && !(pfFlags & DDPF_RGB)) {
          // Alpha-only pictures have no colour, so they are given white.
          o[0] = o[1] = o[2] = 255;
        } else {
          o[0] = Channel(v, rMask, 0);
          o[1] = Channel(v, gMask, 0);
          o[2] = Channel(v, bMask, 0);
        }
        o[3] = hasAlpha ? Channel(v, aMask, 255) : 255;
      }
    }
  } else {
    error = "DDS pixel format not supported";
    return false;
  }
  out.m_iWidth = int(width);
  out.m_iHeight = int(height);
  out.m_Pixels.swap(rgba);
  return true;
}
