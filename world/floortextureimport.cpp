/*
 * Turns a TGA image into a floor texture file in small steps, so that a caller can show progress.
 * Begin checks the image, writes the header with its sector table and sets the number of steps;
 * Step is then called until it returns 1, and the last one commits the destination through Finish.
 * Errors end the run through Fail, after which Step returns 1 as well, so GetError tells a failure
 * from a success.
 */
#include "world/floortextureimport.h"

#include "app/registrations/renderregistrations.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfilesystem.h"
#include "tools/xmessagebox.h"
#include "world/dxt1encoder.h"

namespace {

constexpr int kTile = FloorTextureSet::kTileSize;

// The remainder moved into 0 .. b - 1 for a positive b: -3 and 2 give 1, where % alone gives -1.
int Modulo(int a, int b) {
  const int m = a % b;
  return m < 0 ? m + b : m;
}

// The real path of a name of the file system, or the name itself.
std::string RealPath(const BLWString& name, bool existing) {
  // The source is looked up as an existing file; the destination may not exist yet, so the file
  // system is asked just for its system path.
  BLFileSystem* files = BLFileSystem::GetExisting();
  if (files != nullptr) {
    if (existing) {
      const BLWString real = RealFilePath(name);
      if (real.Length() > 0) return real.ToNarrow().Text();
    } else if (const char16_t* path = files->GetSystemPath(name)) {
      return BLWString(path).ToNarrow().Text();
    }
  }
  return name.ToNarrow().Text();
}

}  // namespace

void TgaHeader::Parse(const uint8_t b[kBytes]) {
  mIdLength = b[0];
  mColourMapType = b[1];
  mImageType = b[2];
  // Width and height are stored low byte first: the bytes 0 and 4 make 1024.
  mWidth = b[12] | b[13] << 8;
  mHeight = b[14] | b[15] << 8;
  mBitsPerPixel = b[16];
  mTopDown = (b[17] & 0x20) != 0;
}

const char* TgaHeader::Check() const {
  // Zero needs its own test, since 0 % 512 is 0 and would pass as a multiple.
  if (mWidth == 0 || mHeight == 0 || mWidth % kTile != 0 || mHeight % kTile != 0)
    return "Floor texture width and height must be a multiple of 512";
  if (mImageType != 2 || mBitsPerPixel != 24 || mColourMapType != 0)
    return "Floor texture is packed or not in 24 bit format";
  if (mWidth / kTile > FloorTextureHeader::kMaxTilesAcross || mHeight / kTile > FloorTextureHeader::kMaxTilesAcross)
    return "Floor texture is larger than 32768 x 32768";
  return "";
}

// kw and kh count the whole tiles between the terrain's edge and the centred image, and Modulo
// repeats the image around it. For 1024 x 1024 texels (2 x 2 tiles) both are 7: sector (7, 7) gets
// tile 0, (7, 8) tile 1 and (8, 7) tile 2. They turn negative for images much wider than the
// terrain, whose middle tiles are then used.
int32_t FloorTextureImport::SectorTile(int row, int column, int across, int down, int width, int height) {
  const int kw = (4096 - width / 2) / 512;
  const int kh = (4096 - height / 2) / 512;
  return Modulo(down - kh + row, down) * across + Modulo(across - kw + column, across);
}

FloorTextureImport::~FloorTextureImport() {
  if (mRunning) Finish(false);
}

// Returns false so that Begin and its checks can leave with the message in one statement.
bool FloorTextureImport::Fail(const char* message) {
  mError = message;
  LogPrintf("?Import error: %s", message);
  ConPrintf("?Import error: %s", message);
  XMessageBox::Tell(message, "Import error");
  mSource.Close();
  mDestination.Close();  // without a commit: the old file stays
  mRunning = false;
  return false;
}

bool FloorTextureImport::Begin(const BLWString& source, const BLWString& destination, bool compressed) {
  if (mRunning) Finish(false);
  mError = "";
  // Forgets the strip of an earlier image, which ReadStrip would otherwise take for the new one's.
  mStripLoaded = -1;
  mDone = 0;
  if (!mSource.OpenRead(RealPath(source, true).c_str())) return Fail("Failed to open floor texture file");
  uint8_t bytes[TgaHeader::kBytes];
  if (mSource.Read(bytes, sizeof bytes) != static_cast<int64_t>(sizeof bytes))
    return Fail("Floor texture is packed or not in 24 bit format");
  mTga.Parse(bytes);
  if (const char* problem = mTga.Check(); problem[0] != '\0') return Fail(problem);
  mPixelStart = TgaHeader::kBytes + mTga.mIdLength;
  // Computed in 64 bits: 32768 x 32768 texels need over 3.2 billion bytes, more than an int holds.
  // The destination is opened after this test, so a rejected image does not touch it.
  const int64_t need = mPixelStart + static_cast<int64_t>(mTga.mWidth) * mTga.mHeight * 3;
  if (mSource.Length() < need) return Fail("Floor texture file is cut short");

  if (!mDestination.OpenWrite(RealPath(destination, false).c_str())) return Fail("Failed to open destination file");
  mHeader = FloorTextureHeader();
  mHeader.mVersion = compressed ? FloorTextureHeader::kCompressedVersion : FloorTextureHeader::kRawVersion;
  mHeader.mAcross = mTga.mWidth / kTile;
  mHeader.mDown = mTga.mHeight / kTile;
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 16; ++c)
      mHeader.mSectors[r * 16 + c] = SectorTile(r, c, mHeader.mAcross, mHeader.mDown, mTga.mWidth, mTga.mHeight);
  uint8_t header[FloorTextureHeader::kBytes];
  mHeader.Write(header);
  if (mDestination.Write(header, sizeof header) != static_cast<int64_t>(sizeof header))
    return Fail("Failed to write destination file");
  // An image of 2 x 4 tiles takes 8 steps compressed and 4 steps raw.
  mTotal = compressed ? mHeader.mAcross * mHeader.mDown : mHeader.mDown;
  mRunning = true;
  return true;
}

bool FloorTextureImport::ReadStrip(int strip) {
  // Compressed steps ask for the same strip once per tile across, so it is read from the file just
  // for the first.
  if (mStripLoaded == strip) return true;
  const int width = mTga.mWidth;
  const size_t row = static_cast<size_t>(width) * 3;
  mStrip.resize(row * kTile);
  std::vector<uint8_t> line(row);
  for (int y = 0; y < kTile; ++y) {
    const int imageRow = strip * kTile + y;  // from the top
    // Rows stored from the bottom are flipped: with a height of 1024, image row 0 is stored row
    // 1023.
    const int stored = mTga.mTopDown ? imageRow : mTga.mHeight - 1 - imageRow;
    const int64_t at = mPixelStart + static_cast<int64_t>(stored) * static_cast<int64_t>(row);
    if (mSource.Seek(at, platform::NativeFile::kBegin) != at ||
        mSource.Read(line.data(), static_cast<int64_t>(row)) != static_cast<int64_t>(row))
      return false;
    uint8_t* out = &mStrip[static_cast<size_t>(y) * row];
    for (int x = 0; x < width; ++x) {
      // TGA stores blue first; the strip holds red first.
      out[x * 3] = line[x * 3 + 2];
      out[x * 3 + 1] = line[x * 3 + 1];
      out[x * 3 + 2] = line[x * 3];
    }
  }
  mStripLoaded = strip;
  return true;
}

float FloorTextureImport::Step() {
  if (!mRunning) return 1.0f;
  const size_t row = static_cast<size_t>(mTga.mWidth) * 3;
  if (mHeader.IsCompressed()) {
    // With 4 tiles across, step 6 is strip 1, column 2.
    const int strip = mDone / mHeader.mAcross, column = mDone % mHeader.mAcross;
    if (!ReadStrip(strip)) {
      Fail("Floor texture file is cut short");
      return 1.0f;
    }
    std::vector<uint8_t> blocks(FloorTextureSet::kCompressedTileBytes);
    Dxt1Encoder::EncodeTile(&mStrip[static_cast<size_t>(column) * kTile * 3], static_cast<int>(row), blocks.data());
    if (mDestination.Write(blocks.data(), static_cast<int64_t>(blocks.size())) != static_cast<int64_t>(blocks.size())) {
      Fail("Failed to write destination file");
      return 1.0f;
    }
  } else {
    if (!ReadStrip(mDone)) {
      Fail("Floor texture file is cut short");
      return 1.0f;
    }
    // Writes tile after tile instead of whole image rows, so that each tile's 512 rows lie
    // together in the file.
    for (int column = 0; column < mHeader.mAcross; ++column)
      for (int y = 0; y < kTile; ++y) {
        const uint8_t* p = &mStrip[static_cast<size_t>(y) * row + static_cast<size_t>(column) * kTile * 3];
        if (mDestination.Write(p, kTile * 3) != kTile * 3) {
          Fail("Failed to write destination file");
          return 1.0f;
        }
      }
  }
  ++mDone;
  if (mDone < mTotal) return static_cast<float>(mDone) / static_cast<float>(mTotal);
  Finish(true);
  return 1.0f;
}

void FloorTextureImport::Finish(bool ok) {
  mSource.Close();
  // A failed commit goes through Fail, which closes the destination and reports the error.
  if (ok && !mDestination.Commit()) {
    Fail("Failed to write destination file");
    return;
  }
  mDestination.Close();
  mRunning = false;
}

bool FloorTextureImport::Begin(const BLWString& source, const BLWString& destination) {
  return Begin(source, destination, cvar::z4_texcompr().GetBool());
}
