/*
 * Holds one texture taken from the shared cache and draws it through the toolkit's painter. Load
 * takes the texture and Free gives it back; the pointer and the size are set and cleared together,
 * so an image whose load failed has size 0 and draws nothing.
 */
#include "tools/ximage.h"

#include "baselib/console/console.h"
#include "engine/render/vistextureobject.h"
#include "gfx/vtexture.h"
#include "gfx/vtexturecache.h"
#include "tools/xgui.h"
#include "tools/xpainter.h"

XImage::~XImage() { Free(); }

void XImage::Free() {
  if (mTexture != nullptr)
    if (VTextureCache* cache = VTextureCache::GetExisting()) cache->Release(mTexture);
  mTexture = nullptr;
  mWidth = mHeight = 0.0f;
}

bool XImage::Load(const char* file) {
  // The old picture goes first, so it is lost even when the new file fails to load.
  Free();
  VTextureCache* cache = VTextureCache::GetExisting();
  VTexture* texture = cache != nullptr && file != nullptr ? cache->GetTexture(file) : nullptr;
  VTextureObject* object = texture != nullptr ? texture->GetTextureObject() : nullptr;
  if (object == nullptr) {
    // A texture without a texture object is of no use here and is given back at once, as mTexture
    // will not hold it.
    if (texture != nullptr) cache->Release(texture);
    LogPrintf("?Texture error");
    return false;
  }
  mTexture = texture;
  mWidth = static_cast<float>(object->GetTextureWidth());
  mHeight = static_cast<float>(object->GetTextureHeight());
  return true;
}

void XImage::Draw(float x, float y, float scaleX, float scaleY) const {
  if (mTexture == nullptr || mTexture->GetTextureObject() == nullptr) return;
  XPainter* painter = XGUI::GetPainter();
  if (painter == nullptr) return;
  painter->UnbindTexture();
  painter->BindTexture(mTexture->GetTextureObject());
  painter->DrawTexturedQuad(x, y, x + mWidth * scaleX, y + mHeight * scaleY, 0.0f, 0.0f, 1.0f, 1.0f, mTint);
  painter->UnbindTexture();
}

void XImage::DrawInRect(const XRect& rect) const {
  // Both sizes are divisors below: a 64 pixel wide image in a 128 pixel wide rectangle gets the
  // scale 2.
  if (mWidth <= 0.0f || mHeight <= 0.0f) return;
  Draw(rect.x, rect.y, rect.w / mWidth, rect.h / mHeight);
}
