/*
 * Holds a picture buffer in main memory for one named engine texture and uploads new pictures into
 * it. Load looks the texture up and sizes the buffer from its dimensions; Update writes a picture
 * into the buffer through CopyPixels and passes it to the texture manager. A non-empty mPixels
 * marks a successful Load, so Update refuses work until then and a repeated Load returns at once.
 */
#include "Gui/uivi3savegametexture.h"

#include <algorithm>

#include "baselib/console/console.h"
#include "engine/core/vision.h"

UIVi3SaveGameTexture::UIVi3SaveGameTexture(int index)
    : mName(BLWString::Printf(u"base:Textures/Buffer/savegame%02d.dds", index)) {}

bool UIVi3SaveGameTexture::Load() {
  if (!mPixels.empty()) return true;
  const BLString narrow(mName.Text());
  VTextureObject* texture = narrow.Length() < 1024 ? Vision::TextureManager.Load2DTexture(narrow.Text()) : nullptr;
  if (texture == nullptr || !Vision::TextureManager.GetInfoFromTextureObject(texture, mData) || mData.m_iWidth <= 0 ||
      mData.m_iHeight <= 0) {
    LogPrintf("?UIVi3SaveGameTexture::Load(): buffer '%S' not available", mName.Text());
    // A failed query may leave part of the data filled, so it is reset; mPixels stays empty and a
    // later Load tries again.
    mData = VisTextureManipulationData_t();
    return false;
  }
  mBytesPerPixel = mData.m_iBitsPerPixel / 8;
  mRowBytes = mData.m_iWidth * mBytesPerPixel;
  mSize = mRowBytes * mData.m_iHeight;
  // CopyPixels writes three bytes a pixel, so in a four-byte texture the last byte keeps this 255.
  mPixels.assign(static_cast<size_t>(mSize), 255);
  mData.m_pBuffer = mPixels.data();
  return true;
}

void UIVi3SaveGameTexture::CopyPixels(const uint8_t* pixels, int width, int height, int bytesPerPixel,
                                      uint8_t* target, int targetWidth, int targetHeight, int targetBytesPerPixel) {
  if (pixels == nullptr || target == nullptr || width <= 0 || height <= 0 || bytesPerPixel < 3 ||
      targetBytesPerPixel < 3)
    return;
  const int w = std::min(width, targetWidth);
  const int h = std::min(height, targetHeight);
  // Rows advance by the full widths, not the clipped one: 80 source pixels of 3 bytes step 240, 64
  // target pixels of 4 bytes step 256, and the last 16 source pixels are skipped.
  const size_t targetRow = static_cast<size_t>(targetWidth) * static_cast<size_t>(targetBytesPerPixel);
  const size_t sourceRow = static_cast<size_t>(width) * static_cast<size_t>(bytesPerPixel);
  for (int y = 0; y < h; ++y) {
    const uint8_t* source = pixels + static_cast<size_t>(y) * sourceRow;
    uint8_t* to = target + static_cast<size_t>(y) * targetRow;
    for (int x = 0; x < w; ++x) {
      to[0] = source[2];
      to[1] = source[1];
      to[2] = source[0];
      source += bytesPerPixel;
      to += targetBytesPerPixel;
    }
  }
}

bool UIVi3SaveGameTexture::Update(const uint8_t* pixels, int width, int height, int bytesPerPixel) {
  if (mPixels.empty() || pixels == nullptr || width <= 0 || height <= 0 || bytesPerPixel < 3) return false;
  CopyPixels(pixels, width, height, bytesPerPixel, mPixels.data(), mData.m_iWidth, mData.m_iHeight, mBytesPerPixel);
  mData.m_pBuffer = mPixels.data();
  mData.m_iUpdateX = 0;
  mData.m_iUpdateY = 0;
  // The same clipping as in CopyPixels, so the uploaded rectangle is the part just written.
  mData.m_iUpdateWidth = std::min(width, mData.m_iWidth);
  mData.m_iUpdateHeight = std::min(height, mData.m_iHeight);
  mData.m_bChanged = true;
  return Vision::TextureManager.UpdateColorMap(mData);
}
