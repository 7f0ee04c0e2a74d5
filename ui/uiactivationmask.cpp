/*
 * Turns the red channel of an image into a packed bit mask and tests points against it. Load fixes
 * the area and the mask size before it reads the file, then sets one bit for each bright pixel.
 * Hit shifts a point into the area, scales it to mask columns and rows and leaves the bit test to
 * GetBit.
 */
#include "ui/uiactivationmask.h"

#include <cmath>
#include <new>

#include "baselib/console/console.h"
#include "baselib/core/blerror.h"
#include "engine/core/vision.h"

bool UIActivationMask::Load(const char* file, float width, float height, float areaX, float areaY, float areaWidth,
                            float areaHeight) {
  mAreaX = areaX, mAreaY = areaY, mAreaWidth = areaWidth, mAreaHeight = areaHeight;
  const float w = std::floor(width + 0.5f), h = std::floor(height + 0.5f);
  // Written as a negated range test so that a NaN size is refused too, before the casts to int
  // below.
  if (!(w >= 0.0f && w <= kMaxSide && h >= 0.0f && h <= kMaxSide)) {
    LogPrintf("?UISelectable::ActivationMask: size %gx%g of '%s' out of range (at most %d)", width, height, file,
              kMaxSide);
    return false;
  }
  mWidth = static_cast<int>(w);
  mHeight = static_cast<int>(h);
  // Rounds up to whole bytes: a mask 10 wide takes (10 + 7) / 8 = 2 bytes per row.
  mBytesPerRow = (mWidth + 7) / 8;
  std::vector<uint8_t> rgba;
  int imageWidth = 0, imageHeight = 0;
  if (!Vision::TextureManager.LoadTextureFileToBuffer(file, rgba, imageWidth, imageHeight)) {
    LogPrintf("?UISelectable::ActivationMask: Could not open '%s'", file);
    return false;
  }
  const size_t pixels = static_cast<size_t>(imageWidth) * static_cast<size_t>(imageHeight);
  if (imageWidth <= 0 || imageHeight <= 0 || rgba.size() < pixels * 4) {
    LogPrintf("?UISelectable::ActivationMask: Could not load '%s'", file);
    return false;
  }
  try {
    mBits.assign(static_cast<size_t>(mBytesPerRow) * static_cast<size_t>(mHeight), 0);
  } catch (const std::bad_alloc&) {
    BLError("Out of memory", 1, "selectable", __LINE__);
    return false;
  }
  // Four bytes per pixel, red first: the mask reads the red channel.
  for (int y = 0; y < mHeight && y < imageHeight; ++y)
    for (int x = 0; x < mWidth && x < imageWidth; ++x)
      if (rgba[(static_cast<size_t>(y) * imageWidth + x) * 4] >= 128)
        mBits[static_cast<size_t>(y) * mBytesPerRow + x / 8] |= static_cast<uint8_t>(1u << (x % 8));
  return true;
}

bool UIActivationMask::GetBit(int x, int y) const {
  // The bounds test comes first because a column past mWidth could otherwise read padding bits or
  // the next row.
  if (x < 0 || y < 0 || x >= mWidth || y >= mHeight || mBits.empty()) return false;
  return (mBits[static_cast<size_t>(y) * mBytesPerRow + x / 8] >> (x % 8) & 1) != 0;
}

bool UIActivationMask::Hit(float dx, float dy) const {
  if (mBits.empty()) return true;
  dx -= mAreaX;
  dy -= mAreaY;
  if (!(dx >= 0.0f && dx < mAreaWidth && dy >= 0.0f && dy < mAreaHeight)) return false;
  // Scales area units to mask pixels: with an area 100 wide and a mask 50 wide, dx 30 gives column
  // 15.
  const float column = std::floor(dx / mAreaWidth * static_cast<float>(mWidth) + 0.5f);
  const float row = std::floor(dy / mAreaHeight * static_cast<float>(mHeight) + 0.5f);
  return GetBit(static_cast<int>(column), static_cast<int>(row));
}
