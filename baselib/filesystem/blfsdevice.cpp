/*
 * Supplies what devices share: prefix mappings, registration, default answers for optional
 * operations and checks on names. A concrete device calls Register when it is ready, and the base
 * destructor takes it out of the file system again. The file system calls Matches before Apply and
 * resolves the result as a new URL.
 */
#include "baselib/filesystem/blfsdevice.h"

#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsfindhandle.h"
#include "baselib/console/console.h"

bool BLFSMapping::Matches(const BLWString& path) const {
  const int n = mPrefix.Length();
  if (n == 0) return true;
  if (path.Length() < n) return false;
  return path.Left(n) == mPrefix;
}

// Does not test the prefix itself, so call it only after Matches. With prefix "Data/" and target
// "archive:0/", "Data/maps/a.txt" becomes "archive:0/maps/a.txt"; a path equal to the prefix gives
// the target alone.
BLWString BLFSMapping::Apply(const BLWString& path) const {
  BLWString result(mTarget.Text());
  const int n = mPrefix.Length();
  const int length = path.Length();
  if (length > n) result += path.Mid(n, length - n);
  return result;
}

BLFSDevice::BLFSDevice(const char16_t* name) : mName(name) {}

BLFSDevice::~BLFSDevice() {
  // Uses GetExisting so that a device outliving the file system does not create a new one just to
  // unregister.
  if (BLFileSystem* fs = BLFileSystem::GetExisting()) fs->UnregisterDevice(this);
  for (BLFSMappingList::Node* n = mMappings.GetHead(); n != nullptr; n = n->next) delete n->value;
  mMappings.Clear();
}

BLFSDevice* BLFSDevice::LocalDevice() {
  BLFileSystem* fs = BLFileSystem::GetExisting();
  return fs != nullptr ? fs->GetDefaultDevice() : nullptr;
}

BLFSFindHandle* BLFSDevice::FirstMatch(BLFSFindHandle* handle, const BLWString& pattern) {
  if (handle != nullptr && handle->First(pattern)) return handle;
  // Takes ownership of the handle: without a match it is deleted here, and a null handle passes
  // through harmlessly.
  delete handle;
  return nullptr;
}

void BLFSDevice::Register() {
  if (BLFileSystem* fs = BLFileSystem::GetInstance()) fs->RegisterDevice(this);
}

bool BLFSDevice::Exists(const BLWString&) {
  LogPrintf("!WARNING: 'Exists' not implemented for '%S' device\n", mName.c_str());
  return false;
}

BLFSMappedView* BLFSDevice::Map(BLFile*) { return nullptr; }

BLFSFindHandle* BLFSDevice::FindFirst(const BLWString&) {
  LogPrintf("!WARNING: 'FindFirst' not implemented for '%S' device\n", mName.c_str());
  return nullptr;
}

bool BLFSDevice::MakeDirectory(const BLWString&) { return false; }
bool BLFSDevice::RemoveDirectory(const BLWString&) { return false; }
bool BLFSDevice::CopyFile(const BLWString&, const BLWString&) { return false; }

BLWString BLFSDevice::StripLeadingSeparator(const BLWString& path) {
  const int n = path.Length();
  if (n > 0 && (path[0] == u'/' || path[0] == u'\\')) return path.Mid(1, n - 1);
  return BLWString(path.Text());
}

bool BLFSDevice::IsContained(const BLWString& path) const {
  const BLWString p = StripLeadingSeparator(path);
  const int n = p.Length();
  bool ok = true;
  if (n > 0 && (p[0] == u'/' || p[0] == u'\\')) ok = false;
  if (n > 1 && p[1] == u':') ok = false;
  int start = 0;
  // Runs to i == n so that the last component is checked too. In "a/../b" the component from 2 to
  // 4 is two dots and is refused, while "a..b" is one component of four characters and passes.
  for (int i = 0; ok && i <= n; ++i) {
    if (i == n || p[i] == u'/' || p[i] == u'\\') {
      if (i - start == 2 && p[start] == u'.' && p[start + 1] == u'.') ok = false;
      start = i + 1;
    }
  }
  if (!ok)
    LogPrintf("?%S: path \"%S\" leaves the device's folder, refused", mName.c_str(),
              path.Text());
  return ok;
}

bool BLFSDevice::IsPlainName(const BLWString& name) {
  const int n = name.Length();
  if (n == 0) return false;
  if (name == u"." || name == u"..") return false;
  for (int i = 0; i < n; ++i)
    if (name[i] == u'/' || name[i] == u'\\' || name[i] == u':') return false;
  return true;
}
