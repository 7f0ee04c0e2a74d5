/*
 * Holds the member names of one zip and opens members on demand. SetArchiveFile comes first: it
 * resolves the system path and reads the names into a list and an index of folded keys, then
 * closes the zip again. Mount maps the archive's folder to its "archive:<number>/" target, and
 * Unmount, also run by the destructor, takes that mapping back. List and index must change
 * together, because the index points at the list's nodes.
 */
#include "baselib/filesystem/blfsdevicearchivedirectory.h"

#include <minizip/unzip.h>

#include <atomic>
#include <limits>

#include "baselib/filesystem/blfilesystem.h"
#include "baselib/console/console.h"
#include "baselib/strings/textutil.h"

namespace {

// Atomic, so objects created on several threads still get different numbers. An archive that turns
// out unreadable has used up its number too, so gaps are normal.
std::atomic<int32_t> gNextNumber{0};
// Deflate never packs more than about 1032 bytes into one.
constexpr ZPOS64_T kMaxPackRatio = 1032;


// A null narrow text becomes an empty string, so minizip is always given a valid pointer.
BLString Narrow(const BLWString& s) {
  BLString narrow = s.ToNarrow();
  return narrow.c_str() != nullptr ? narrow : BLString("");
}

}  // namespace

// "Tex\A.PNG" and "tex/a.png" both give "tex/a.png". Names must pass through here before they are
// compared or looked up in mIndex.
std::u16string BLFSDeviceArchiveDirectory::Key(const BLWString& name) {
  std::u16string key(name.Text());
  for (char16_t& c : key) {
    if (c == u'\\') c = u'/';
    c = static_cast<char16_t>(BLToLower(c));
  }
  return key;
}

BLFSDeviceArchiveDirectory::BLFSDeviceArchiveDirectory() : mNumber(gNextNumber.fetch_add(1)) {}

BLFSDeviceArchiveDirectory::~BLFSDeviceArchiveDirectory() { Unmount(); }

BLWString BLFSDeviceArchiveDirectory::GetTarget() const { return BLWString::Printf(u"archive:%d/", mNumber); }

bool BLFSDeviceArchiveDirectory::SetArchiveFile(const BLWString& root, const BLWString& folder,
                                                const BLWString& fileName) {
  mRoot = BLWString(root.Text());
  mFolder = BLWString(folder.Text());
  mFileName = BLWString(fileName.Text());
  // Both are emptied, since index entries left behind would point at freed nodes.
  mMembers.Clear();
  mIndex.clear();
  BLWString url = mRoot + mFolder + mFileName;
  BLFileSystem* fs = BLFileSystem::GetInstance();
  // Cleared first, so a reused object does not go on to open its former archive when there is no
  // file system.
  mSystemPath = u"";
  if (fs != nullptr) fs->TransformFilename(mSystemPath, url);
  unzFile zip = mSystemPath.Length() > 0 ? unzOpen64(Narrow(mSystemPath).c_str()) : nullptr;
  if (zip == nullptr) {
    LogPrintf("?BLFSDeviceArchiveDirectory::SetArchiveFile('%S','%S','%S'): Couldn't open '%S'.\n", mRoot.Text(),
              mFolder.Text(), mFileName.Text(), mSystemPath.Text());
    return false;
  }
  int result = unzGoToFirstFile(zip);
  while (result == UNZ_OK) {
    char name[261];
    unz_file_info64 info;
    result = unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
    if (result != UNZ_OK) break;
    // minizip leaves out the terminator when a name fills the buffer, so the last byte is forced
    // to 0 and at most 260 bytes are kept.
    name[sizeof name - 1] = 0;
    const BLWString member(name);
    const int n = member.Length();
    // A trailing separator marks a folder entry, which has no data to open.
    if (n > 0 && member[n - 1] != u'/' && member[n - 1] != u'\\') {
      const std::u16string key = Key(member);
      // Of names that differ only in case or slash direction, the first in the zip is kept; a
      // second node could not be reached through the index.
      if (mIndex.find(key) == mIndex.end()) {
        if (list<BLWString>::Node* node = mMembers.Append(member)) mIndex.emplace(key, node);
      }
    }
    result = unzGoToNextFile(zip);
  }
  unzClose(zip);
  // Running off the end of the list is the one normal way out of the loop. Any other result drops
  // the names read so far, so a half-read archive is not used.
  if (result != UNZ_END_OF_LIST_OF_FILE) {
    LogPrintf("?BLFSDeviceArchiveDirectory::SetArchiveFile('%S','%S','%S'): the directory of '%S' is damaged.\n",
              mRoot.Text(), mFolder.Text(), mFileName.Text(), mSystemPath.Text());
    mMembers.Clear();
    mIndex.clear();
    return false;
  }
  return true;
}

// The result points into the member list and is valid until that member is removed or the archive
// is read again.
const BLWString* BLFSDeviceArchiveDirectory::FindMember(const BLWString& memberPath) const {
  const auto it = mIndex.find(Key(memberPath));
  return it != mIndex.end() ? &it->second->value : nullptr;
}

void BLFSDeviceArchiveDirectory::RemoveMember(const BLWString& memberPath) {
  const auto it = mIndex.find(Key(memberPath));
  if (it == mIndex.end()) return;
  // The node is fetched before the erase, which invalidates the iterator.
  list<BLWString>::Node* node = it->second;
  mIndex.erase(it);
  mMembers.RemoveAt(node);
}

void BLFSDeviceArchiveDirectory::RemoveMapped(const BLFSDeviceArchiveDirectory* other, const BLWString& memberPath) {
  if (other == nullptr || Key(other->mRoot) != Key(mRoot)) return;
  // Where the member appears: the other archive's folder, then its path.
  const std::u16string mapped = Key(other->mFolder + memberPath);
  const std::u16string folder = Key(mFolder);
  // A path outside this archive's folder, or shorter than the folder, cannot be one of its
  // members.
  if (mapped.compare(0, folder.size(), folder) != 0) return;
  RemoveMember(BLWString(mapped.substr(folder.size()).c_str()));
}

// On success the caller owns the zip handle and must close it. Each failure after the zip is
// opened closes it here and leaves the handle null and the size 0.
bool BLFSDeviceArchiveDirectory::OpenMember(const BLWString& memberPath, void*& zipHandle, int32_t& size) {
  zipHandle = nullptr;
  size = 0;
  const BLWString* stored = FindMember(memberPath);
  if (stored == nullptr) return false;
  unzFile zip = unzOpen64(Narrow(mSystemPath).c_str());
  if (zip == nullptr) {
    LogPrintf("?BLFSDeviceArchiveDirectory::Open('%S'): Couldn't open '%S'.", memberPath.Text(), mSystemPath.Text());
    return false;
  }
  // The 1 asks for an exact match of case. That works because the stored spelling is looked up,
  // not the caller's.
  if (unzLocateFile(zip, Narrow(*stored).c_str(), 1) != UNZ_OK) {
    unzClose(zip);
    LogPrintf("?BLFSDeviceArchiveDirectory::Open('%S'): Couldn't locate file in '%S'.", memberPath.Text(),
              mSystemPath.Text());
    return false;
  }
  unz_file_info64 info;
  // Sizes and positions are int32_t in the file interface, so a member above 2147483647 bytes is
  // refused before the cast below.
  if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
      info.uncompressed_size > static_cast<ZPOS64_T>(std::numeric_limits<int32_t>::max())) {
    unzClose(zip);
    LogPrintf("?BLFSDeviceArchiveDirectory::Open('%S'): Couldn't determine file size.", memberPath.Text());
    return false;
  }
  // Sizes no member of that method can have: a damaged directory.
  const bool plain = info.compression_method == 0;
  // Method 0 stores bytes unpacked, so both sizes must agree. For the others, 10 packed bytes
  // allow at most 10 * 1032 + 1024 = 11344 unpacked ones.
  if ((plain && info.uncompressed_size != info.compressed_size) ||
      (!plain && info.uncompressed_size > info.compressed_size * kMaxPackRatio + 1024)) {
    unzClose(zip);
    LogPrintf("?BLFSDeviceArchiveDirectory::Open('%S'): sizes of the member in '%S' are damaged.", memberPath.Text(),
              mSystemPath.Text());
    return false;
  }
  if (unzOpenCurrentFile(zip) != UNZ_OK) {
    unzClose(zip);
    LogPrintf("?BLFSDeviceArchiveDirectory::Open('%S'): Couldn't open file in '%S'.", memberPath.Text(),
              mSystemPath.Text());
    return false;
  }
  size = static_cast<int32_t>(info.uncompressed_size);
  zipHandle = zip;
  return true;
}

bool BLFSDeviceArchiveDirectory::Mount() {
  BLFileSystem* fs = BLFileSystem::GetInstance();
  // A second call adds no second mapping and just reports the state.
  if (fs == nullptr || mMounted) return mMounted;
  // An archive numbered 3 in "base:tex/" maps that folder to "archive:3/". The result is kept, so
  // Unmount does nothing after a failed attempt.
  mMounted = fs->AddMapping(mRoot + mFolder, GetTarget());
  return mMounted;
}

void BLFSDeviceArchiveDirectory::Unmount() {
  if (!mMounted) return;
  mMounted = false;
  // Names the same pair that Mount added, so root and folder must not change while the archive is
  // mounted.
  if (BLFileSystem* fs = BLFileSystem::GetExisting()) fs->RemoveMapping(mRoot + mFolder, GetTarget());
}
