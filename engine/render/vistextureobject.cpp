/*
 * Holds a texture's RGBA pixels through loading, change and unloading. Each change raises a
 * version number, by which an uploaded copy can be recognised as old. Textures made in memory put
 * off their zero fill until MutablePixels is called.
 */
#include "engine/render/vistextureobject.h"

#include "engine/core/viscore.h"
#include "engine/io/visimage.h"

VTextureObject::VTextureObject(VResourceManager* manager, const char* name) : VManagedResource(manager, name) {}

VTextureObject::~VTextureObject() {
  if (m_iBackendHandle && VisCore::Get().Backend()) VisCore::Get().Backend()->ReleaseTexture(this);
}

void VTextureObject::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  m_iWidth = width;
  m_iHeight = height;
  m_Pixels = std::move(rgba);
  // A fill still pending would overwrite the new pixels at the next access.
  m_bZeroPending = false;
  m_bHasAlpha = VisImage_cl::HasAlpha(m_Pixels);
  MarkChanged();
}

bool VTextureObject::Reload() {
  if (m_bCreated) {
    // All zero, alpha included.
    m_Pixels.clear();
    m_bZeroPending = true;
    // Set by hand, since there are no pixels yet to examine.
    m_bHasAlpha = true;
    MarkChanged();
    return true;
  }
  VisImage_cl img;
  std::string err;
  if (!img.LoadFromFile(GetFilename(), err)) {
    VisReportError("Texture '%s': %s", GetFilename(), err.c_str());
    return false;
  }
  SetPixels(img.m_iWidth, img.m_iHeight, std::move(img.m_Pixels));
  return true;
}

std::vector<uint8_t>& VTextureObject::MutablePixels() const {
  if (m_bZeroPending) {
    m_Pixels.assign(size_t(m_iWidth) * size_t(m_iHeight) * 4, 0);
    m_bZeroPending = false;
  }
  return m_Pixels;
}

void VTextureObject::Unload() {
  if (m_iBackendHandle && VisCore::Get().Backend()) VisCore::Get().Backend()->ReleaseTexture(this);
  m_iBackendHandle = 0;
  m_Pixels.clear();
  m_Pixels.shrink_to_fit();
  m_bZeroPending = false;
  // A made texture keeps its size, because Reload has no file to take it from.
  if (!m_bCreated) m_iWidth = m_iHeight = 0;
  MarkChanged();
}
