/*
 * Makes one surface for each material of a loaded file, in the same order, so output index i
 * belongs to material i. A picture embedded in the file is decoded into a new texture; without one
 * the texture is loaded by its name. A failed decode or load is warned about with the file's and
 * the surface's name, and the surface is still added, with a null base texture.
 */
#include "engine/internal/vismaterialutil.h"

#include "engine/core/viscore.h"
#include "engine/core/visglobals.h"
#include "engine/internal/visgltfloader.h"
#include "engine/io/visimage.h"
#include "engine/render/vissurface.h"
#include "engine/render/vistexturemanager.h"
#include "engine/render/vistextureobject.h"

void VisMakeSurfaces(const std::vector<VisGltfMaterial_t>& materials, const char* fileName,
                     std::vector<std::unique_ptr<VisSurface_cl>>& out) {
  out.clear();
  for (const VisGltfMaterial_t& m : materials) {
    auto s = std::make_unique<VisSurface_cl>();
    s->m_sName = m.name;
    s->m_sUserData = m.userData;
    s->m_bDoubleSided = m.doubleSided;
    s->m_iTransparency = m.transparency;
    s->m_Color = m.color;
    // An empty texture name skips this whole step, embedded picture included, so SetBaseTexture is
    // not called for that surface.
    if (!m.textureName.empty()) {
      VTextureObject* tex = nullptr;
      if (!m.embeddedImage.empty()) {
        VisImage_cl img;
        std::string err;
        if (img.Decode(m.embeddedImage.data(), m.embeddedImage.size(), m.textureName.c_str(), err)) {
          tex = Vision::TextureManager.CreateEmpty(m.textureName.c_str(), img.m_iWidth, img.m_iHeight);
          // The pixels are moved, not copied; img is not used afterwards.
          if (tex) tex->SetPixels(img.m_iWidth, img.m_iHeight, std::move(img.m_Pixels));
        } else {
          VisReportWarning("'%s': picture of surface '%s' cannot be decoded (%s)", fileName, m.name.c_str(), err.c_str());
        }
      } else {
        tex = Vision::TextureManager.Load2DTexture(m.textureName.c_str());
        if (!tex) VisReportWarning("'%s': surface '%s' has no texture", fileName, m.name.c_str());
      }
      s->SetBaseTexture(tex);
    }
    out.push_back(std::move(s));
  }
}
