/*
 * Acts as a file system with room for one file, held in a byte string; the path handed in is
 * ignored, so whatever name is used means that same file. Opening for writing empties the bytes
 * and marks the file as written, and opening for reading fails until that has happened. Read and
 * Write take their place from the BLFile's position and do not move it themselves.
 */
#include "world/scenebackupdevice.h"

#include <algorithm>
#include <cstring>

#include "baselib/filesystem/blfile.h"

SceneBackupDevice::SceneBackupDevice() : BLFSDevice(u"running") { Register(); }

SceneBackupDevice::~SceneBackupDevice() = default;

bool SceneBackupDevice::Exists(const BLWString&) { return mWritten; }

bool SceneBackupDevice::Open(BLFile* file, const BLWString&, int mode, uint32_t* kind) {
  if (mode != BLFM_READ && mode != BLFM_WRITE) {
    file->SetError(true);
    return false;
  }
  if (mode == BLFM_READ && !mWritten) {
    file->SetError(true);
    return false;
  }
  if (mode == BLFM_WRITE) {
    mBytes.clear();
    mWritten = true;
  }
  file->SetDeviceHandle(&mBytes);
  file->SetSize(mode == BLFM_READ ? static_cast<int32_t>(mBytes.size()) : 0);
  file->SetError(false);
  if (kind != nullptr && mode == BLFM_READ) *kind = 0;
  return true;
}

bool SceneBackupDevice::Delete(const BLWString&) {
  const bool had = mWritten;
  mBytes.clear();
  mBytes.shrink_to_fit();
  mWritten = false;
  return had;
}

void SceneBackupDevice::Close(BLFile* file) { file->SetDeviceHandle(nullptr); }

int32_t SceneBackupDevice::Read(BLFile* file, void* buffer, int32_t count) {
  const int64_t at = file->GetPosition();
  // Past the end, left is negative and counts as 0: with 10 bytes kept, a read of 4 at position 8
  // gives 2, and one at position 12 gives 0.
  const int64_t left = static_cast<int64_t>(mBytes.size()) - at;
  const int32_t n = static_cast<int32_t>(std::min<int64_t>(count, std::max<int64_t>(left, 0)));
  if (n > 0) std::memcpy(buffer, mBytes.data() + at, static_cast<size_t>(n));
  return n;
}

int32_t SceneBackupDevice::Write(BLFile* file, const void* buffer, int32_t count) {
  const size_t at = static_cast<size_t>(std::max<int64_t>(file->GetPosition(), 0));
  if (count <= 0) return 0;
  // A write that starts past the end fills the gap with zero bytes.
  if (mBytes.size() < at + static_cast<size_t>(count)) mBytes.resize(at + static_cast<size_t>(count));
  std::memcpy(&mBytes[at], buffer, static_cast<size_t>(count));
  return count;
}

int32_t SceneBackupDevice::Seek(BLFile* file, int32_t offset, int origin) {
  int64_t target = offset;
  // Origin 1 counts from the end and 2 from the current position, the reverse of the C library's
  // SEEK_CUR and SEEK_END.
  if (origin == 1) target = static_cast<int64_t>(mBytes.size()) + offset;
  if (origin == 2) target = static_cast<int64_t>(file->GetPosition()) + offset;
  return static_cast<int32_t>(std::clamp<int64_t>(target, 0, static_cast<int64_t>(mBytes.size())));
}

bool SceneBackupDevice::TransformFilename(const BLWString&, BLWString&) { return false; }

uint32_t SceneBackupDevice::GetKind(const BLWString&, int, uint32_t defaultKind) { return defaultKind; }

const char16_t* SceneBackupDevice::GetSystemPath(const BLWString&) { return nullptr; }
