/*
 * Composes up to two paths for a request, one in the folder of the current language and one in the
 * common "any" folder, and passes them to mTarget. Lookups, opens and searches go from the first
 * to the second, while deleting and the folder operations use the language folder alone.
 * LanguagePath and CommonPath are the gate for these paths and refuse what is not contained.
 */
#include "baselib/filesystem/fsdevicelanguage.h"

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfssettings.h"
#include "baselib/console/console.h"

FSDeviceLanguage::FSDeviceLanguage() : BLFSForwardingDevice(u"lang") {
  // The file system and its default device have to exist before this object is made: mTarget is
  // set here only, and while it is null lookups, opens, deletes and searches fail.
  BLFileSystem* fs = BLFileSystem::GetInstance();
  mTarget = fs != nullptr ? fs->GetDefaultDevice() : nullptr;
  Register();
}

FSDeviceLanguage::~FSDeviceLanguage() = default;

namespace {

// Folder "de" and path "text/a.txt" give "base/lang/de/text/a.txt" with the default settings.
BLWString Compose(const BLWString& folder, const BLWString& path) {
  BLWString result = BLFSSettings::BasePath();
  result += BLFSSettings::LangPath();
  result += folder;
  result += u"/";
  result += BLFSDevice::StripLeadingSeparator(path);
  return result;
}

}  // namespace

bool FSDeviceLanguage::LanguagePath(const BLWString& path, BLWString& out) {
  if (!IsContained(path)) return false;
  const BLWString language = BLFSSettings::Language();
  if (!IsPlainName(language)) {
    // The null test gets the first refusal logged even if the language is empty and compares equal
    // to the member that was not set yet.
    if (mRefusedLanguage != language || mRefusedLanguage.c_str() == nullptr) {
      LogPrintf("?FSDeviceLanguage: s_language \"%S\" is no folder name, refused",
                language.Text());
      // A null string is stored as an empty one, so that the null test above does not log the same
      // refusal at every lookup.
      mRefusedLanguage = language.c_str() != nullptr ? language : BLWString(u"");
    }
    return false;
  }
  out = Compose(language, path);
  return true;
}

bool FSDeviceLanguage::CommonPath(const BLWString& path, BLWString& out) {
  if (!IsContained(path)) return false;
  out = Compose(BLWString(u"any"), path);
  return true;
}

bool FSDeviceLanguage::Exists(const BLWString& path) {
  BLWString p;
  if (mTarget == nullptr) return false;
  if (LanguagePath(path, p) && mTarget->Exists(p)) return true;
  return CommonPath(path, p) && mTarget->Exists(p);
}

bool FSDeviceLanguage::Open(BLFile* file, const BLWString& path, int mode, uint32_t* kind) {
  BLWString p;
  if (mTarget == nullptr || !LanguagePath(path, p)) return false;
  // p keeps the language path when the target has that file; otherwise CommonPath overwrites it.
  // The common path is not tested, so the target's Open decides about it.
  if (!mTarget->Exists(p) && !CommonPath(path, p)) return false;
  return mTarget->Open(file, p, mode, kind);
}

BLFSMappedView* FSDeviceLanguage::Map(BLFile*) { return nullptr; }

bool FSDeviceLanguage::Delete(const BLWString& path) {
  BLWString p;
  // A file of the "any" folder is left alone, since the other languages read it too.
  if (mTarget == nullptr || !LanguagePath(path, p) || !mTarget->Exists(p)) return false;
  return mTarget->Delete(p);
}

BLFSDevice* FSDeviceLanguage::Target(BLFile*) { return mTarget; }

bool FSDeviceLanguage::TransformFilename(const BLWString& path, BLWString& out) {
  BLWString p;
  if (mTarget == nullptr || !LanguagePath(path, p)) return false;
  // The target gives the path as it is written on disk.
  if (mTarget->Exists(p)) {
    // The file is known to exist, so a target that cannot give its name on disk still leaves a
    // success with the composed path.
    if (!mTarget->TransformFilename(p, out)) out = p;
    return true;
  }
  if (!CommonPath(path, p)) return false;
  out = p;
  return mTarget->Exists(p) && mTarget->TransformFilename(p, out);
}

uint32_t FSDeviceLanguage::GetKind(const BLWString& path, int mode, uint32_t defaultKind) {
  BLWString p;
  if (mTarget == nullptr || !LanguagePath(path, p)) return (mode == BLFM_READ) ? 0 : defaultKind;
  return mTarget->GetKind(p, mode, defaultKind);
}

BLFSFindHandle* FSDeviceLanguage::FindFirst(const BLWString& pattern) {
  BLWString p;
  if (mTarget == nullptr || !LanguagePath(pattern, p)) return nullptr;
  // The two folders are not merged: one match in the language folder is enough to keep all entries
  // of "any" out of the search.
  if (BLFSFindHandle* handle = mTarget->FindFirst(p)) return handle;
  if (!CommonPath(pattern, p)) return nullptr;
  return mTarget->FindFirst(p);
}

const char16_t* FSDeviceLanguage::GetSystemPath(const BLWString& path) {
  BLWString p;
  mSystemPath = LanguagePath(path, p) ? p : BLWString(u"");
  return mSystemPath.c_str();
}

bool FSDeviceLanguage::MakeDirectory(const BLWString& path) {
  BLFSDevice* local = LocalDevice();
  BLWString p;
  return local != nullptr && LanguagePath(path, p) && local->MakeDirectory(p);
}

bool FSDeviceLanguage::RemoveDirectory(const BLWString& path) {
  BLFSDevice* local = LocalDevice();
  BLWString p;
  return local != nullptr && LanguagePath(path, p) && local->RemoveDirectory(p);
}

bool FSDeviceLanguage::CopyFile(const BLWString& source, const BLWString& destination) {
  BLFSDevice* local = LocalDevice();
  if (local == nullptr || !IsContained(source) || !IsContained(destination)) return false;
  // The language folder is not added here, so the caller names it: "lang/de/a.txt" becomes
  // "base/lang/de/a.txt" with the default settings.
  BLWString from = BLFSSettings::BasePath() + StripLeadingSeparator(source);
  BLWString to = BLFSSettings::BasePath() + StripLeadingSeparator(destination);
  return local->CopyFile(from, to);
}
