#pragma once
// UIVi3SaveGameTexture: a row's buffer texture ("base:Textures/Buffer/savegame%02d.dds") that
// a save's thumbnail is copied into, its channels turned from blue-green-red to red-green-blue.
#include <cstdint>
#include <vector>

#include "baselib/strings/blwstring.h"
#include "engine/render/vistexturemanager.h"

class UIVi3SaveGameTexture {
 public:
  explicit UIVi3SaveGameTexture(int index);

  const BLWString& GetName() const { return mName; }
  // True once the copy buffer exists; false (with a log line) without the buffer texture.
  bool Load();
  // Copies the part of the picture that fits; false before Load.
  bool Update(const uint8_t* pixels, int width, int height, int bytesPerPixel);
  // The copy itself: min(width, targetWidth) x min(height, targetHeight) pixels, the source's
  // first and third bytes swapped; the target holds targetWidth x targetHeight pixels of
  // targetBytesPerPixel (3 or more).
  static void CopyPixels(const uint8_t* pixels, int width, int height, int bytesPerPixel, uint8_t* target,
                         int targetWidth, int targetHeight, int targetBytesPerPixel);
  const std::vector<uint8_t>& GetPixels() const { return mPixels; }
  int GetBytesPerPixel() const { return mBytesPerPixel; }
  int GetWidth() const { return mData.m_iWidth; }
  int GetHeight() const { return mData.m_iHeight; }

 private:
  BLWString mName;
  VisTextureManipulationData_t mData;
  int mBytesPerPixel = 0;
  int mRowBytes = 0;
  int mSize = 0;
  std::vector<uint8_t> mPixels;
};
