#pragma once
// Internal to the engine: the OpenGL blend factors of a transparency type.

#include <SDL2/SDL_opengl.h>

#include "engine/render/vissurface.h"

// Sets src and dst and returns true for the types that blend; false for the others
// (none and alpha test), which draw with blending off.
inline bool VisGLBlendFactors(int transparency, GLenum& src, GLenum& dst) {
  switch (transparency) {
    case VIS_TRANSP_ALPHA: src = GL_SRC_ALPHA; dst = GL_ONE_MINUS_SRC_ALPHA; return true;
    case VIS_TRANSP_ADDITIVE: src = GL_SRC_ALPHA; dst = GL_ONE; return true;
    case VIS_TRANSP_MULTIPLICATIVE: src = GL_DST_COLOR; dst = GL_ZERO; return true;
    case VIS_TRANSP_MODULATE2X: src = GL_DST_COLOR; dst = GL_SRC_COLOR; return true;
    default: return false;
  }
}
