/*
 * Serves reads of files inside zip archives through minizip. Scan walks the folders below "base:",
 * builds a directory object for each archive it can read, then sorts, deduplicates and mounts
 * them; until it has run, lookups find no archive. Open, Exists and FindFirst pass through
 * ExtractDirectory, which turns a path into an archive and a member path. Open then hangs an
 * ArchiveMember with its own zip handle on the BLFile; Read and Seek advance it and Close frees
 * it, so two open files share no read position.
 */
#include "baselib/filesystem/blfsdevicearchive.h"

#include <minizip/unzip.h>

#include <new>
#include <string>
#include <unordered_set>

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsfindhandle.h"
#include "baselib/filesystem/blfsdevicearchivedirectory.h"
#include "baselib/filesystem/blfssettings.h"
#include "baselib/filesystem/blfswildcard.h"
#include "baselib/console/console.h"

namespace {

// Seek moves forward by reading into a stack buffer of this size, because a packed stream cannot
// be entered in the middle.
constexpr int kSeekPiece = 1024;
// Folders below "base:" deeper than this are not searched for archives.
constexpr int kMaxScanDepth = 32;


// The device handle of an opened member: its own zip, opened for it alone.
struct ArchiveMember {
  unzFile zip = nullptr;
  int64_t read = 0;     // bytes of the member read so far
  int32_t size = 0;
  bool open = false;    // the member is open for reading
};

// Null for a null file as well as for one without a handle, so callers need a single test. The
// cast is unchecked: the handle must be one that Open below stored.
ArchiveMember* MemberOf(BLFile* file) {
  return file != nullptr ? static_cast<ArchiveMember*>(file->GetDeviceHandle()) : nullptr;
}

// Splits at the last "/", "\" or ":": the folder part keeps that character.
void SplitMember(const BLWString& path, BLWString& folder, BLWString& name) {
  const int n = path.Length();
  int cut = -1;
  for (int i = 0; i < n; ++i)
    if (path[i] == u'/' || path[i] == u'\\' || path[i] == u':') cut = i;
  // For "tex/ui/a.png" the cut is at 6, giving "tex/ui/" and the 5 characters "a.png". Without a
  // separator the cut stays -1, so the folder is empty and the name is the whole path.
  folder = cut >= 0 ? path.Left(cut + 1) : BLWString(u"");
  name = path.Mid(cut + 1, n - cut - 1);
}

bool SameFolder(const BLWString& a, const BLWString& b) {
  return BLFSDeviceArchiveDirectory::Key(a) == BLFSDeviceArchiveDirectory::Key(b);
}

// Searches the members of one archive directly in one folder.
class FSArchiveFindHandle : public BLFSFindHandle {
 public:
  // Keeps a reference to the archive's member list, not a copy, so the search must end before that
  // archive is deleted or loses members.
  explicit FSArchiveFindHandle(const list<BLWString>& members) : mMembers(members) {}

  bool First(const BLWString& pattern) override {
    SplitMember(pattern, mFolder, mNamePattern);
    mCurrent = mMembers.GetHead();
    return Advance();
  }

  bool Next() override {
    // Advance tests the current node first, so a step is needed here or the same match would come
    // back. At the end the node stays null and further calls return false again.
    if (mCurrent != nullptr) mCurrent = mCurrent->next;
    return Advance();
  }

 private:
  bool Advance() {
    for (; mCurrent != nullptr; mCurrent = mCurrent->next) {
      BLWString folder;
      BLWString name;
      SplitMember(mCurrent->value, folder, name);
      if (SameFolder(folder, mFolder) && BLFSWildcardMatch(mNamePattern.Text(), name.Text())) {
        mName = name;
        mIsDirectory = 0;
        return true;
      }
    }
    return false;
  }

  const list<BLWString>& mMembers;
  list<BLWString>::Node* mCurrent = nullptr;
  BLWString mFolder;
  BLWString mNamePattern;
};

// Descending by folder, then by file name, both ignoring case.
int Compare(const BLFSDeviceArchiveDirectory* a, const BLFSDeviceArchiveDirectory* b) {
  // The folder decides and the file name only breaks a tie: "ui/a.spk" is greater than
  // "tex/z.spk".
  if (a->GetFolder() != b->GetFolder()) return a->GetFolder() > b->GetFolder() ? 1 : -1;
  if (a->GetFileName() != b->GetFileName()) return a->GetFileName() > b->GetFileName() ? 1 : -1;
  return 0;
}

}  // namespace

BLFSDeviceArchive::BLFSDeviceArchive() : BLFSDevice(u"archive") { Register(); }

BLFSDeviceArchive::~BLFSDeviceArchive() {
  // Deleting a directory also unmounts it; Clear then drops the dangling pointers.
  for (auto* n = mDirectories.GetHead(); n != nullptr; n = n->next) delete n->value;
  mDirectories.Clear();
}

// Appends the readable archives of one folder to mDirectories and calls itself for each subfolder.
// The first call has depth 0, so 33 levels are searched at most. A continue in the loop below
// still runs FindNext, so it moves on to the next entry.
void BLFSDeviceArchive::ScanFolder(const BLWString& root, const BLWString& folder, int depth) {
  BLFileSystem* fs = BLFileSystem::GetInstance();
  if (fs == nullptr || depth > kMaxScanDepth) return;
  const BLWString extension = BLFSSettings::ArchiveExt();
  // The language folders below the base folder come in through the base
  // device's mapping, as the folders their archives belong to.
  BLWString languageFolder = BLFSSettings::LangPath();
  // Found names carry no slash, so "lang/" has to become "lang" before the two can be equal.
  languageFolder.TrimRight(u'/');
  BLFSFindHandle* handle = fs->FindFirst(root + folder + u"*", true);
  if (handle == nullptr) return;
  do {
    const BLWString name = handle->GetName();
    if (!handle->IsDirectory()) {
      const int dot = name.FindLast(u'.');
      // The setting holds the extension without its dot: in "data.spk" the dot is at 4 and the 3
      // characters after it are compared.
      if (dot < 0 || name.Mid(dot + 1, name.Length() - dot - 1) != extension) continue;
      BLFSDeviceArchiveDirectory* directory = new (std::nothrow) BLFSDeviceArchiveDirectory();
      if (directory == nullptr) continue;
      // Once appended, the object belongs to the list. An archive that could not be read, or not
      // be appended, is deleted below.
      if (directory->SetArchiveFile(root, folder, name) && mDirectories.Append(directory) != nullptr) continue;
      delete directory;
    } else if (name != u"." && name != u"..") {
      // Only skipped directly below the root; a folder of the same name further down is searched
      // as usual.
      if (folder.Length() == 0 && languageFolder.Length() > 0 && name == languageFolder) continue;
      ScanFolder(root, folder + name + u"/", depth + 1);
    }
  } while (fs->FindNext(handle));
  fs->FindClose(handle);
}

void BLFSDeviceArchive::Scan() {
  ScanFolder(BLWString(u"base:"), BLWString(u""), 0);
  // Sorted, stably, greatest first; an archive reached twice counts once.
  list<BLFSDeviceArchiveDirectory*> sorted;
  std::unordered_set<std::u16string> seen;
  for (auto* n = mDirectories.GetHead(); n != nullptr; n = n->next) {
    BLFSDeviceArchiveDirectory* directory = n->value;
    // The key of the system path identifies the archive, so spellings that differ in case or slash
    // direction are one file. The duplicate is deleted here because it will not be in the sorted
    // list, the only one that survives.
    if (!seen.insert(BLFSDeviceArchiveDirectory::Key(directory->GetSystemPath())).second) {
      delete directory;
      continue;
    }
    // Compare is positive for a greater first argument; negating it moves the greater archive to
    // the front.
    sorted.InsertSorted(directory, [](const BLFSDeviceArchiveDirectory* a, const BLFSDeviceArchiveDirectory* b) {
      return -Compare(a, b);
    });
  }
  // Drops the pointers only; the objects live on in the sorted list and are appended again in
  // their new order.
  mDirectories.Clear();
  for (auto* n = sorted.GetHead(); n != nullptr; n = n->next) {
    mDirectories.Append(n->value);
    n->value->Mount();
    // Takes each member of this archive away from the archives behind it. Those ahead have already
    // done the same to this one, so it passes on only what it kept. Members are removed from later
    // archives alone, which keeps the node being walked valid.
    for (auto* m = n->value->GetMembers().GetHead(); m != nullptr; m = m->next)
      for (auto* later = n->next; later != nullptr; later = later->next) later->value->RemoveMapped(n->value, m->value);
  }
}

BLFSDeviceArchiveDirectory* BLFSDeviceArchive::ExtractDirectory(const BLWString& path, BLWString& memberPath) {
  // With the extension "spk" the marker is ".spk/". In "data.spk/tex/a.png" it is found at 4, so
  // the slash is at 4 + 5 - 1 = 8, the archive is "data.spk" and the member "tex/a.png".
  const BLWString marker = BLWString(u".") + BLFSSettings::ArchiveExt() + u"/";
  const std::u16string text(path.Text());
  const size_t at = text.find(marker.Text());
  BLFSDeviceArchiveDirectory* found = nullptr;
  if (at != std::u16string::npos) {
    const size_t slash = at + static_cast<size_t>(marker.Length()) - 1;
    const BLWString archiveName(text.substr(0, slash).c_str());
    memberPath = BLWString(text.substr(slash + 1).c_str());
    // Archives in different folders may share a file name; the first in the list wins, which after
    // Scan is the one with the greatest folder.
    for (auto* n = mDirectories.GetHead(); n != nullptr && found == nullptr; n = n->next)
      if (n->value->GetFileName() == archiveName) found = n->value;
  } else {
    size_t digits = 0;
    while (digits < text.size() && text[digits] >= u'0' && text[digits] <= u'9') ++digits;
    // Nine digits are the limit because 999999999 still fits an int, so the conversion below
    // cannot overflow. "12/tex/a.png" gives number 12 and member "tex/a.png".
    if (digits == 0 || digits > 9 || digits >= text.size() || text[digits] != u'/') {
      DebugLogPrintf("?BLFSDeviceArchive::ExtractDirectory('%S'): no archive specified", path.Text());
      return nullptr;
    }
    const int number = std::stoi(std::string(text.begin(), text.begin() + static_cast<long>(digits)));
    memberPath = BLWString(text.substr(digits + 1).c_str());
    for (auto* n = mDirectories.GetHead(); n != nullptr && found == nullptr; n = n->next)
      if (n->value->GetNumber() == number) found = n->value;
  }
  if (found == nullptr) DebugLogPrintf("?BLFSDeviceArchive::ExtractDirectory('%S'): archive not found", path.Text());
  return found;
}

bool BLFSDeviceArchive::Exists(const BLWString& path) {
  BLWString member;
  BLFSDeviceArchiveDirectory* directory = ExtractDirectory(path, member);
  return directory != nullptr && directory->FindMember(member) != nullptr;
}

bool BLFSDeviceArchive::Open(BLFile* file, const BLWString& path, int mode, uint32_t*) {
  if (file == nullptr) return false;
  // Set up front so that each early return leaves the file in error; only a complete open clears
  // it.
  file->SetError(true);
  if (mode != BLFM_READ) {
    DebugLogPrintf("?BLFSDeviceArchive::Open('%S'): write access denied", path.Text());
    return false;
  }
  BLWString member;
  BLFSDeviceArchiveDirectory* directory = ExtractDirectory(path, member);
  if (directory == nullptr) return false;
  void* zip = nullptr;
  int32_t size = 0;
  if (!directory->OpenMember(member, zip, size)) return false;
  ArchiveMember* cell = new (std::nothrow) ArchiveMember();
  if (cell == nullptr) {
    // Nothing else holds the handle yet, so it would leak without this.
    unzClose(zip);
    return false;
  }
  // From here the cell owns the zip handle, and Close releases both.
  cell->zip = zip;
  cell->size = size;
  cell->open = true;
  file->SetDeviceHandle(cell);
  file->SetSize(size);
  file->SetError(false);
  return true;
}

bool BLFSDeviceArchive::Delete(const BLWString& path) {
  DebugLogPrintf("?BLFSDeviceArchive::Delete('%S'): not supported", path.Text());
  return false;
}

void BLFSDeviceArchive::Close(BLFile* file) {
  ArchiveMember* cell = MemberOf(file);
  if (cell == nullptr) return;
  unzClose(cell->zip);
  delete cell;
  file->SetDeviceHandle(nullptr);
}

int32_t BLFSDeviceArchive::Read(BLFile* file, void* buffer, int32_t count) {
  // An error sticks: once set, reads return 0 until something clears it.
  if (file == nullptr || file->HasError()) return 0;
  if (file->GetMode() != BLFM_READ) {
    file->SetError(true);
    DebugLogPrintf("?BLFSDeviceArchive::Read(): access denied");
    return 0;
  }
  ArchiveMember* cell = MemberOf(file);
  if (cell == nullptr) {
    file->SetError(true);
    DebugLogPrintf("?BLFSDeviceArchive::Read(): no filehandle");
    return 0;
  }
  if (!cell->open || count <= 0) return 0;
  const int got = unzReadCurrentFile(cell->zip, buffer, static_cast<unsigned>(count));
  if (got < 0) {
    file->SetError(true);
    // A broken stream cannot be continued. Clearing the flag keeps later calls from reading or
    // closing the member twice.
    cell->open = false;
    unzCloseCurrentFile(cell->zip);
    LogPrintf("?BLFSDeviceArchive::Read(): damaged data in a member of size %d (error %d)", cell->size, got);
    return 0;
  }
  cell->read += got;
  // The member is closed as soon as its last byte is delivered, not on a further read. With size
  // 10 and reads of 4 and 6, the second one closes it and a third returns 0. A result of 0 before
  // the full size means the data ended early.
  if (got == 0 || cell->read >= cell->size) {
    // The end of the member: its checksum must hold.
    cell->open = false;
    const int closed = unzCloseCurrentFile(cell->zip);
    // minizip reports a checksum mismatch when the member is closed. The last piece is then
    // withheld by returning 0, although its bytes are already in the buffer; earlier pieces have
    // been handed out unchecked.
    if (closed != UNZ_OK || cell->read != cell->size) {
      file->SetError(true);
      LogPrintf("?BLFSDeviceArchive::Read(): damaged member (%d of %d bytes, check %d)",
                static_cast<int>(cell->read), cell->size, closed);
      return 0;
    }
  }
  return got;
}

int32_t BLFSDeviceArchive::Write(BLFile* file, const void*, int32_t) {
  if (file != nullptr) file->SetError(true);
  DebugLogPrintf("?BFSDeviceArchive::Write(): not supported");
  return 0;
}

int32_t BLFSDeviceArchive::Seek(BLFile* file, int32_t offset, int origin) {
  ArchiveMember* cell = MemberOf(file);
  // Also catches a null file, so the code below can use the file freely.
  if (cell == nullptr) return file != nullptr ? file->GetPosition() : 0;
  int64_t target = offset;
  // Origin 1 counts from the end, 2 from the current position and other values from the start.
  // With size 100 and 40 bytes read, offset -10 gives 90, 30 and, clamped, 0.
  if (origin == 1) target = static_cast<int64_t>(cell->size) + offset;
  if (origin == 2) target = cell->read + offset;
  if (target < 0) target = 0;
  // Unpacking runs forward only, so going back means reopening the member and reading again from
  // byte 0. This also revives a member that Read closed at its end.
  if (target < cell->read) {
    if (cell->open) unzCloseCurrentFile(cell->zip);
    cell->open = unzOpenCurrentFile(cell->zip) == UNZ_OK;
    cell->read = 0;
    if (!cell->open) {
      file->SetError(true);
      LogPrintf("?BLFSDeviceArchive::Seek(): could not restart the member");
      return 0;
    }
  }
  char scratch[kSeekPiece];
  // Goes through Read so that the byte count and the checksum test stay right; 2500 bytes are
  // skipped as 1024, 1024 and 452.
  while (cell->read < target && cell->open && !file->HasError()) {
    const int32_t piece = static_cast<int32_t>(target - cell->read < kSeekPiece ? target - cell->read : kSeekPiece);
    // A short piece means the end or a failure. A target beyond the end therefore stops at the
    // member's size, and the position reached is returned.
    if (Read(file, scratch, piece) < piece) break;
  }
  return static_cast<int32_t>(cell->read);
}

bool BLFSDeviceArchive::TransformFilename(const BLWString& path, BLWString& out) {
  out = BLWString(path.Text());
  LogPrintf("?BLFSDeviceArchive::TransformFilename('%S'): not supported", path.Text());
  return false;
}

uint32_t BLFSDeviceArchive::GetKind(const BLWString&, int, uint32_t) { return 0; }

BLFSFindHandle* BLFSDeviceArchive::FindFirst(const BLWString& pattern) {
  BLWString member;
  BLFSDeviceArchiveDirectory* directory = ExtractDirectory(pattern, member);
  if (directory == nullptr) return nullptr;
  return FirstMatch(new (std::nothrow) FSArchiveFindHandle(directory->GetMembers()), member);
}

const char16_t* BLFSDeviceArchive::GetSystemPath(const BLWString& path) {
  // The result points into a member that the next call overwrites.
  mSystemPath = BLWString(path.Text());
  return mSystemPath.c_str();
}
