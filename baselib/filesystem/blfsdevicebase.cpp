/*
 * Maps paths of the device "save" into the save folder and lets the local device do the work. The
 * path methods refuse what IsContained rejects, then prefix the path with the save folder; open
 * files go to the local device through Target. Open, Exists, TransformFilename and GetKind use the
 * full path with the executable folder, while Delete, MakeDirectory and FindFirst use the short
 * one.
 */
#include "baselib/filesystem/blfsdevicebase.h"

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfssettings.h"
#include "baselib/console/console.h"

namespace {


}  // namespace

BLFSDeviceBase::BLFSDeviceBase() : BLFSForwardingDevice(u"save") { Register(); }

BLFSDeviceBase::~BLFSDeviceBase() = default;

BLWString BLFSDeviceBase::FullPath(const BLWString& path) {
  // With the default settings "slot1.dat" becomes "./save/slot1.dat"; ShortPath gives
  // "save/slot1.dat".
  return BLFSSettings::ExecDir() + BLFSSettings::SavePath() + StripLeadingSeparator(path);
}

BLWString BLFSDeviceBase::ShortPath(const BLWString& path) {
  return BLFSSettings::SavePath() + StripLeadingSeparator(path);
}

bool BLFSDeviceBase::Exists(const BLWString& path) {
  BLFSDevice* local = LocalDevice();
  return local != nullptr && IsContained(path) && local->Exists(FullPath(path));
}

bool BLFSDeviceBase::Open(BLFile* file, const BLWString& path, int mode, uint32_t* kind) {
  if (!IsContained(path)) return false;
  BLFSDevice* local = LocalDevice();
  if (local != nullptr) {
    const BLWString full = FullPath(path);
    // A file opened for writing may not exist yet, so only reading asks Exists first. A failed
    // open for writing falls through to the message below.
    if (mode != BLFM_READ) {
      if (local->Open(file, full, mode, kind)) return true;
    } else if (local->Exists(full)) {
      return local->Open(file, full, mode, kind);
    }
  }
  DebugLogPrintf("?BLFSDeviceBase::Open(\"%S\"): file not found", path.Text());
  return false;
}

bool BLFSDeviceBase::Delete(const BLWString& path) {
  BLFSDevice* local = LocalDevice();
  if (local == nullptr || !IsContained(path)) return false;
  const BLWString shortPath = ShortPath(path);
  return local->Exists(shortPath) && local->Delete(shortPath);
}

bool BLFSDeviceBase::MakeDirectory(const BLWString& path) {
  BLFSDevice* local = LocalDevice();
  return local != nullptr && IsContained(path) && local->MakeDirectory(ShortPath(path));
}

// The file is not looked at: whatever this device opens, the local device opened.
BLFSDevice* BLFSDeviceBase::Target(BLFile*) { return LocalDevice(); }

bool BLFSDeviceBase::TransformFilename(const BLWString& path, BLWString& out) {
  BLFSDevice* local = LocalDevice();
  if (local == nullptr || !IsContained(path)) return false;
  const BLWString full = FullPath(path);
  // A missing file gives false and leaves the output untouched.
  if (!local->Exists(full)) return false;
  return local->TransformFilename(full, out);
}

uint32_t BLFSDeviceBase::GetKind(const BLWString& path, int mode, uint32_t defaultKind) {
  // When writing, the caller's kind is returned without consulting the local device.
  if (mode == BLFM_WRITE || mode == BLFM_APPEND) return defaultKind;
  BLFSDevice* local = LocalDevice();
  if (local == nullptr || !IsContained(path)) return 0;
  return local->GetKind(FullPath(path), mode, defaultKind);
}

BLFSFindHandle* BLFSDeviceBase::FindFirst(const BLWString& pattern) {
  BLFSDevice* local = LocalDevice();
  if (local == nullptr || !IsContained(pattern)) return nullptr;
  return local->FindFirst(ShortPath(pattern));
}

const char16_t* BLFSDeviceBase::GetSystemPath(const BLWString& path) {
  mSystemPath = BLWString(path.Text());
  return mSystemPath.c_str();
}
