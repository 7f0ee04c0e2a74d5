#pragma once
// The texture manager (resource manager "Textures").

#include <cstdint>
#include <vector>

#include "engine/core/vresourcemanager.h"

class VTextureObject;

// DXT1: 8-byte blocks of 4 x 4 texels, block rows from the top; width and
// height multiples of 4.
enum VisColorMapFormat_e {
  VIS_COLORMAP_RGBA8 = 0,
  VIS_COLORMAP_RGB8 = 1,
  VIS_COLORMAP_BGRA8 = 2,
  VIS_COLORMAP_L8 = 3,
  VIS_COLORMAP_DXT1 = 4
};

// A rectangle of pixels for UpdateColorMap.
struct VisColorMapUpdate_t {
  const void* m_pData = nullptr;
  int m_iFormat = VIS_COLORMAP_RGBA8;
  int m_iX = 0, m_iY = 0;
  int m_iWidth = 0, m_iHeight = 0;
};

class VisTextureManager_cl : public VResourceManager {
 public:
  VisTextureManager_cl();

  // Shared by name; null (with a message) when the file is missing or damaged.
  VTextureObject* Load2DTexture(const char* name);
  // A texture made in memory, filled with transparent black; an existing texture of that name
  // is returned when it has the same size.
  VTextureObject* CreateEmpty(const char* name, int width, int height);
  // Copies the RGBA pixels (width * height * 4 bytes, rows from the top) into 'out'.
  bool GetColorMapData(VTextureObject* texture, std::vector<uint8_t>& out);
  bool GetColorMapDataByTextureName(const char* name, std::vector<uint8_t>& out, int& width, int& height);
  // Writes a rectangle into the texture; false when it does not lie inside.
  bool UpdateColorMap(VTextureObject* texture, const VisColorMapUpdate_t& update);
  // Decodes a picture file without keeping a texture.
  bool LoadTextureFileToBuffer(const char* name, std::vector<uint8_t>& rgba, int& width, int& height);
  // Frees a texture's pixels and backend copy (it loads again on next use).
  void DiscardTexture(VTextureObject* texture);
};
