/*
 * Lets the engine read and write through the program's file system. A name loses its "@...:"
 * prefix, is expanded into candidate paths, and the first candidate that opens is wrapped in a
 * stream. Each stream owns its file and holds a reference to the manager installed when it was
 * made, so that manager outlives its open streams.
 */
#include "app/vvfilemanager.h"

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "engine/io/visfile.h"
#include "engine/core/visglobals.h"

namespace {

// The device part of a name is the text before a ":" at index 2 or later.
bool HasDevicePart(const BLWString& name) { return name.Find(u':') >= 2; }

// Null when no file system exists; Open(), Create() and Exists() then report failure.
BLFileSystem* FileSystem() { return BLFileSystem::GetExisting(); }

// Returns the manager with a reference added, which the stream's destructor gives back.
IVFileStreamManager* TakeInstalledManager() {
  IVFileStreamManager* manager = Vision::File.GetManager();
  if (manager != nullptr) manager->AddRef();
  return manager;
}

// BLFile's origins: 0 start, 1 end, 2 current.
int FileOrigin(int engineOrigin) {
  // Any origin other than current or end counts as the start.
  switch (engineOrigin) {
    case VFS_SEEK_CUR: return 2;
    case VFS_SEEK_END: return 1;
    default: return 0;
  }
}

}  // namespace

// --- VVFileManager ---

VVFileManager::VVFileManager(IVFileStreamManager* previous) : mPrevious(previous), mTimeStamp(VFileTime::Now()) {
  if (mPrevious != nullptr) mPrevious->AddRef();
}

VVFileManager::~VVFileManager() {
  if (mPrevious != nullptr) mPrevious->Release();
}

// Cuts up to the first colon, and only after a leading "@": "@a:base:x.dds" becomes "base:x.dds".
// A name with "@" but no colon stays whole, and null becomes empty.
BLString VVFileManager::StripPrefix(const char* name) {
  BLString text(name != nullptr ? name : "");
  if (text.Length() > 0 && text[0] == '@') {
    const int colon = text.Find(':');
    if (colon >= 0) text = text.Mid(colon + 1, text.Length() - colon - 1);
  }
  return text;
}

// The array must have room for MAX_DATA_DIRECTORIES names. Directories are tried in slot order, so
// a lower slot wins. They are joined without a separator and need their own: "base:basedata\" and
// "x.dds" give "base:basedata\x.dds". With no directory set, a relative name has no candidates.
int VVFileManager::Candidates(const BLWString& name, BLWString* out) const {
  if (HasDevicePart(name)) {
    out[0] = name;
    return 1;
  }
  int count = 0;
  for (const BLString& dir : mDataDirectories) {
    if (dir.IsEmpty()) continue;
    out[count++] = dir.ToWide() + name;
  }
  return count;
}

IVFileInStream* VVFileManager::Open(const char* rawName) {
  BLFileSystem* fs = FileSystem();
  if (fs == nullptr) return nullptr;
  const BLString name = StripPrefix(rawName);
  const BLWString wide = name.ToWide();
  const bool relative = !HasDevicePart(wide);
  BLWString candidates[MAX_DATA_DIRECTORIES];
  const int count = Candidates(wide, candidates);
  for (int i = 0; i < count; ++i) {
    // A relative name is looked up first, so a directory lacking the file is passed over without
    // an attempt to open it. A name with a device part goes straight to Open().
    if (relative && !fs->Exists(candidates[i], true)) continue;
    // The stream takes over the file and is told the stripped name, not the path that was found.
    if (BLFile* file = fs->Open(candidates[i], BLFM_READ, true, 0)) return new VVFileInStream(file, name.c_str());
  }
  return nullptr;
}

IVFileOutStream* VVFileManager::Create(const char* rawName) {
  BLFileSystem* fs = FileSystem();
  if (fs == nullptr) return nullptr;
  const BLString name = StripPrefix(rawName);
  BLWString candidates[MAX_DATA_DIRECTORIES];
  const int count = Candidates(name.ToWide(), candidates);
  // No lookup here, since the file need not exist yet: the first directory that allows writing
  // gets it.
  for (int i = 0; i < count; ++i)
    if (BLFile* file = fs->Open(candidates[i], BLFM_WRITE, true, 0)) return new VVFileOutStream(file, name.c_str());
  return nullptr;
}

bool VVFileManager::Exists(const char* rawName) {
  BLFileSystem* fs = FileSystem();
  if (fs == nullptr) return false;
  BLWString candidates[MAX_DATA_DIRECTORIES];
  const int count = Candidates(StripPrefix(rawName).ToWide(), candidates);
  for (int i = 0; i < count; ++i)
    if (fs->Exists(candidates[i], true)) return true;
  return false;
}

// The name is ignored: each file reports the manager's one stamp, taken at construction or by the
// last RefreshTimeStamp().
bool VVFileManager::GetTimeStamp(const char*, VFileTime& out) {
  out = mTimeStamp;
  return true;
}

int VVFileManager::GetNumDataDirectories() {
  int count = 0;
  for (const BLString& dir : mDataDirectories)
    if (!dir.IsEmpty()) ++count;
  return count;
}

bool VVFileManager::SetDataDirectory(int index, const char* path) {
  if (index < 0 || index >= MAX_DATA_DIRECTORIES) return false;
  // A null path empties the slot, and Candidates() then skips it.
  mDataDirectories[index] = path != nullptr ? path : "";
  return true;
}

const char* VVFileManager::GetDataDirectory(int index) {
  if (index < 0 || index >= MAX_DATA_DIRECTORIES) return "";
  // The pointer belongs to the slot's string, so callers must not keep it across a
  // SetDataDirectory() on that slot.
  const char* text = mDataDirectories[index].c_str();
  return text != nullptr ? text : "";
}

void VVFileManager::RefreshTimeStamp() { mTimeStamp = VFileTime::Now(); }

// --- VVFileInStream ---

VVFileInStream::VVFileInStream(BLFile* file, const char* name)
    : mManager(TakeInstalledManager()), mFile(file), mName(name) {}

VVFileInStream::~VVFileInStream() {
  BLFileSystem::Close(mFile);
  if (mManager != nullptr) mManager->Release();
}

// The stream deletes itself, so it must come from new, as in Open(), and must not be touched after
// this call.
void VVFileInStream::Close() { delete this; }

long VVFileInStream::Read(void* buffer, long count) {
  if (mFile == nullptr) return -1;
  if (count <= 0) return 0;
  // BLFile counts in 32 bits. Where long is wider, a larger request is shortened, and the caller
  // must go by the returned count.
  if (count > 0x7fffffffL) count = 0x7fffffffL;
  const int32_t n = mFile->Read(buffer, static_cast<int32_t>(count));
  // The flag rises with the read that reaches the end, not with the one after it: reading all 100
  // bytes of a 100-byte file sets it.
  if (mFile->GetPosition() >= mFile->GetSize()) m_bEOF = true;
  return n;
}

long VVFileInStream::SetPos(long offset, int origin) {
  if (mFile == nullptr) return -1;
  // A seek clears the flag even when it lands on the end; the next Read() of at least one byte
  // decides anew.
  m_bEOF = false;
  return mFile->Seek(static_cast<int32_t>(offset), FileOrigin(origin));
}

long VVFileInStream::GetPos() { return mFile != nullptr ? mFile->GetPosition() : -1; }

long VVFileInStream::GetSize() { return mFile != nullptr ? mFile->GetSize() : -1; }

// --- VVFileOutStream ---

VVFileOutStream::VVFileOutStream(BLFile* file, const char* name)
    : mManager(TakeInstalledManager()), mFile(file), mName(name) {}

VVFileOutStream::~VVFileOutStream() {
  // Closes the file before the manager's reference is given back.
  BLFileSystem::Close(mFile);
  if (mManager != nullptr) mManager->Release();
}

void VVFileOutStream::Close() { delete this; }

// Follows the rules of Read(): -1 without a file, 0 for nothing to write, and at most 0x7fffffff
// bytes in one call.
long VVFileOutStream::Write(const void* buffer, long count) {
  if (mFile == nullptr) return -1;
  if (count <= 0) return 0;
  if (count > 0x7fffffffL) count = 0x7fffffffL;
  return mFile->Write(buffer, static_cast<int32_t>(count));
}
