#pragma once
// The anisotropy a texture is sampled with: the renderer's setting (1 = off) within what the
// driver offers (its GL_EXT_texture_filter_anisotropic maximum; 1 without the extension), for
// textures with mipmaps only.
#include <algorithm>
#include <cmath>

inline float VisTextureAnisotropy(float wanted, float driverMax, bool mipmapped) {
  if (!mipmapped || !(driverMax > 1.0f) || !std::isfinite(wanted)) return 1.0f;
  return std::clamp(wanted, 1.0f, driverMax);
}
