#pragma once
// FloorTextureImport: the editor's conversion of a 24-bit uncompressed TGA
// image into a floor texture file. The image is centred on the 16 x 16
// terrain sectors and repeated around; each step converts one strip of 512
// rows (raw) or one tile (DXT1).
#include <cstdint>
#include <vector>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "platform/nativefile.h"
#include "world/floortextureset.h"

// The fields of the 18-byte TGA header that the import reads.
struct TgaHeader {
  static constexpr int kBytes = 18;
  int mIdLength = 0;
  int mColourMapType = 0;
  int mImageType = 0;
  int mWidth = 0;
  int mHeight = 0;
  int mBitsPerPixel = 0;
  bool mTopDown = false;  // descriptor bit 5: rows stored from the top

  void Parse(const uint8_t bytes[kBytes]);
  // Empty when the import can take the image, else the message.
  const char* Check() const;
};

class FloorTextureImport {
 public:
  FloorTextureImport() = default;
  ~FloorTextureImport();
  FloorTextureImport(const FloorTextureImport&) = delete;
  FloorTextureImport& operator=(const FloorTextureImport&) = delete;

  // Opens both files and writes the header; false (with the message in the
  // log, on the console and in the tool windows' message box, caption
  // "Import error") when it cannot.
  bool Begin(const BLWString& source, const BLWString& destination, bool compressed);
  // Compressed as z4_texcompr says.
  bool Begin(const BLWString& source, const BLWString& destination);
  // The progress 0 .. 1; at 1 the destination replaces the old file.
  float Step();
  bool IsRunning() const { return mRunning; }
  const FloorTextureHeader& GetHeader() const { return mHeader; }
  const BLString& GetError() const { return mError; }

  // The tile of sector (row, column) for an image of tiles across and down
  // and its size in texels.
  static int32_t SectorTile(int row, int column, int across, int down, int width, int height);

 private:
  bool Fail(const char* message);
  bool ReadStrip(int strip);
  void Finish(bool ok);

  platform::NativeFile mSource;
  platform::NativeFile mDestination;
  TgaHeader mTga;
  FloorTextureHeader mHeader;
  int64_t mPixelStart = 0;
  std::vector<uint8_t> mStrip;  // 512 rows from the top, RGB
  int mStripLoaded = -1;
  int mDone = 0;
  int mTotal = 0;
  bool mRunning = false;
  BLString mError;
};
