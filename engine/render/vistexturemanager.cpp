/*
 * Makes, loads and rewrites textures whose RGBA pixels sit in memory. A texture comes by name from
 * Load2DTexture or CreateEmpty, and CreatePBuffer builds on the latter. The functions that read or
 * write pixels first make sure the texture is loaded, and a finished write raises its version. The
 * record form of UpdateColorMap checks the sizes and passes on to the rectangle form.
 */
#include "engine/render/vistexturemanager.h"

#include <squish.h>

#include <emmintrin.h>
#include <cstdio>
#include <cstring>

#include "engine/core/viscore.h"
#include "engine/io/visimage.h"
#include "engine/render/vistextureobject.h"

VisTextureManager_cl::VisTextureManager_cl() : VResourceManager("Textures") {}

VTextureObject* VisTextureManager_cl::Load2DTexture(const char* name) { return LoadShared<VTextureObject>(name); }

VTextureObject* VisTextureManager_cl::CreateEmpty(const char* name, int width, int height) {
  if (!name || width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
  auto* tex = static_cast<VTextureObject*>(FindResource(name));
  if (tex) {
    // A loaded texture of the same size is returned with its present pixels; they are not reset to
    // zero.
    if (tex->GetTextureWidth() == width && tex->GetTextureHeight() == height && tex->IsLoaded()) return tex;
    // A texture still referenced cannot be deleted under its holders, and one read from a file is
    // not replaced even when nobody holds it.
    if (tex->GetRefCount() > 0 || !tex->IsCreated()) {
      VisReportWarning("Texture '%s' exists with another size", name);
      return nullptr;
    }
    delete tex;  // unregisters itself
  }
  tex = new VTextureObject(this, name);
  // The flag and the size must be set before EnsureLoaded: Reload looks at the flag to avoid
  // opening a file, and the zero pixels are later sized from width and height.
  tex->m_bCreated = true;
  tex->m_iWidth = width;
  tex->m_iHeight = height;
  tex->EnsureLoaded();
  return tex;
}

bool VisTextureManager_cl::GetColorMapData(VTextureObject* texture, std::vector<uint8_t>& out) {
  // Cleared first, so a failed call leaves an empty vector and not the pixels of an earlier one.
  out.clear();
  if (!texture || !texture->EnsureLoaded()) return false;
  out = texture->GetPixels();
  return true;
}

bool VisTextureManager_cl::GetColorMapDataByTextureName(const char* name, std::vector<uint8_t>& out, int& width,
                                                       int& height) {
  VTextureObject* tex = Load2DTexture(name);
  // On failure width and height keep the caller's values.
  if (!tex || !GetColorMapData(tex, out)) return false;
  width = tex->GetTextureWidth();
  height = tex->GetTextureHeight();
  return true;
}

bool VisTextureManager_cl::UpdateColorMap(VTextureObject* texture, const VisColorMapUpdate_t& u) {
  if (!texture || !u.m_pData || !texture->EnsureLoaded()) return false;
  const int tw = texture->GetTextureWidth(), th = texture->GetTextureHeight();
  // Subtracting the width from the texture's side, not adding it to x, keeps huge values from
  // overflowing. In a texture 256 wide, a rectangle of 64 may start at x = 192 at the latest.
  if (u.m_iX < 0 || u.m_iY < 0 || u.m_iWidth <= 0 || u.m_iHeight <= 0 || u.m_iX > tw - u.m_iWidth ||
      u.m_iY > th - u.m_iHeight)
    return false;
  if (u.m_iFormat == VIS_COLORMAP_DXT1) {
    // Only the size has to be a multiple of 4; x and y may be any position at which the rectangle
    // fits.
    if (u.m_iWidth % 4 != 0 || u.m_iHeight % 4 != 0) return false;
    // The blocks are decoded into a copy, which SetPixels then takes over, working out the alpha
    // flag anew and raising the version.
    std::vector<uint8_t> px = texture->GetPixels();
    const uint8_t* block = static_cast<const uint8_t*>(u.m_pData);
    uint8_t rgba[64];
    for (int by = 0; by < u.m_iHeight / 4; ++by)
      for (int bx = 0; bx < u.m_iWidth / 4; ++bx, block += 8) {
        squish::Decompress(rgba, block, squish::kDxt1);
        // Each decoded row is 4 texels, 16 bytes. With x = y = 0 and a width of 256, row 3 of
        // block (2, 1) goes to texel row 7, column 8: (7 * 256 + 8) * 4 = byte 7200.
        for (int y = 0; y < 4; ++y)
          std::memcpy(&px[(size_t(u.m_iY + by * 4 + y) * tw + (u.m_iX + bx * 4)) * 4], rgba + y * 16, 16);
      }
    texture->SetPixels(tw, th, std::move(px));
    return true;
  }
  int bpp;
  // An unknown format is refused here, before any pixel is touched, so the default case in the row
  // loop below can only mean L8.
  switch (u.m_iFormat) {
    case VIS_COLORMAP_RGBA8: case VIS_COLORMAP_BGRA8: bpp = 4; break;
    case VIS_COLORMAP_RGB8: bpp = 3; break;
    case VIS_COLORMAP_L8: bpp = 1; break;
    default: return false;
  }
  // Written in place, unlike the DXT1 path. MutablePixels also creates the zero pixels of a made
  // texture that has not been filled yet, so the indexing below has memory to work on.
  std::vector<uint8_t>& px = texture->MutablePixels();
  const uint8_t* src = static_cast<const uint8_t*>(u.m_pData);
  // One format switch a row.
  for (int y = 0; y < u.m_iHeight; ++y) {
    // Source rows follow each other without padding: an RGB8 rectangle 5 wide advances 15 bytes a
    // row.
    const uint8_t* s = src + size_t(y) * size_t(u.m_iWidth) * size_t(bpp);
    uint8_t* d = &px[(size_t(u.m_iY + y) * tw + size_t(u.m_iX)) * 4];
    const int n = u.m_iWidth;
    switch (u.m_iFormat) {
      case VIS_COLORMAP_RGBA8: std::memcpy(d, s, size_t(n) * 4); break;
      case VIS_COLORMAP_BGRA8:
        for (int x = 0; x < n; ++x, s += 4, d += 4) { d[0] = s[2]; d[1] = s[1]; d[2] = s[0]; d[3] = s[3]; }
        break;
      case VIS_COLORMAP_RGB8:
        for (int x = 0; x < n; ++x, s += 3, d += 4) { d[0] = s[0]; d[1] = s[1]; d[2] = s[2]; d[3] = 255; }
        break;
      default: {
        // Grey, grey, grey and 255 (little-endian: the lowest byte first), sixteen at a time.
        const __m128i opaque = _mm_set1_epi32(int(0xff000000u));
        int x = 0;
        for (; x + 16 <= n; x += 16, d += 64) {
          const __m128i grey = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
          // Doubling bytes and then 16-bit pairs repeats each grey four times, and the OR turns
          // the fourth copy into 255. Grey 0x40 becomes the bytes 40 40 40 ff.
          const __m128i low = _mm_unpacklo_epi8(grey, grey), high = _mm_unpackhi_epi8(grey, grey);
          __m128i* out = reinterpret_cast<__m128i*>(d);
          _mm_storeu_si128(out, _mm_or_si128(_mm_unpacklo_epi16(low, low), opaque));
          _mm_storeu_si128(out + 1, _mm_or_si128(_mm_unpackhi_epi16(low, low), opaque));
          _mm_storeu_si128(out + 2, _mm_or_si128(_mm_unpacklo_epi16(high, high), opaque));
          _mm_storeu_si128(out + 3, _mm_or_si128(_mm_unpackhi_epi16(high, high), opaque));
        }
        // The rest of the row, where a load of sixteen would read past its end: a width of 20
        // leaves 4 texels. Grey 0x40 gives 0x404040, then 0xff404040.
        for (; x < n; ++x, d += 4) {
          const uint32_t texel = uint32_t(s[x]) * 0x010101u | 0xff000000u;
          std::memcpy(d, &texel, 4);
        }
        break;
      }
    }
  }
  // Set without looking at the alpha values written. RGB8 and L8 leave the flag alone, as texels
  // outside the rectangle may still be transparent.
  if (u.m_iFormat == VIS_COLORMAP_RGBA8 || u.m_iFormat == VIS_COLORMAP_BGRA8) texture->m_bHasAlpha = true;
  texture->MarkChanged();
  return true;
}

VTextureObject* VisTextureManager_cl::CreatePBuffer(const char* name, const VisPBufferConfig_t& config,
                                                    VisTextureManipulationData_t* data) {
  if (config.m_iWidth <= 0 || config.m_iHeight <= 0 || config.m_iWidth > 8192 || config.m_iHeight > 8192) {
    VisReportError("P-buffer '%s': size %d x %d", name ? name : "", config.m_iWidth, config.m_iHeight);
    return nullptr;
  }
  static int serial = 0;
  char unique[96];
  // The counter turns two requests for "shadow" into, say, "shadow<1>" and "shadow<2>", so that
  // CreateEmpty does not hand the first buffer to the second caller.
  std::snprintf(unique, sizeof unique, "%s<%d>", name ? name : "pbuffer", ++serial);
  VTextureObject* tex = CreateEmpty(unique, config.m_iWidth, config.m_iHeight);
  if (!tex) return nullptr;
  tex->SetRenderTargetKind(config.m_bDepthTexture ? VTextureObject::TARGET_DEPTH : VTextureObject::TARGET_COLOR);
  if (data) GetInfoFromTextureObject(tex, *data);
  return tex;
}

bool VisTextureManager_cl::GetInfoFromTextureObject(VTextureObject* texture, VisTextureManipulationData_t& data) {
  // The reset drops the record's buffer pointer without freeing it, so the owner of the memory
  // must keep its own pointer.
  data = VisTextureManipulationData_t();
  if (!texture || !texture->EnsureLoaded()) return false;
  data.m_iWidth = texture->GetTextureWidth();
  data.m_iHeight = texture->GetTextureHeight();
  // With 24 bits the record form of UpdateColorMap reads three bytes a texel; a caller with an
  // RGBA buffer has to set 32.
  data.m_iBitsPerPixel = 24;
  data.m_pTexture = texture;
  return true;
}

bool VisTextureManager_cl::UpdateColorMap(VisTextureManipulationData_t& d) {
  if (!d.m_pTexture || !d.m_pBuffer || d.m_iWidth <= 0 || d.m_iHeight <= 0) return false;
  // A record filled before its texture changed size is refused, since its buffer would have the
  // wrong length.
  if (d.m_iWidth != d.m_pTexture->GetTextureWidth() || d.m_iHeight != d.m_pTexture->GetTextureHeight()) return false;
  VisColorMapUpdate_t u;
  u.m_pData = d.m_pBuffer;
  u.m_iFormat = d.m_iBitsPerPixel == 32 ? VIS_COLORMAP_RGBA8 : VIS_COLORMAP_RGB8;
  u.m_iWidth = d.m_iWidth;
  u.m_iHeight = d.m_iHeight;
  const bool ok = UpdateColorMap(d.m_pTexture, u);
  d.m_bChanged = false;
  return ok;
}

bool VisTextureManager_cl::LoadTextureFileToBuffer(const char* name, std::vector<uint8_t>& rgba, int& width,
                                                  int& height) {
  VisImage_cl img;
  std::string err;
  if (!img.LoadFromFile(name, err)) {
    VisReportError("Texture '%s': %s", name ? name : "", err.c_str());
    return false;
  }
  width = img.m_iWidth;
  height = img.m_iHeight;
  // Swapping hands the pixels over without a copy.
  rgba.swap(img.m_Pixels);
  return true;
}

void VisTextureManager_cl::DiscardTexture(VTextureObject* texture) {
  // A texture made in memory loses its content here: it keeps its size, but its next load gives
  // zero pixels.
  if (texture) texture->EnsureUnloaded();
}
