#pragma once
// XImage: a picture of the tool windows: an image file as a texture of the texture cache, drawn
// as one tinted quad.
#include <cstdint>

#include "tools/xrect.h"

class VTexture;

class XImage {
 public:
  XImage() = default;
  // Gives the texture back to the cache.
  virtual ~XImage();
  XImage(const XImage&) = delete;
  XImage& operator=(const XImage&) = delete;

  // The texture of the file; "?Texture error" and false when the cache has none.
  bool Load(const char* file);
  void SetColor(uint32_t tint) { mTint = tint; }
  uint32_t GetColor() const { return mTint; }
  float GetWidth() const { return mWidth; }
  float GetHeight() const { return mHeight; }
  bool IsLoaded() const { return mTexture != nullptr; }
  // The whole texture from (x, y), its size times the scales; nothing without a texture.
  void Draw(float x, float y, float scaleX, float scaleY) const;
  // Stretched over the rectangle.
  void DrawInRect(const XRect& rect) const;

 private:
  void Free();

  uint32_t mTint = 0xffffffffu;
  float mWidth = 0.0f, mHeight = 0.0f;
  VTexture* mTexture = nullptr;
};
