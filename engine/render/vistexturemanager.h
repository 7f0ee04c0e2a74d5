#pragma once
// The texture manager (resource manager "Textures").

#include <cstdint>
#include <vector>

#include "engine/core/vresourcemanager.h"
#include "engine/render/vistextureobject.h"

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

// The configuration of a p-buffer (a texture the renderer draws into).
struct VisPBufferConfig_t {
  int m_iType = 2;
  int m_iHeight = 256, m_iWidth = 256;
  int m_iBitsPerPixel = 32;
  int m_iOptions[11] = {1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 1};
  int m_iReserved[4] = {0, 0, 0, 0};
  // The depth values are the texture (a shadow map) instead of the colours.
  bool m_bDepthTexture = false;
};

// What a colour-map user keeps of a texture: its size and a pixel buffer of its own, uploaded
// with UpdateColorMap (24 bits: RGB, 32 bits: RGBA; rows from the top).
struct VisTextureManipulationData_t {
  int m_iWidth = 0, m_iHeight = 0, m_iBitsPerPixel = 32;
  VTextureObjectPtr m_pTexture;  // one reference held
  uint8_t* m_pBuffer = nullptr;
  bool m_bChanged = false;
  int m_iUpdateX = 0, m_iUpdateY = 0, m_iUpdateWidth = 0, m_iUpdateHeight = 0;  // width 0: all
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
  // An empty texture the renderer can draw into; null for a bad size (reported).
  VTextureObject* CreatePBuffer(const char* name, const VisPBufferConfig_t& config,
                                VisTextureManipulationData_t* data = nullptr);
  // CreateEmpty under the engine's name.
  VTextureObject* CreateEmpty2DTextureObject(const char* name, int width, int height, int flags = 0) {
    (void)flags;
    return CreateEmpty(name, width, height);
  }
  // Fills the record from the texture (24 bits per pixel, no buffer); false without one.
  bool GetInfoFromTextureObject(VTextureObject* texture, VisTextureManipulationData_t& data);
  // Uploads the record's buffer; false without a buffer, texture or matching size.
  bool UpdateColorMap(VisTextureManipulationData_t& data);
  // Frees a texture's pixels and backend copy (it loads again on next use).
  void DiscardTexture(VTextureObject* texture);
};
