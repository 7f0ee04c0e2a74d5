/*
 * Copies and destroys surfaces, sending every change of the base texture through SetBaseTexture so
 * that the reference count follows the pointer.
 */
#include "engine/render/vissurface.h"

#include "engine/render/vistextureobject.h"

VisSurface_cl::VisSurface_cl(const VisSurface_cl& o)
    : m_sName(o.m_sName), m_sUserData(o.m_sUserData), m_bDoubleSided(o.m_bDoubleSided),
      m_iTransparency(o.m_iTransparency), m_Color(o.m_Color) {
  // m_pTexture is still null here, so this adds a reference without giving up another.
  SetBaseTexture(o.m_pTexture);
}

VisSurface_cl& VisSurface_cl::operator=(const VisSurface_cl& o) {
  if (this == &o) return *this;
  m_sName = o.m_sName;
  m_sUserData = o.m_sUserData;
  m_bDoubleSided = o.m_bDoubleSided;
  m_iTransparency = o.m_iTransparency;
  m_Color = o.m_Color;
  SetBaseTexture(o.m_pTexture);
  return *this;
}

VisSurface_cl::~VisSurface_cl() { SetBaseTexture(nullptr); }

void VisSurface_cl::SetBaseTexture(VTextureObject* tex) {
  VAssignRef(m_pTexture, tex);
}
