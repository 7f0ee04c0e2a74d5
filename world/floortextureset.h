#pragma once
// FloorTextureSet: the ground texture of a map, one large image cut into
// tiles of 512 x 512 texels in a floor texture file (".zft"). Each of the
// 16 x 16 terrain sectors has its own texture ("terr%i") into which the
// sector's tile is streamed on demand: a loader thread reads tile data from
// the file, the main thread uploads it, and a per-frame policy keeps only a
// few dozen tiles in memory (states resident, prepared, kept, unloaded).
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "engine/render/vistextureobject.h"
#include "platform/nativefile.h"

struct Shader_t;

// The real path of a file of the file system (its device's mappings
// followed, as a read does), or empty when there is none.
BLWString RealFilePath(const BLWString& name);

// The header of a floor texture file.
struct FloorTextureHeader {
  static constexpr int kBytes = 1040;
  static constexpr int32_t kRawVersion = 256;
  static constexpr int32_t kCompressedVersion = 257;
  static constexpr int kMaxTilesAcross = 64;
  int32_t mVersion = kRawVersion;
  int32_t mAcross = 0;
  int32_t mDown = 0;
  int32_t mSectors[256] = {};

  bool IsCompressed() const { return mVersion == kCompressedVersion; }
  int64_t TileBytes() const;
  // The file offset of a tile (64-bit: large maps pass 2 GB).
  int64_t TileOffset(int32_t tile) const { return kBytes + static_cast<int64_t>(tile) * TileBytes(); }
  // A tile number the file holds.
  bool IsTile(int32_t tile) const { return tile >= 0 && tile < mAcross * mDown; }
  // The header from its 1040 bytes; false and the reason for a version
  // other than 256 or 257 or tile counts outside 1 .. 64.
  bool Parse(const uint8_t* bytes, size_t size, BLString& error);
  void Write(uint8_t out[kBytes]) const;
};

class FloorTextureSet {
 public:
  static constexpr int kSectors = 256;
  static constexpr int kTileSize = 512;
  static constexpr int kRawTileBytes = kTileSize * kTileSize * 3;
  static constexpr int kCompressedTileBytes = kTileSize * kTileSize / 2;
  // Tiles beyond which the policy drops the least recently used one.
  static constexpr int kPrepared = 16;
  static constexpr int kKept = 16;
  enum TileState { kResident = 0, kPreparedState = 1, kKeptState = 2, kUnloaded = 3 };

  FloorTextureSet();
  ~FloorTextureSet();
  FloorTextureSet(const FloorTextureSet&) = delete;
  FloorTextureSet& operator=(const FloorTextureSet&) = delete;

  // The textures, the loader thread and the default floor texture.
  void Init();
  // Unloads every tile, cancels pending requests and opens the file; answers
  // whether its tiles are compressed. A file that cannot be opened or read
  // leaves every tile grey (logged and on the console).
  bool Open(const BLWString& name);
  void Close();
  // The per-frame policy.
  void Update();
  // The texture of a drawn sector (1 .. 256); null outside. Makes the tile
  // resident, which may wait for the loader.
  VTextureObject* GetBaseTexture(int sector);
  // The engine's base texture callback.
  static VTextureObject* BaseTextureCallback(int sector);
  // The shader callback "DetailUpdate", per drawn sector (1 .. 256, the first
  // argument): the pass's own texture stages take the scale 1/16 and the
  // sector's offset, so that a detail texture spans the whole map; the sector
  // is drawn once.
  static int DetailUpdate(int sector, int, Shader_t* pass);
  // The shader callback "TextureLookup": nothing to do.
  static void TextureLookup(Shader_t*, float) {}

  bool IsOpen() const { return mFileOpen; }
  const FloorTextureHeader& GetHeader() const { return mHeader; }
  const BLWString& GetFileName() const { return mFileName; }
  int GetState(int index) const { return mTiles[index].mState; }
  bool IsUploaded(int index) const { return (mTiles[index].mFlags & 1) != 0; }
  bool IsQueued(int index);
  int CountState(int state) const;
  // The tile data of a sector (0 .. 255) while loaded; empty otherwise. The
  // caller waits for the loader first.
  std::vector<uint8_t> TileData(int index);
  // Waits until the loader has no request left and is between tiles.
  void Drain();
  // Loader statistics.
  int GetTilesRead() const { return mTilesRead; }

 private:
  struct Tile {
    int mState = kUnloaded;
    int mFlags = 0;
    int64_t mLastUsed = 0;
    bool mUsedThisFrame = false;
    bool mQueued = false;  // under mLock
    bool mLoaded = false;  // under mLock
    VTextureObjectPtr mTexture;    // one reference: a purge never frees it
    std::vector<uint8_t> mPixels;  // under mLock
    int mUseCount = 0;             // under mLock
  };

  static int64_t Now();
  void LoaderMain();
  // Reads one tile's bytes (grey when out of range or not readable).
  std::vector<uint8_t> ReadTile(int index);
  void Request(int index);
  void WaitLoaded(int index);
  void Upload(int index, bool wait);
  void Discard(int index);
  void ReleaseData(int index);
  void ChangeState(int index, int state);
  void Neighbours(int index, int state);
  void UnloadAll();

  Tile mTiles[kSectors];
  FloorTextureHeader mHeader;
  BLWString mFileName;
  bool mFileOpen = false;
  platform::NativeFile mFile;  // read by the loader; changed while it is idle
  std::mutex mLock;
  std::condition_variable mRequestEvent;
  std::condition_variable mLoadedEvent;
  std::vector<int> mRequests;  // under mLock
  bool mBusy = false;          // the loader works on a tile; under mLock
  bool mPaused = false;        // under mLock
  bool mStop = false;          // under mLock
  std::thread mLoader;
  int64_t mNow = 0;
  int mTilesRead = 0;
  bool mReadFailed = false;
  bool mInitialised = false;
};

extern FloorTextureSet* gFloorTextures;
