/*
 * Lays the folder of the active modification over the base device: Exists and Open try that
 * folder, then the base device, then the mappings of the base device. Files opened through a
 * mapping are recorded in mMappedFiles until Close, so that Target can find their device; the
 * others go through mBase. ModFindHandle joins the modification's folder and the base folder into
 * one search in which an entry shows once. The modification is read from the settings at each call
 * and can change between two calls.
 */
#include "baselib/filesystem/modfsdevice.h"

#include <new>

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfssettings.h"
#include "baselib/console/console.h"
#include "baselib/strings/textutil.h"

namespace {


// The folder "Maps" gives "__dir__maps" and a file of that name "__file__maps", so a file and a
// folder do not hide each other, while spellings that differ only in ASCII case count as one.
std::u16string SeenKey(const BLWString& name, bool directory) {
  std::u16string key = directory ? u"__dir__" : u"__file__";
  for (const char16_t* c = name.Text(); *c != 0; ++c)
    key += static_cast<char16_t>(BLToLower(*c));
  return key;
}

}  // namespace

ModFSDevice::ModFSDevice() : BLFSForwardingDevice(u"mod") {
  BLFileSystem* fs = BLFileSystem::GetInstance();
  // The base device has to be registered before this one is made. Without it mBase stays null, and
  // only files of an active modification can be opened.
  mBase = fs != nullptr ? fs->GetDevice(BLWString(u"base")) : nullptr;
  Register();
}

ModFSDevice::~ModFSDevice() = default;

BLWString ModFSDevice::ModRoot(const BLWString& mod) {
  return BLFSSettings::ExecDir() + BLFSSettings::ModPath() + mod + u"/";
}

// A refused name gives the same empty string as no modification, so callers need to test the
// length only. The refusal is logged again only when a different name has been refused in between.
BLWString ModFSDevice::ActiveMod() {
  const BLWString mod = BLFSSettings::ActiveMod();
  if (mod.Length() == 0) return BLWString(u"");
  if (IsPlainName(mod)) return mod;
  if (mRefusedMod.c_str() == nullptr || mRefusedMod != mod) {
    LogPrintf("?ModFSDevice: modification \"%S\" is no folder name, refused", mod.Text());
    mRefusedMod = mod;
  }
  return BLWString(u"");
}

bool ModFSDevice::Exists(const BLWString& path) {
  const BLWString mod = ActiveMod();
  BLFSDevice* local = LocalDevice();
  if (mod.Length() > 0 && local != nullptr && IsContained(path) &&
      local->Exists(ModRoot(mod) + StripLeadingSeparator(path)))
    return true;
  return (mBase != nullptr && mBase->Exists(path)) || ExistsMapped(path);
}

bool ModFSDevice::ExistsMapped(const BLWString& path) {
  BLFileSystem* fs = BLFileSystem::GetExisting();
  if (fs == nullptr || mBase == nullptr || !IsContained(path)) return false;
  const BLWString relative = StripLeadingSeparator(path);
  // The mappings are tried in list order, and one whose target does not exist does not end the
  // search.
  for (BLFSMappingList::Node* n = mBase->GetMappings().GetHead(); n != nullptr; n = n->next)
    if (n->value->Matches(relative) && fs->Exists(n->value->Apply(relative), false)) return true;
  return false;
}

bool ModFSDevice::OpenMapped(BLFile* file, const BLWString& path, int mode, uint32_t* kind) {
  BLFileSystem* fs = BLFileSystem::GetExisting();
  // A new file is made where it is named, never in a mapped folder.
  if (fs == nullptr || mBase == nullptr || mode == BLFM_WRITE || !IsContained(path)) return false;
  const BLWString relative = StripLeadingSeparator(path);
  for (BLFSMappingList::Node* n = mBase->GetMappings().GetHead(); n != nullptr; n = n->next) {
    if (!n->value->Matches(relative)) continue;
    BLFSDevice* device = nullptr;
    BLWString target;
    // A mapping that leads back to this device is passed over, as its Open could come here again
    // without end.
    if (!fs->Resolve(n->value->Apply(relative), device, target) || device == this) continue;
    if (device->Open(file, target, mode, kind)) {
      // The handle stored in the file belongs to the device that opened it, so later calls have to
      // reach that device and not mBase.
      mMappedFiles[file] = device;
      return true;
    }
  }
  return false;
}

bool ModFSDevice::Open(BLFile* file, const BLWString& path, int mode, uint32_t* kind) {
  const BLWString mod = ActiveMod();
  BLFSDevice* local = LocalDevice();
  if (mod.Length() > 0 && local != nullptr) {
    if (!IsContained(path)) return false;
    const BLWString root = ModRoot(mod);
    const BLWString relative = StripLeadingSeparator(path);
    // Writing "maps/new/a.txt" asks for root + "maps" and then root + "maps/new". The results are
    // not looked at; a folder that could not be made shows in the open below.
    if (mode == BLFM_WRITE) {
      // The folders of the path below the modification's root, one at a time.
      for (int i = 0; i < relative.Length(); ++i)
        if (relative[i] == u'/' || relative[i] == u'\\') local->MakeDirectory(root + relative.Left(i));
    }
    // A miss sets the error of the file object, and FSDeviceLocal::Open clears it when a later
    // attempt succeeds. A write that fails here goes on to the base device.
    if (local->Open(file, root + relative, mode, kind)) return true;
  }
  if (mBase != nullptr && mBase->Open(file, path, mode, kind)) return true;
  return OpenMapped(file, path, mode, kind);
}

BLFSMappedView* ModFSDevice::Map(BLFile* file) {
  BLFSDevice* target = Target(file);
  return target != nullptr ? target->Map(file) : nullptr;
}

void ModFSDevice::Close(BLFile* file) {
  BLFSForwardingDevice::Close(file);
  // The entry has to last through the Close above, where Target may still need it, and must be
  // gone afterwards: a new BLFile at the same address would otherwise be sent to the old device.
  mMappedFiles.erase(file);
}

bool ModFSDevice::Delete(const BLWString& path) {
  const BLWString mod = ActiveMod();
  BLFSDevice* local = LocalDevice();
  // Without an active modification nothing is deleted; a file of the base device is not touched in
  // either case.
  if (mod.Length() == 0 || local == nullptr || !IsContained(path)) return false;
  return local->Delete(ModRoot(mod) + StripLeadingSeparator(path));
}

BLFSDevice* ModFSDevice::Target(BLFile* file) {
  const auto it = mMappedFiles.find(file);
  // A file opened in the modification's folder has no entry either. It goes to mBase, and
  // FSDeviceBaseFolder passes it on to the local device, which opened it.
  return it != mMappedFiles.end() ? it->second : mBase;
}

bool ModFSDevice::TransformFilename(const BLWString&, BLWString&) { return false; }

uint32_t ModFSDevice::GetKind(const BLWString& path, int mode, uint32_t defaultKind) {
  const BLWString mod = ActiveMod();
  BLFSDevice* local = LocalDevice();
  if (mod.Length() > 0 && local != nullptr && IsContained(path)) {
    const uint32_t kind = local->GetKind(ModRoot(mod) + StripLeadingSeparator(path), mode, defaultKind);
    if (kind != 0) return kind;
  }
  return mBase != nullptr ? mBase->GetKind(path, mode, defaultKind) : 0;
}

BLFSFindHandle* ModFSDevice::FindFirst(const BLWString& pattern) {
  if (!IsContained(pattern)) return nullptr;
  return FirstMatch(new (std::nothrow) ModFindHandle(ActiveMod()), pattern);
}

const char16_t* ModFSDevice::GetSystemPath(const BLWString& path) {
  mSystemPath = u"";
  if (!IsContained(path)) return mSystemPath.c_str();
  const BLWString modFile = ModRoot(ActiveMod()) + StripLeadingSeparator(path);
  BLFileSystem* fs = BLFileSystem::GetExisting();
  if (fs != nullptr && fs->Exists(modFile, true)) {
    mSystemPath = modFile;
    return mSystemPath.c_str();
  }
  const char16_t* basePath = mBase != nullptr ? mBase->GetSystemPath(path) : nullptr;
  // The pointer leads into a string of another device, so the text is copied before it is used
  // further.
  const BLWString base(basePath != nullptr ? basePath : u"");
  // A path of the base device that is absolute stays as it is.
  if ((base.Length() > 0 && base[0] == u'/') || (base.Length() > 1 && base[1] == u':'))
    mSystemPath = base;
  else
    mSystemPath = BLFSSettings::ExecDir() + base;
  return mSystemPath.c_str();
}

bool ModFSDevice::MakeDirectory(const BLWString& path) {
  const BLWString mod = ActiveMod();
  BLFSDevice* local = LocalDevice();
  // With an active modification the base folder is left alone, even when the folder cannot be made
  // in the modification.
  if (mod.Length() == 0) return mBase != nullptr && mBase->MakeDirectory(path);
  return local != nullptr && IsContained(path) && local->MakeDirectory(ModRoot(mod) + path);
}

bool ModFSDevice::RemoveDirectory(const BLWString& path) {
  const BLWString mod = ActiveMod();
  BLFSDevice* local = LocalDevice();
  if (mod.Length() == 0) return mBase != nullptr && mBase->RemoveDirectory(path);
  return local != nullptr && IsContained(path) && local->RemoveDirectory(ModRoot(mod) + path);
}

// The modification's folder is searched first, so its entries are the ones kept when both folders
// have a name. If it has no match, the search goes straight to the base folder.
bool ModFindHandle::First(const BLWString& pattern) {
  mPattern = pattern;
  mSeen.clear();
  mBasePhase = false;
  mFolderPattern = BLFSDevice::StripLeadingSeparator(pattern);
  if (mMod.Length() > 0) {
    mSearchPath = ModFSDevice::ModRoot(mMod) + mFolderPattern;
    if (StartSearch(mSearchPath) && TakeUnseen(true)) return true;
  }
  return StartBasePhase();
}

// mSeen is not cleared here, because the names of the first phase are what hides the base entries
// of the same name.
bool ModFindHandle::StartBasePhase() {
  mBasePhase = true;
  mSearchPath = BLFSSettings::ExecDir() + BLFSSettings::BasePath() + mFolderPattern;
  return StartSearch(mSearchPath) && TakeUnseen(true);
}

// current says whether mName already holds an entry to test. With "A.txt" in the modification and
// "a.txt" in the base folder, the second insert finds the key present and the loop moves on.
bool ModFindHandle::TakeUnseen(bool current) {
  bool have = current;
  for (;;) {
    if (!have) return false;
    if (mSeen.insert(SeenKey(mName, mIsDirectory != 0)).second) return true;
    have = NextMatch();
  }
}

bool ModFindHandle::Next() {
  if (TakeUnseen(NextMatch())) return true;
  // The end of the modification's entries leads to the base folder once; the end of the base
  // entries ends the search.
  if (mBasePhase) return false;
  return StartBasePhase();
}
