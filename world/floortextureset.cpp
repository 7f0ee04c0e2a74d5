/*
 * Streams the terrain's floor tiles from one file into textures, one per sector. GetBaseTexture
 * makes a sector's tile resident, waiting for its pixels if need be, and moves its neighbours
 * closer to being ready; Update later demotes tiles that were not drawn and trims the prepared and
 * kept ones. Request hands tile numbers to a loader thread, which fills in the pixels and signals
 * mLoadedEvent. mLock guards the queue, the pixels and the loading flags, while the file and
 * header are read without it, so Open pauses the loader before changing them.
 */
#include "world/floortextureset.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "baselib/console/console.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsdevice.h"
#include "engine/core/visglobals.h"
#include "engine/core/vision.h"
#include "engine/render/visshaders.h"
#include "engine/render/vistexturemanager.h"
#include "engine/render/vistextureobject.h"
#include "platform/caseresolver.h"
#include "platform/clock.h"
#include "tools/xmessagebox.h"

// Set by Init and cleared by the destructor of the same set; the static BaseTextureCallback finds
// the set through it.
FloorTextureSet* gFloorTextures = nullptr;

namespace {

int32_t ReadInt32(const uint8_t* p) {
  // Low byte first whatever the machine's byte order; the shifts are unsigned so that a high top
  // byte does not overflow a signed int.
  return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

void WriteInt32(uint8_t* p, int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}

// A floor texture that cannot be used: the message of the map loader, in the
// log and on the console, and in the tool windows' message box while they run.
void ReportOpenFailure(const BLWString& name, const char* reason) {
  LogPrintf("?Map load error: Failed to open floor texture \"%S\". (%s)", name.Text(), reason);
  ConPrintf("?Failed to open floor texture \"%S\".", name.Text());
  XMessageBox::Tell(BLString::Printf("Failed to open floor texture \"%S\".", name.Text()).Text(), "Map load error");
}

}  // namespace

// Tries the name itself, then the mappings of its device, then the system path. The result is
// empty when none leads to a real file, except without a file system, where the name comes back as
// it is.
BLWString RealFilePath(const BLWString& name) {
  BLWString real;
  BLFileSystem* files = BLFileSystem::GetExisting();
  if (files == nullptr) return name;  // a tool without devices names real files
  files->TransformFilename(real, name);
  if (real.Length() > 0) return real;
  BLFSDevice* device = nullptr;
  BLWString path;
  if (!files->Resolve(name, device, path) || device == nullptr) return real;
  for (auto* n = device->GetMappings().GetHead(); n != nullptr; n = n->next) {
    if (!n->value->Matches(path)) continue;
    files->TransformFilename(real, n->value->Apply(path));
    if (real.Length() > 0) return real;
  }
  // A device without real names of its own (the modification's) answers
  // with the system path of the file it reads.
  if (const char16_t* system = files->GetSystemPath(name)) {
    std::string resolved;
    if (platform::CaseResolver::Resolve(BLWString(system).ToNarrow().Text(), resolved)) return BLWString(resolved.c_str());
  }
  return BLWString();
}

// ---------------------------------------------------------------- the header

int64_t FloorTextureHeader::TileBytes() const {
  return IsCompressed() ? FloorTextureSet::kCompressedTileBytes : FloorTextureSet::kRawTileBytes;
}

bool FloorTextureHeader::Parse(const uint8_t* bytes, size_t size, BLString& error) {
  if (bytes == nullptr || size < static_cast<size_t>(kBytes)) {
    error = "the header is cut short";
    return false;
  }
  // Filled apart from *this, so a rejected header leaves the object as it was.
  FloorTextureHeader h;
  h.mVersion = ReadInt32(bytes + 4);
  h.mAcross = ReadInt32(bytes + 8);
  h.mDown = ReadInt32(bytes + 12);
  if (h.mVersion != kRawVersion && h.mVersion != kCompressedVersion) {
    error.Format("version %d is neither 256 nor 257", h.mVersion);
    return false;
  }
  if (h.mAcross <= 0 || h.mAcross > kMaxTilesAcross || h.mDown <= 0 || h.mDown > kMaxTilesAcross) {
    error.Format("%d x %d tiles (each count must be 1 to %d)", h.mAcross, h.mDown, kMaxTilesAcross);
    return false;
  }
  // The tile numbers are taken unchecked; ReadTile tests each with IsTile and falls back to grey.
  // Sector 255 lies at bytes 1036 to 1039.
  for (int s = 0; s < 256; ++s) h.mSectors[s] = ReadInt32(bytes + 16 + s * 4);
  *this = h;
  return true;
}

void FloorTextureHeader::Write(uint8_t out[kBytes]) const {
  WriteInt32(out, 0);
  WriteInt32(out + 4, mVersion);
  WriteInt32(out + 8, mAcross);
  WriteInt32(out + 12, mDown);
  for (int s = 0; s < 256; ++s) WriteInt32(out + 16 + s * 4, mSectors[s]);
}

// ---------------------------------------------------------------- life

FloorTextureSet::FloorTextureSet() = default;

FloorTextureSet::~FloorTextureSet() {
  {
    // Set under the lock so that the loader cannot miss it between testing its condition and going
    // to sleep. The thread is joined before the file and the tiles it works on go away.
    std::lock_guard<std::mutex> hold(mLock);
    mStop = true;
  }
  mRequestEvent.notify_all();
  if (mLoader.joinable()) mLoader.join();
  for (Tile& tile : mTiles) {
    if (tile.mTexture != nullptr && Vision::IsInitialized()) Vision::TextureManager.DiscardTexture(tile.mTexture);
    tile.mTexture = nullptr;
  }
  mFile.Close();
  if (gFloorTextures == this) gFloorTextures = nullptr;
}

// Milliseconds: at 10,000,000 ticks per second the divisor is 10,000, so 25,000 ticks give 2.
int64_t FloorTextureSet::Now() { return platform::ClockTicks() / (platform::ClockFrequency() / 1000); }

void FloorTextureSet::Init() {
  // A second call must not get further: assigning to mLoader while its thread runs would end the
  // program.
  if (mInitialised) return;
  mInitialised = true;
  gFloorTextures = this;
  if (Vision::IsInitialized()) {
    for (int s = 0; s < kSectors; ++s) {
      BLString name;
      name.Format("terr%i", s);
      mTiles[s].mTexture = Vision::TextureManager.CreateEmpty(name.Text(), kTileSize, kTileSize);
    }
  }
  if (Vision::IsInitialized()) {
    Vision::Shaders.RegisterShaderCallbackPerPrimitive("DetailUpdate", &DetailUpdate);
    Vision::Shaders.RegisterShaderCallbackPerFrame("TextureLookup", &TextureLookup);
  }
  mLoader = std::thread([this] { LoaderMain(); });
  Open(BLWString(u"mod:/maps/default/default.zft"));
}

void FloorTextureSet::Drain() {
  std::unique_lock<std::mutex> hold(mLock);
  // An empty queue with mBusy false means that nothing is left, even in the batch the loader took:
  // it holds the lock from clearing mBusy until it sets it for the next tile or gives the rest
  // back.
  mLoadedEvent.wait(hold, [this] { return mStop || !mLoader.joinable() || (mRequests.empty() && !mBusy); });
}

bool FloorTextureSet::Open(const BLWString& name) {
  // Cancel what is pending and wait until the loader is between tiles; the
  // loader stays paused while the file changes.
  {
    std::unique_lock<std::mutex> hold(mLock);
    mPaused = true;
    for (int index : mRequests) mTiles[index].mQueued = false;
    mRequests.clear();
    mLoadedEvent.notify_all();
    mLoadedEvent.wait(hold, [this] { return !mBusy; });
  }
  // The old file's pixels go before its header is replaced, so no tile of the old file is shown
  // with the new one.
  UnloadAll();
  Close();
  mHeader = FloorTextureHeader();
  mFileName = name;
  mReadFailed = false;
  bool ok = false;
  const BLWString real = RealFilePath(name);
  if (real.Length() == 0 || !mFile.OpenRead(real.ToNarrow().Text())) {
    ReportOpenFailure(name, "no such file");
  } else {
    uint8_t bytes[FloorTextureHeader::kBytes];
    BLString error;
    const int64_t read = mFile.Read(bytes, sizeof bytes);
    if (read != static_cast<int64_t>(sizeof bytes)) error = "the header is cut short";
    if (error.Length() == 0 && mHeader.Parse(bytes, sizeof bytes, error)) {
      ok = true;
    } else {
      ReportOpenFailure(name, error.Text());
      mFile.Close();
      mHeader = FloorTextureHeader();
    }
  }
  // Without a usable file the set keeps working: ReadTile then answers each request with grey.
  mFileOpen = ok;
  {
    std::lock_guard<std::mutex> hold(mLock);
    mPaused = false;
  }
  mRequestEvent.notify_all();
  // True for a usable compressed file; a raw one is opened and serves its tiles too, but gives
  // false.
  return ok && mHeader.IsCompressed();
}

void FloorTextureSet::Close() {
  mFile.Close();
  mFileOpen = false;
}

void FloorTextureSet::UnloadAll() {
  for (int i = 0; i < kSectors; ++i) {
    Discard(i);
    std::lock_guard<std::mutex> hold(mLock);
    Tile& tile = mTiles[i];
    // Assigning a new vector gives the memory back, which clear() need not do.
    tile.mPixels = std::vector<uint8_t>();
    tile.mUseCount = 0;
    tile.mLoaded = false;
    tile.mState = kUnloaded;
    tile.mFlags = 0;
  }
}

// ---------------------------------------------------------------- the loader

void FloorTextureSet::LoaderMain() {
  // The lock is held throughout, except while waiting and while ReadTile works on the disk.
  std::unique_lock<std::mutex> hold(mLock);
  for (;;) {
    mRequestEvent.wait(hold, [this] { return mStop || (!mPaused && !mRequests.empty()); });
    if (mStop) return;
    std::vector<int> taken;
    // Takes the whole queue as one batch; requests made meanwhile collect in mRequests, and a
    // batch cut off by a pause goes back in front of them to keep the order.
    taken.swap(mRequests);
    for (size_t k = 0; k < taken.size(); ++k) {
      const int index = taken[k];
      // Checked between tiles: a pause gives the rest back.
      if (mStop || mPaused) {
        mRequests.insert(mRequests.begin(), taken.begin() + static_cast<std::ptrdiff_t>(k), taken.end());
        break;
      }
      Tile& tile = mTiles[index];
      if (!tile.mQueued) continue;  // cancelled
      mBusy = true;
      // Counted for each request served, even if the pixels are already there; ReleaseData lowers
      // the count and frees them at zero.
      ++tile.mUseCount;
      const bool need = tile.mPixels.empty();
      // The read runs unlocked so that drawing code is not held up by the disk; mBusy makes Open
      // wait for its end.
      hold.unlock();
      std::vector<uint8_t> data;
      if (need) {
        // Memory that a runaway script holds must not end the program here: the tile is skipped.
        try {
          data = ReadTile(index);
        } catch (const std::bad_alloc&) {
          LogPrintf("?Floor texture \"%S\": no memory for tile %d; it is skipped", mFileName.Text(), index);
        }
      }
      hold.lock();
      // The flag is tested again because the lock was released during the read.
      if (need && tile.mQueued) tile.mPixels = std::move(data);
      tile.mQueued = false;
      tile.mLoaded = true;
      mBusy = false;
      mLoadedEvent.notify_all();
    }
    // Wakes waiters even when each tile of the batch was cancelled and none was announced above.
    mLoadedEvent.notify_all();
  }
}

std::vector<uint8_t> FloorTextureSet::ReadTile(int index) {
  const int32_t tile = mHeader.mSectors[index];
  if (mFileOpen && mHeader.IsTile(tile)) {
    const int64_t bytes = mHeader.TileBytes();
    std::vector<uint8_t> data(static_cast<size_t>(bytes));
    if (mFile.Seek(mHeader.TileOffset(tile), platform::NativeFile::kBegin) == mHeader.TileOffset(tile) &&
        mFile.Read(data.data(), bytes) == bytes) {
      ++mTilesRead;
      return data;
    }
    // Just the first short tile of an opened file is logged; Open resets the flag.
    if (!mReadFailed) {
      mReadFailed = true;
      LogPrintf("?Floor texture \"%S\": tile %d is cut short; it stays grey", mFileName.Text(), tile);
    }
  }
  // Grey, raw size: no file, a tile number the file does not hold, or a
  // tile the file does not reach.
  return std::vector<uint8_t>(kRawTileBytes, 127);
}

bool FloorTextureSet::IsQueued(int index) {
  std::lock_guard<std::mutex> hold(mLock);
  return mTiles[index].mQueued;
}

std::vector<uint8_t> FloorTextureSet::TileData(int index) {
  std::lock_guard<std::mutex> hold(mLock);
  // A copy, because the loader may replace the pixels once the lock is released; empty while the
  // tile is pending.
  return mTiles[index].mQueued ? std::vector<uint8_t>() : mTiles[index].mPixels;
}

void FloorTextureSet::Request(int index) {
  {
    std::lock_guard<std::mutex> hold(mLock);
    Tile& tile = mTiles[index];
    // Keeps a tile from entering the queue twice; the flag and the queue change under the same
    // lock.
    if (tile.mQueued) return;
    tile.mQueued = true;
    tile.mLoaded = false;
    mRequests.push_back(index);
  }
  mRequestEvent.notify_all();
}

void FloorTextureSet::WaitLoaded(int index) {
  std::unique_lock<std::mutex> hold(mLock);
  Tile& tile = mTiles[index];
  if (!tile.mQueued && tile.mPixels.empty()) {
    // Nothing pending would ever deliver it: ask for it.
    tile.mQueued = true;
    mRequests.push_back(index);
    mRequestEvent.notify_all();
  }
  // A tile the loader skipped (no memory) counts as loaded, without pixels.
  mLoadedEvent.wait(hold, [&] { return mStop || (!tile.mQueued && (tile.mLoaded || !tile.mPixels.empty())); });
}

// ---------------------------------------------------------------- states

int FloorTextureSet::CountState(int state) const {
  int n = 0;
  for (const Tile& tile : mTiles) n += tile.mState == state ? 1 : 0;
  return n;
}

void FloorTextureSet::Upload(int index, bool wait) {
  Tile& tile = mTiles[index];
  if (wait) WaitLoaded(index);
  std::unique_lock<std::mutex> hold(mLock);
  // Nothing to upload yet. Bit 0 of mFlags, which marks an uploaded tile, stays unset, so Update
  // can try again in a later frame.
  if (tile.mQueued || tile.mPixels.empty()) return;
  if (tile.mTexture != nullptr) {
    VisColorMapUpdate_t update;
    update.m_pData = tile.mPixels.data();
    // Decided per tile rather than by the header, since a compressed file can still yield a grey
    // raw tile.
    update.m_iFormat = tile.mPixels.size() == static_cast<size_t>(kCompressedTileBytes) ? VIS_COLORMAP_DXT1
                                                                                       : VIS_COLORMAP_RGB8;
    update.m_iWidth = kTileSize;
    update.m_iHeight = kTileSize;
    if (!Vision::TextureManager.UpdateColorMap(tile.mTexture, update)) LogPrintf("?Could not update colormap!");
  }
  tile.mFlags |= 1;
  tile.mLastUsed = Now();
}

void FloorTextureSet::Discard(int index) {
  Tile& tile = mTiles[index];
  // The pointer is kept: the next Upload fills the same texture object again.
  if (tile.mTexture != nullptr && Vision::IsInitialized()) Vision::TextureManager.DiscardTexture(tile.mTexture);
}

void FloorTextureSet::ReleaseData(int index) {
  std::lock_guard<std::mutex> hold(mLock);
  Tile& tile = mTiles[index];
  if (tile.mUseCount > 0) --tile.mUseCount;
  if (tile.mUseCount == 0) {
    tile.mPixels = std::vector<uint8_t>();
    tile.mLoaded = false;
  }
}

void FloorTextureSet::Neighbours(int index, int state) {
  const int row = index / 16, column = index % 16;
  for (int dr = -1; dr <= 1; ++dr)
    for (int dc = -1; dc <= 1; ++dc) {
      if (dr == 0 && dc == 0) continue;
      const int r = row + dr, c = column + dc;
      // Row and column are tested separately, as index 15 + 1 would otherwise reach tile 16 at the
      // far side of the next row. A corner tile such as 0 has three neighbours: 1, 16 and 17.
      if (r < 0 || r > 15 || c < 0 || c > 15) continue;
      const int n = r * 16 + c;
      if (mTiles[n].mState == kResident) continue;
      // Neighbours do not prefetch further.
      if (state == kKeptState && mTiles[n].mState == kUnloaded) {
        Request(n);
        mTiles[n].mState = kKeptState;
        mTiles[n].mFlags &= ~1;
      } else {
        ChangeState(n, state);
      }
    }
}

// Moves a tile between unloaded, kept (pixels requested or in memory), prepared (to be uploaded
// ahead of use) and resident (texture in use). Leaving the unloaded state requests the pixels, and
// returning to it releases them.
void FloorTextureSet::ChangeState(int index, int state) {
  Tile& tile = mTiles[index];
  const int from = tile.mState;
  if (from == state) return;
  const bool uploaded = (tile.mFlags & 1) != 0;
  switch (state) {
    case kResident:
      tile.mState = kResident;
      if (from == kUnloaded) Request(index);
      // A prepared tile that is already uploaded becomes resident at once; others wait here for
      // their pixels.
      if (from != kPreparedState || !uploaded) Upload(index, true);
      tile.mFlags |= 1;
      // A tile coming straight from unloaded just has its neighbours fetched into memory; one that
      // was already kept or prepared raises them to prepared, so that Update uploads them ahead of
      // use.
      Neighbours(index, from == kUnloaded ? kKeptState : kPreparedState);
      return;
    case kPreparedState:
      if (from == kUnloaded) Request(index);
      break;
    case kKeptState:
      // The texture's contents go but the pixels stay in memory, so a return to resident needs no
      // disk read.
      if (from == kResident || (from == kPreparedState && uploaded)) Discard(index);
      if (from == kUnloaded) {
        Request(index);
        tile.mState = kKeptState;
        tile.mFlags &= ~1;
        Neighbours(index, kKeptState);
        return;
      }
      break;
    case kUnloaded:
      if (from == kResident) Discard(index);
      if (from == kPreparedState || from == kKeptState) {
        {
          // The loader must be done with the tile first, or it would store pixels in it after
          // ReleaseData.
          std::unique_lock<std::mutex> hold(mLock);
          mLoadedEvent.wait(hold, [&] { return mStop || !tile.mQueued; });
        }
        if (from == kPreparedState && uploaded) Discard(index);
      }
      ReleaseData(index);
      break;
    default:
      return;
  }
  tile.mState = state;
  // Clears the uploaded mark; the resident case returns earlier and keeps it.
  tile.mFlags &= ~1;
}

VTextureObject* FloorTextureSet::GetBaseTexture(int sector) {
  // Sectors count from 1, so sector 1 is tile 0; others outside the range get no texture.
  if (sector < 1 || sector > kSectors || !mInitialised) return nullptr;
  Tile& tile = mTiles[sector - 1];
  tile.mLastUsed = Now();
  // Keeps the tile resident through the next Update, which clears the mark.
  tile.mUsedThisFrame = true;
  if (tile.mState != kResident) ChangeState(sector - 1, kResident);
  return tile.mTexture;
}

VTextureObject* FloorTextureSet::BaseTextureCallback(int sector) {
  return gFloorTextures != nullptr ? gFloorTextures->GetBaseTexture(sector) : nullptr;
}

int FloorTextureSet::DetailUpdate(int sector, int, Shader_t* pass) {
  // Called before each drawing of the sector: the first call sets the stages and draws, the
  // second ends the sector.
  static bool drawn = false;
  if (drawn || pass == nullptr || sector < 1 || sector > kSectors) {
    drawn = false;
    return VIS_PRIMITIVE_DONE;
  }
  // Each sector covers a sixteenth of the texture per axis, scaled and shifted in the stages
  // below. Sector 20 has u = 1/16 = 0.0625 and v = 3/16 = 0.1875.
  const float u = static_cast<float>((sector - 1) / 16) / 16.0f;
  const float v = static_cast<float>((sector - 1) % 16) / 16.0f;
  for (int i = 0; i < pass->m_iStageCount && i < Shader_t::MAX_STAGES; ++i) {
    VisShaderStage_t& stage = pass->m_Stages[i];
    if (stage.m_iTextureKind != VIS_STAGE_TEXTURE) continue;
    stage.SetColumn(0, 1.0f / 16.0f, 0.0f, 0.0f);
    stage.SetColumn(1, 0.0f, 1.0f / 16.0f, 0.0f);
    stage.SetTranslation(u, v);
  }
  pass->m_bChanged = true;
  drawn = true;
  return VIS_PRIMITIVE_DRAW_AGAIN;
}

void FloorTextureSet::Update() {
  mNow = Now();
  int counts[4] = {0, 0, 0, 0};
  // Counted before the demotions below, so a tile demoted in this call weighs in at the next one.
  for (const Tile& tile : mTiles) ++counts[tile.mState & 3];
  for (int i = 0; i < kSectors; ++i) {
    if (mTiles[i].mState == kResident && !mTiles[i].mUsedThisFrame) ChangeState(i, kKeptState);
    mTiles[i].mUsedThisFrame = false;
  }
  auto leastUsed = [&](int state) {
    int best = -1;
    for (int i = 0; i < kSectors; ++i) {
      const Tile& tile = mTiles[i];
      // Tiles used in the current millisecond are passed over; -1 means that no tile qualifies.
      if (tile.mState != state || tile.mLastUsed >= mNow) continue;
      if (best < 0 || tile.mLastUsed < mTiles[best].mLastUsed) best = i;
    }
    return best;
  };
  // At most one prepared tile is demoted or uploaded per call, and at most one kept tile unloaded
  // below, which spreads the work over several frames.
  if (counts[kPreparedState] > kPrepared) {
    if (const int i = leastUsed(kPreparedState); i >= 0) ChangeState(i, kKeptState);
  } else if (counts[kPreparedState] < kPrepared) {
    for (int i = 0; i < kSectors; ++i) {
      Tile& tile = mTiles[i];
      // Tiles still with the loader are skipped, and Upload is told not to wait, so prefetching
      // does not stall the frame on the disk.
      if (tile.mState != kPreparedState || (tile.mFlags & 1) != 0 || IsQueued(i)) continue;
      Upload(i, false);
      break;
    }
  }
  if (counts[kKeptState] > kKept)
    if (const int i = leastUsed(kKeptState); i >= 0) ChangeState(i, kUnloaded);
}
