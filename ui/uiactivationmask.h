#pragma once
// UIActivationMask: a one-bit-per-pixel picture that narrows where an element can be picked,
// built from the red channel of an image (a pixel counts from 128 on). The selectables'
// activation masks and the elements' pick masks are of this kind.
#include <cstdint>
#include <vector>

class UIActivationMask {
 public:
  // Largest mask side in mask pixels; a larger mask is refused.
  static constexpr int kMaxSide = 8192;

  UIActivationMask() = default;

  // Reads the image and builds a mask of width x height (rounded) covering the area, in the
  // element's own units. Mask pixels beyond the image stay clear; the image is not scaled.
  // False, logged, when the image cannot be read or the size is out of range.
  bool Load(const char* file, float width, float height, float areaX, float areaY, float areaWidth, float areaHeight);
  // Whether a point relative to the element's position hits: always without bits.
  bool Hit(float dx, float dy) const;
  bool HasBits() const { return !mBits.empty(); }
  bool GetBit(int x, int y) const;

  int GetWidth() const { return mWidth; }
  int GetHeight() const { return mHeight; }
  int GetBytesPerRow() const { return mBytesPerRow; }
  float GetAreaX() const { return mAreaX; }
  float GetAreaY() const { return mAreaY; }
  float GetAreaWidth() const { return mAreaWidth; }
  float GetAreaHeight() const { return mAreaHeight; }

 private:
  std::vector<uint8_t> mBits;
  int mWidth = 0, mHeight = 0, mBytesPerRow = 0;
  float mAreaX = 0.0f, mAreaY = 0.0f, mAreaWidth = 0.0f, mAreaHeight = 0.0f;
};
