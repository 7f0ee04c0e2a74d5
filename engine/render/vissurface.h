#pragma once
// A material of a model or of the world: texture, colour, blending and sidedness.

#include <string>

#include "engine/math/vcolorref.h"
#include "engine/core/vrefcounter.h"

class VTextureObject;

// Blending of surfaces, screen masks and mesh buffers.
enum VIS_TransparencyType : int {
  VIS_TRANSP_NONE = 0,
  VIS_TRANSP_MULTIPLICATIVE = 1,
  VIS_TRANSP_ALPHA = 2,
  VIS_TRANSP_ADDITIVE = 3,
  VIS_TRANSP_ALPHATEST = 4,
  VIS_TRANSP_MODULATE2X = 5,  // twice source times destination: brightens where the source is above grey
};

class VisSurface_cl {
 public:
  VisSurface_cl() = default;
  VisSurface_cl(const VisSurface_cl& o);
  VisSurface_cl& operator=(const VisSurface_cl& o);
  ~VisSurface_cl();

  const char* GetName() const { return m_sName.c_str(); }
  VTextureObject* GetBaseTexture() const { return m_pTexture; }
  void SetBaseTexture(VTextureObject* tex);
  bool IsDoubleSided() const { return m_bDoubleSided; }
  int GetTransparencyType() const { return m_iTransparency; }
  const VColorRef& GetColor() const { return m_Color; }
  // Free text attached to the surface in its file.
  const char* GetUserDataString() const { return m_sUserData.c_str(); }

  std::string m_sName;
  std::string m_sUserData;
  bool m_bDoubleSided = false;
  int m_iTransparency = VIS_TRANSP_NONE;
  VColorRef m_Color;

 private:
  VTextureObject* m_pTexture = nullptr;  // one reference held
};
