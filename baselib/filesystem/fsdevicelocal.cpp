/*
 * Carries out file operations on the system through a platform::NativeFile, which Open allocates
 * and stores in the BLFile as its device handle; Read, Write, Seek and Map work on it and Close
 * deletes it. CaseResolver turns a path into the one on disk, and after a change in a folder
 * Forget is called for that folder. A file opened with BLFM_WRITE takes the place of the old one
 * at the Commit in Close, and only if the BLFile has no error by then. Failed writes leave their
 * error number in a variable of the thread.
 */
#include "baselib/filesystem/fsdevicelocal.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfssettings.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/fslocalfindhandle.h"
#include "platform/caseresolver.h"
#include "platform/directory.h"
#include "platform/files.h"
#include "platform/nativefile.h"

namespace {

// zlib never packs more than about 1032 bytes into one stored byte.
constexpr int64_t kLocalMaxPackRatio = 1032;

// A successful write does not reset it, so a caller can clear it, write several files and ask once
// at the end; the last failure is the one kept.
thread_local int tLastWriteError = 0;

// A write that failed: the handle's error, or EIO when the system gave none.
void NoteWriteError(int error) { tLastWriteError = error != 0 ? error : EIO; }

// The system's message of an error number.
std::string LocalErrorText(int error) {
  char buffer[256];
  // The form of strerror_r that returns the text need not place it in buffer, so the result is
  // used and not the buffer.
  return std::string(strerror_r(error != 0 ? error : EIO, buffer, sizeof buffer));
}

std::string NarrowPath(const BLWString& text) {
  const BLString narrow = text.ToNarrow();
  return narrow.Text();
}

// "base/maps/a.txt" gives "base/maps", "/a.txt" gives "/", and "a.txt" gives an empty string.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return std::string();
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool ResolveExisting(const BLWString& path, std::string& real) {
  return platform::CaseResolver::Resolve(NarrowPath(path), real);
}

platform::NativeFile* HandleOf(BLFile* file) {
  return file != nullptr ? static_cast<platform::NativeFile*>(file->GetDeviceHandle()) : nullptr;
}

// Reads the lowest byte first whatever the byte order of the machine: the bytes 1, 2, 0, 0 give 1
// + 2 * 256 = 513. Each byte is widened to unsigned before its shift, because 0x80 shifted by 24
// does not fit a signed int.
uint32_t Word(const uint8_t* b) {
  return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
         (static_cast<uint32_t>(b[3]) << 24);
}

void PutWord(uint8_t* b, uint32_t v) {
  b[0] = static_cast<uint8_t>(v);
  b[1] = static_cast<uint8_t>(v >> 8);
  b[2] = static_cast<uint8_t>(v >> 16);
  b[3] = static_cast<uint8_t>(v >> 24);
}

// Reads the first bytes of the file as a header; false when they are none.
bool ReadHeader(platform::NativeFile& file, uint32_t& kind, uint32_t& storedSize) {
  // Reading moves the file position even when the bytes turn out to be no header, so a caller that
  // goes on to read content has to seek back.
  uint8_t header[BLFile::kHeaderSize];
  return file.Read(header, BLFile::kHeaderSize) == BLFile::kHeaderSize &&
         FSDeviceLocal::ParseHeader(header, kind, storedSize);
}

// Owns the mapping: destroying the view unmaps it, and the address is invalid from then on.
class LocalMappedView : public BLFSMappedView {
 public:
  LocalMappedView(void* address, size_t size) : mAddress(address), mSize(size) {}
  ~LocalMappedView() override { platform::NativeFile::Unmap(mAddress, mSize); }
  void* GetAddress() override { return mAddress; }

 private:
  void* mAddress;
  size_t mSize;
};

}  // namespace

FSDeviceLocal::FSDeviceLocal() : BLFSDevice(u"local") { Register(); }

FSDeviceLocal::~FSDeviceLocal() = default;

// bytes must hold 20 bytes, as the second mark lies at offsets 16 to 19. Offsets 12 to 15 are not
// looked at. When either mark differs, kind and storedSize keep their old values.
bool FSDeviceLocal::ParseHeader(const uint8_t* bytes, uint32_t& kind, uint32_t& storedSize) {
  if (Word(bytes) != BLFile::kKindWord1 || Word(bytes + 16) != BLFile::kKindWord2) return false;
  kind = Word(bytes + 4);
  storedSize = Word(bytes + 8);
  return true;
}

int FSDeviceLocal::GetLastWriteError() { return tLastWriteError; }

void FSDeviceLocal::ClearLastWriteError() { tLastWriteError = 0; }

// A file counts as existing when it can be opened for reading, so one without read permission is
// reported as missing.
bool FSDeviceLocal::Exists(const BLWString& path) {
  std::string real;
  if (!ResolveExisting(path, real)) return false;
  platform::NativeFile file;
  return file.OpenRead(real.c_str());
}

// On success the BLFile holds the native handle until Close; on failure the handle is deleted and
// the error flag set. kind is a result when reading and a request when writing, and an append does
// not use it. The size is set only when reading.
bool FSDeviceLocal::Open(BLFile* file, const BLWString& path, int mode, uint32_t* kind) {
  if (file == nullptr) return false;
  platform::NativeFile* handle = new (std::nothrow) platform::NativeFile();
  if (handle == nullptr) {
    file->SetError(true);
    return false;
  }
  std::string real;
  if (mode == BLFM_READ) {
    if (!ResolveExisting(path, real) || !handle->OpenRead(real.c_str())) {
      delete handle;
      file->SetError(true);
      return false;
    }
    const int64_t length = handle->Length();
    uint32_t found = 0;
    uint32_t storedSize = 0;
    if (!ReadHeader(*handle, found, storedSize)) {
      // The bytes just read belong to the content of a plain file, so reading has to start at 0
      // again. A file shorter than a header comes here too.
      found = 0;
      handle->Seek(0, platform::NativeFile::kBegin);
    }
    int64_t size = length;
    // A packed file takes its content size from the header, a transformed one from the file
    // length: 120 bytes on disk are 100 bytes of content. The stored size is widened to 64 bits,
    // so a value above the int32_t range stays positive and is caught below.
    if (found != 0) size = (found & BLFF_PACKED) != 0 ? static_cast<int64_t>(storedSize) : length - BLFile::kHeaderSize;
    // A packed file of 120 bytes holds 100 packed bytes, which gives a limit of 100 * 1032 + 64 =
    // 103264 bytes; a header that claims more is taken as damaged.
    const bool implausible =
        (found & BLFF_PACKED) != 0 && size > (length - BLFile::kHeaderSize) * kLocalMaxPackRatio + 64;
    if (length < 0 || size < 0 || size > std::numeric_limits<int32_t>::max() || implausible) {
      LogPrintf("?FSDeviceLocal: %S is damaged or too large (length %lld, content size %lld)", path.Text(),
                static_cast<long long>(length), static_cast<long long>(size));
      delete handle;
      file->SetError(true);
      return false;
    }
    if (kind != nullptr) *kind = found;
    file->SetDeviceHandle(handle);
    // The name becomes the path found on disk, which can differ from the requested one in the case
    // of its letters.
    file->SetName(BLWString(real.c_str()));
    file->SetSize(static_cast<int32_t>(size));
    file->SetError(false);
    return true;
  }
  bool opened = false;
  bool folder = false;
  // Any other mode leaves opened false and ends in the failure branch, without a write error being
  // noted.
  if ((mode == BLFM_WRITE || mode == BLFM_APPEND) && platform::CaseResolver::ResolveForCreate(NarrowPath(path), real)) {
    folder = true;
    opened = mode == BLFM_WRITE ? handle->OpenWrite(real.c_str()) : handle->OpenAppend(real.c_str());
  }
  const uint32_t want = kind != nullptr ? *kind : 0;
  if (opened && mode == BLFM_WRITE && (want & (BLFF_PACKED | BLFF_TRANSFORMED)) != 0) {
    // The size word at offset 8 stays 0, as no content has been written yet. For a file that is
    // only transformed, reading does not need it.
    uint8_t header[BLFile::kHeaderSize] = {};
    PutWord(header, BLFile::kKindWord1);
    PutWord(header + 4, want);
    PutWord(header + 16, BLFile::kKindWord2);
    opened = handle->Write(header, BLFile::kHeaderSize) == BLFile::kHeaderSize;
  }
  if (!opened) {
    if (mode == BLFM_WRITE || mode == BLFM_APPEND) {
      // Without its folder the file was never tried.
      const int error = folder ? handle->GetLastError() : ENOENT;
      NoteWriteError(error);
      BLFSGatedPrintf("?FSDeviceLocal: could not create file %S (%s)!", path.Text(), LocalErrorText(error).c_str());
    }
    delete handle;
    file->SetError(true);
    return false;
  }
  // The folder may have a new entry now, which the resolver has to find at the next lookup.
  platform::CaseResolver::Forget(FolderOf(real));
  file->SetDeviceHandle(handle);
  file->SetName(BLWString(real.c_str()));
  file->SetError(false);
  return true;
}

BLFSMappedView* FSDeviceLocal::Map(BLFile* file) {
  platform::NativeFile* handle = HandleOf(file);
  if (handle == nullptr) return nullptr;
  size_t size = 0;
  void* address = handle->Map(file->GetMode() != BLFM_READ, size);
  if (address == nullptr) return nullptr;
  BLFSMappedView* view = new (std::nothrow) LocalMappedView(address, size);
  // Without a view no destructor would release the mapping, so it is released here.
  if (view == nullptr) platform::NativeFile::Unmap(address, size);
  return view;
}

bool FSDeviceLocal::Delete(const BLWString& path) {
  BLWString slashed(path.Text());
  slashed.Replace(u'\\', u'/');
  std::string real;
  if (!ResolveExisting(slashed, real)) return false;
  platform::PathStatus st;
  // Folders are refused here; RemoveDirectory is the way to remove them.
  if (!platform::StatPath(real.c_str(), st) || st.isDirectory) return false;
  const bool removed = platform::RemoveFile(real.c_str());
  platform::CaseResolver::Forget(FolderOf(real));
  return removed;
}

void FSDeviceLocal::Close(BLFile* file) {
  platform::NativeFile* handle = HandleOf(file);
  if (handle == nullptr) return;
  // An error from any earlier Write stays in the BLFile and skips the Commit, so a file written in
  // part does not replace the old one. An append has no such step.
  if (file->GetMode() == BLFM_WRITE && !file->HasError()) {
    if (!handle->Commit()) {
      NoteWriteError(handle->GetLastError());
      LogPrintf("?FSDeviceLocal: could not write %S (%s); the old file is kept", file->GetName().Text(),
                LocalErrorText(handle->GetLastError()).c_str());
      // Close returns nothing, so the flag is how a caller holding the BLFile learns that the file
      // was not put in place.
      file->SetError(true);
    }
  } else if (file->GetMode() == BLFM_WRITE) {
    LogPrintf("?FSDeviceLocal: writing %S failed; the old file is kept", file->GetName().Text());
  }
  handle->Close();
  delete handle;
  file->SetDeviceHandle(nullptr);
}

// Reading is refused for BLFM_WRITE but not for an append. Reaching the end gives a smaller count,
// or 0, without an error, while a real failure sets the flag and makes later reads return 0 as
// well.
int32_t FSDeviceLocal::Read(BLFile* file, void* buffer, int32_t count) {
  platform::NativeFile* handle = HandleOf(file);
  if (handle == nullptr || file->GetMode() == BLFM_WRITE || file->HasError() || count < 0) {
    if (file != nullptr) file->SetError(true);
    return 0;
  }
  const int64_t got = handle->Read(buffer, count);
  if (got < 0) {
    file->SetError(true);
    return 0;
  }
  return static_cast<int32_t>(got);
}

int32_t FSDeviceLocal::Write(BLFile* file, const void* buffer, int32_t count) {
  platform::NativeFile* handle = HandleOf(file);
  const int mode = file != nullptr ? file->GetMode() : -1;
  if (handle == nullptr || (mode != BLFM_WRITE && mode != BLFM_APPEND) || file->HasError() || count < 0) {
    if (file != nullptr) file->SetError(true);
    return 0;
  }
  const int64_t put = handle->Write(buffer, count);
  // A partial write counts as a failure: the result is 0 and not the bytes written, and the flag
  // keeps Close from committing the file.
  if (put != count) {
    NoteWriteError(handle->GetLastError());
    file->SetError(true);
    return 0;
  }
  return static_cast<int32_t>(put);
}

int32_t FSDeviceLocal::Seek(BLFile* file, int32_t offset, int origin) {
  if (file == nullptr) return 0;
  // The recorded position, counted as the device counts (after a header).
  const int32_t recorded = file->GetPosition() + (file->IsTransformed() && !file->IsPacked() ? BLFile::kHeaderSize : 0);
  platform::NativeFile* handle = HandleOf(file);
  if (handle == nullptr) return recorded;
  // Origin 1 is the end and 2 the current position, the reverse of SEEK_CUR and SEEK_END in C, so
  // the number must not be passed on as it is.
  const platform::NativeFile::Origin from = origin == 1   ? platform::NativeFile::kEnd
                                            : origin == 2 ? platform::NativeFile::kCurrent
                                                          : platform::NativeFile::kBegin;
  const int64_t result = handle->Seek(offset, from);
  if (result < 0 || result > std::numeric_limits<int32_t>::max()) return recorded;
  return static_cast<int32_t>(result);
}

bool FSDeviceLocal::TransformFilename(const BLWString& path, BLWString& out) {
  std::string real;
  if (!ResolveExisting(path, real)) return false;
  platform::NativeFile file;
  if (!file.OpenRead(real.c_str())) return false;
  out = BLWString(real.c_str());
  return true;
}

uint32_t FSDeviceLocal::GetKind(const BLWString& path, int mode, uint32_t defaultKind) {
  if (mode == BLFM_WRITE || mode == BLFM_APPEND) return defaultKind;
  std::string real;
  platform::NativeFile file;
  if (!ResolveExisting(path, real) || !file.OpenRead(real.c_str())) return 0;
  uint32_t kind = 0;
  uint32_t storedSize = 0;
  // A plain file gives 0, just as a missing one does, so 0 does not tell whether the file exists.
  return ReadHeader(file, kind, storedSize) ? kind : 0;
}

BLFSFindHandle* FSDeviceLocal::FindFirst(const BLWString& pattern) {
  return FirstMatch(new (std::nothrow) FSLocalFindHandle(), pattern);
}

const char16_t* FSDeviceLocal::GetSystemPath(const BLWString& path) {
  mSystemPath = BLWString(path.Text());
  return mSystemPath.c_str();
}

bool FSDeviceLocal::MakeDirectory(const BLWString& path) {
  std::string real;
  if (!platform::CaseResolver::ResolveForCreate(NarrowPath(path), real)) return false;
  const bool made = platform::MakeDirectory(real.c_str());
  platform::CaseResolver::Forget(FolderOf(real));
  return made;
}

bool FSDeviceLocal::RemoveDirectory(const BLWString& path) {
  std::string real;
  if (!ResolveExisting(path, real)) return false;
  // For "base/old/" FolderOf would give "base/old", the removed folder itself; trimmed to
  // "base/old" it gives the parent "base". The size test keeps a lone "/" whole.
  std::string trimmed = real;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  const bool removed = platform::RemoveDirectory(trimmed.c_str());
  platform::CaseResolver::Forget(FolderOf(trimmed));
  return removed;
}

bool FSDeviceLocal::CopyFile(const BLWString& source, const BLWString& destination) {
  std::string from;
  std::string to;
  if (!ResolveExisting(source, from) || !platform::CaseResolver::ResolveForCreate(NarrowPath(destination), to))
    return false;
  const bool copied = platform::CopyFile(from.c_str(), to.c_str());
  // Only the destination's folder gains an entry, so the source's folder is not forgotten.
  platform::CaseResolver::Forget(FolderOf(to));
  return copied;
}
