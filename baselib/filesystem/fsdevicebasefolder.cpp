/*
 * Turns paths relative to the base folder into system paths and hands them to the local device,
 * once IsContained has accepted them. Lookups, deletes and opens for reading or appending ask the
 * language device first, through LanguageWith. Opens for writing, searches, copies and folder
 * operations go past it. Settings are read and the language device is looked up at each call, so
 * neither is held here.
 */
#include "baselib/filesystem/fsdevicebasefolder.h"

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfssettings.h"

FSDeviceBaseFolder::FSDeviceBaseFolder() : BLFSForwardingDevice(u"base") { Register(); }

FSDeviceBaseFolder::~FSDeviceBaseFolder() = default;

// With the default settings "maps/a.txt" gives "./base/maps/a.txt", and ShortPath gives
// "base/maps/a.txt". No separator is put between the parts, so each setting has to end with its
// own.
BLWString FSDeviceBaseFolder::FullPath(const BLWString& path) {
  return BLFSSettings::ExecDir() + BLFSSettings::BasePath() + StripLeadingSeparator(path);
}

BLWString FSDeviceBaseFolder::ShortPath(const BLWString& path) {
  return BLFSSettings::BasePath() + StripLeadingSeparator(path);
}

BLFSDevice* FSDeviceBaseFolder::LanguageWith(const BLWString& path) {
  BLFileSystem* fs = BLFileSystem::GetExisting();
  BLFSDevice* lang = fs != nullptr ? fs->GetDevice(BLWString(u"lang")) : nullptr;
  // The test against this keeps Exists from calling itself without end, as LanguageWith is its
  // first step.
  return lang != nullptr && lang != this && lang->Exists(path) ? lang : nullptr;
}

bool FSDeviceBaseFolder::Exists(const BLWString& path) {
  if (!IsContained(path)) return false;
  if (LanguageWith(path) != nullptr) return true;
  BLFSDevice* local = LocalDevice();
  return local != nullptr && local->Exists(FullPath(path));
}

bool FSDeviceBaseFolder::Open(BLFile* file, const BLWString& path, int mode, uint32_t* kind) {
  if (!IsContained(path)) return false;
  BLFSDevice* local = LocalDevice();
  if (mode == BLFM_READ || mode == BLFM_APPEND) {
    // The language device's answer is final: when its open fails, the base file is not tried. An
    // append to a file it has therefore extends that file and not the base one.
    if (BLFSDevice* lang = LanguageWith(path)) return lang->Open(file, path, mode, kind);
  }
  if (local == nullptr) return false;
  const BLWString full = FullPath(path);
  // FSDeviceLocal::Open sets the error of the file object when the path is missing; returning
  // before it leaves the object as it was.
  if (mode == BLFM_READ && !local->Exists(full)) return false;
  return local->Open(file, full, mode, kind);
}

BLFSMappedView* FSDeviceBaseFolder::Map(BLFile* file) {
  BLFSDevice* local = LocalDevice();
  return local != nullptr ? local->Map(file) : nullptr;
}

bool FSDeviceBaseFolder::Delete(const BLWString& path) {
  if (!IsContained(path)) return false;
  if (BLFSDevice* lang = LanguageWith(path)) {
    // FSDeviceLanguage finds files in its "any" folder but deletes only in the folder of the
    // language, so this can fail after LanguageWith succeeded. The base file is tried then; one
    // call deletes one file at most.
    if (lang->Delete(path)) return true;
  }
  BLFSDevice* local = LocalDevice();
  const BLWString shortPath = ShortPath(path);
  return local != nullptr && local->Exists(shortPath) && local->Delete(shortPath);
}

BLFSDevice* FSDeviceBaseFolder::Target(BLFile*) { return LocalDevice(); }

bool FSDeviceBaseFolder::TransformFilename(const BLWString& path, BLWString& out) {
  if (!IsContained(path)) return false;
  if (BLFSDevice* lang = LanguageWith(path)) return lang->TransformFilename(path, out);
  BLFSDevice* local = LocalDevice();
  const BLWString full = FullPath(path);
  if (local == nullptr || !local->Exists(full)) return false;
  return local->TransformFilename(full, out);
}

uint32_t FSDeviceBaseFolder::GetKind(const BLWString& path, int mode, uint32_t defaultKind) {
  if (mode != BLFM_READ) return defaultKind;
  if (!IsContained(path)) return 0;
  if (BLFSDevice* lang = LanguageWith(path)) return lang->GetKind(path, mode, defaultKind);
  BLFSDevice* local = LocalDevice();
  return local != nullptr ? local->GetKind(FullPath(path), mode, defaultKind) : 0;
}

BLFSFindHandle* FSDeviceBaseFolder::FindFirst(const BLWString& pattern) {
  if (!IsContained(pattern)) return nullptr;
  BLFSDevice* local = LocalDevice();
  // Entries of the language folder are not merged into the search.
  return local != nullptr ? local->FindFirst(ShortPath(pattern)) : nullptr;
}

const char16_t* FSDeviceBaseFolder::GetSystemPath(const BLWString& path) {
  if (!IsContained(path)) {
    mSystemPath = BLWString();
    return mSystemPath.c_str();
  }
  // The pointer belongs to the language device here and to mSystemPath below; the next call can
  // replace the text, so a caller that keeps it must copy it.
  if (BLFSDevice* lang = LanguageWith(path)) return lang->GetSystemPath(path);
  mSystemPath = FullPath(path);
  return mSystemPath.c_str();
}

bool FSDeviceBaseFolder::MakeDirectory(const BLWString& path) {
  BLFSDevice* local = LocalDevice();
  return local != nullptr && IsContained(path) && local->MakeDirectory(ShortPath(path));
}

bool FSDeviceBaseFolder::RemoveDirectory(const BLWString& path) {
  BLFSDevice* local = LocalDevice();
  return local != nullptr && IsContained(path) && local->RemoveDirectory(ShortPath(path));
}

bool FSDeviceBaseFolder::CopyFile(const BLWString& source, const BLWString& destination) {
  BLFSDevice* local = LocalDevice();
  return local != nullptr && IsContained(source) && IsContained(destination) &&
         local->CopyFile(ShortPath(source), ShortPath(destination));
}
