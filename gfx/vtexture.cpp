/*
 * Looks up an engine texture by name at construction and again in ReInit; if none is found, the
 * object stays with a null texture, so holders must test GetTextureObject.
 */
#include "gfx/vtexture.h"

#include "baselib/console/console.h"
#include "engine/core/vision.h"

VTexture::VTexture(const BLString& name) : mName(name) {
  mTexture = Vision::Shaders.LoadShaderTexture(mName.Text(), 0, 0, 0, nullptr, 0.0f);
  if (mTexture == nullptr) DebugLogPrintf("?VTexture::VTexture(\"%s\"): texture not found", mName.Text());
}

VTexture::~VTexture() = default;

void VTexture::ReInit() {
  mTexture = Vision::Shaders.LoadShaderTexture(mName.Text(), 0, 0, 0, nullptr, 0.0f);
  if (mTexture == nullptr) DebugLogPrintf("?VTexture::ReInit(): texture %s not found", mName.Text());
}
