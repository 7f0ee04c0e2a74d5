/*
 * Writes and reads save files as a fixed header block, two indices and a world stream that a
 * callback supplies. A save packs the header into bytes, streams the rest through an archive,
 * closes it, then opens the file again and compares the header to learn whether the new file took
 * the old one's place. A load goes through the same steps in the same order and stops at the first
 * failure. Both readers share one helper that accepts a block only by its exact size, and then
 * apply their own version check.
 */
#include "app/savegame.h"

#include <cstring>
#include <ctime>
#include <vector>

#include "baselib/streams/archive.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfsdevice.h"
#include "baselib/filesystem/fsdevicelocal.h"
#include "baselib/console/console.h"

namespace {

constexpr uint64_t kFileTimeTicksPerSecond = 10000000ull;
// Seconds from 1601-01-01 to 1970-01-01.
constexpr uint64_t kFileTimeEpochOffset = 11644473600ull;

// Moves the caller's pointer on by four, so the order of the calls is the file layout. Shifts make
// the bytes the same on any host: 2 is stored as 2, 0, 0, 0.
void Put32(uint8_t*& p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
  p += 4;
}

uint32_t Get32(const uint8_t*& p) {
  const uint32_t v = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                     (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  p += 4;
  return v;
}

// The archive of one save file. A save that fails part-way abandons the file,
// so the device keeps the old one in place.
class SaveGameArchive : public Archive {
 public:
  void Abandon() {
    if (mFile != nullptr) mFile->SetError(true);
  }
  // An archive without a file counts as failed.
  bool HasWriteError() const { return mFile == nullptr || mFile->HasError(); }
};

// Opens a save game for reading and reads its header block into header;
// false, with the reason logged, when the file cannot be opened or its block
// is not a header.
bool OpenSaveGameRead(Archive& archive, const char* fileName, bool readAhead, SaveGameHeader& header) {
  const char* name = fileName != nullptr ? fileName : "";
  uint8_t* block = nullptr;
  int blockSize = 0;
  if (!archive.OpenRead(fileName, &block, &blockSize, BLFM_READ, readAhead)) {
    LogPrintf("Can't open file '%s'", name);
    return false;
  }
  // The size must be checked before unpacking, because FromBytes reads kSize bytes without looking
  // at a length.
  const bool isHeader = blockSize == SaveGameHeader::kSize;
  if (isHeader)
    header.FromBytes(block);
  else
    LogPrintf("Invalid save game '%s'", name);
  delete[] block;
  return isHeader;
}

}  // namespace

// The fields add up to kSize: 16 bytes of numbers, 512 of comment, 12 of thumbnail sizes and 9216
// of pixels make 9756. FromBytes must read them in the same order, and a changed field changes the
// file format.
void SaveGameHeader::ToBytes(uint8_t* out) const {
  uint8_t* p = out;
  Put32(p, static_cast<uint32_t>(version));
  Put32(p, creationLow);
  Put32(p, creationHigh);
  Put32(p, static_cast<uint32_t>(playSeconds));
  for (int i = 0; i < kCommentChars; ++i) {
    p[0] = static_cast<uint8_t>(comment[i]);
    p[1] = static_cast<uint8_t>(comment[i] >> 8);
    p += 2;
  }
  Put32(p, static_cast<uint32_t>(thumbnailWidth));
  Put32(p, static_cast<uint32_t>(thumbnailHeight));
  Put32(p, static_cast<uint32_t>(thumbnailBytesPerPixel));
  for (int i = 0; i < kThumbnailBytes; ++i) *p++ = thumbnail[i];
}

void SaveGameHeader::FromBytes(const uint8_t* in) {
  const uint8_t* p = in;
  version = static_cast<int32_t>(Get32(p));
  creationLow = Get32(p);
  creationHigh = Get32(p);
  playSeconds = static_cast<int32_t>(Get32(p));
  for (int i = 0; i < kCommentChars; ++i) {
    comment[i] = static_cast<char16_t>(p[0] | (p[1] << 8));
    p += 2;
  }
  comment[kCommentChars - 1] = 0;  // a stored text always ends
  thumbnailWidth = static_cast<int32_t>(Get32(p));
  thumbnailHeight = static_cast<int32_t>(Get32(p));
  thumbnailBytesPerPixel = static_cast<int32_t>(Get32(p));
  for (int i = 0; i < kThumbnailBytes; ++i) thumbnail[i] = *p++;
}

// A null text gives an empty comment. A text of 300 characters keeps its first 255, and the second
// loop clears the rest so that no old text reaches the file.
void SaveGameHeader::SetComment(const char16_t* text) {
  int i = 0;
  for (; text != nullptr && i < kCommentChars - 1 && text[i] != 0; ++i) comment[i] = text[i];
  for (; i < kCommentChars; ++i) comment[i] = 0;
}

void SaveGameHeader::SetCreationTime(uint64_t fileTime) {
  creationLow = static_cast<uint32_t>(fileTime);
  creationHigh = static_cast<uint32_t>(fileTime >> 32);
}

void SaveGameHeader::GetCreationDate(int& day, int& month, int& year, int& hour, int& minute) const {
  const uint64_t seconds = GetCreationTime() / kFileTimeTicksPerSecond;
  // Subtracted as signed numbers, so a date before 1970 becomes negative instead of wrapping. A
  // file time of 116444736000000000 is 11644473600 seconds, which gives 0 and so 1 January 1970,
  // 00:00.
  const time_t unixSeconds = static_cast<time_t>(seconds) - static_cast<time_t>(kFileTimeEpochOffset);
  std::tm parts{};
  // A time that cannot be converted shows as day 0, month 1, year 1900. The stored time is already
  // local, so the UTC conversion is used to keep it from being shifted again.
  if (gmtime_r(&unixSeconds, &parts) == nullptr) parts = std::tm{};
  day = parts.tm_mday;
  month = parts.tm_mon + 1;
  year = parts.tm_year + 1900;
  hour = parts.tm_hour;
  minute = parts.tm_min;
}

uint64_t LocalFileTimeNow() {
  const time_t now = time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The local fields read as if they were UTC: no conversion to UTC.
  const time_t asUtc = timegm(&local);
  // One second past midnight on 1 January 1970, local time, gives 11644473601 seconds, or
  // 116444736010000000 ticks.
  return (static_cast<uint64_t>(asUtc) + kFileTimeEpochOffset) * kFileTimeTicksPerSecond;
}

bool WriteSaveGameFile(const char* fileName, const SaveGameHeader& header, int32_t missionIndex, int32_t freeplayKind,
                       SaveGameWorldWriter writeWorld, void* user, int* systemError) {
  const char* name = fileName != nullptr ? fileName : "";
  if (systemError != nullptr) *systemError = 0;
  // Cleared first, so that an error left by an earlier write is not reported for this one.
  FSDeviceLocal::ClearLastWriteError();
  auto failed = [systemError] {
    if (systemError != nullptr) *systemError = FSDeviceLocal::GetLastWriteError();
    return false;
  };
  // Kept until the end: the same bytes are compared with the file once it is closed.
  std::vector<uint8_t> bytes(SaveGameHeader::kSize);
  header.ToBytes(bytes.data());
  {
    // The inner block ends the archive's life, and so closes the file, before the check below
    // opens it again.
    SaveGameArchive archive;
    LogPrintf("Serialize->Opening file");
    if (!archive.OpenWrite(fileName, bytes.data(), SaveGameHeader::kSize, BLFM_WRITE)) {
      LogPrintf("Can't create file '%s'", name);
      return failed();
    }
    // ReadSaveGameFile takes these two back in this order, ahead of the world.
    archive.Write(static_cast<int>(missionIndex));
    archive.Write(static_cast<int>(freeplayKind));
    // A writer that reports success still fails the save if the file has an error.
    if (writeWorld == nullptr || !writeWorld(archive, user) || archive.HasWriteError()) {
      LogPrintf("Serialization to '%s' failed", name);
      // A stream that failed on its own, without a write error, says nothing of the disk.
      const bool written = !archive.HasWriteError();
      archive.Abandon();
      return written ? false : failed();
    }
  }
  // The file is put in place when the archive closes; a file that did not
  // replace the old one does not hold the new header.
  Archive check;
  uint8_t* block = nullptr;
  int blockSize = 0;
  // The size test comes before the comparison, so memcmp runs only on a block of full length.
  const bool placed = check.OpenRead(fileName, &block, &blockSize, BLFM_READ, false) &&
                      blockSize == SaveGameHeader::kSize &&
                      std::memcmp(block, bytes.data(), SaveGameHeader::kSize) == 0;
  delete[] block;
  if (!placed) {
    LogPrintf("Serialization to '%s' failed", name);
    return failed();
  }
  return true;
}

bool ReadSaveGameFile(const char* fileName, SaveGameLoad& load, void (*prepare)(SaveGameLoad& load, void* user),
                      SaveGameWorldReader readWorld, void* user) {
  const char* name = fileName != nullptr ? fileName : "";
  SaveGameArchive archive;
  if (!OpenSaveGameRead(archive, fileName, true, load.header)) return false;
  const int version = load.header.version;
  // Versions 1 and 2 load here, while ReadSaveGameHeader takes version 2 alone.
  if (version < 1 || version > SaveGameHeader::kVersion) {
    LogPrintf("Save game '%s': version %d not supported", name, version);
    return false;
  }
  // A version 1 file has no indices: both stay -1 and the world's stream is read straight after
  // the header.
  load.missionIndex = -1;
  load.freeplayKind = -1;
  if (version >= 2) {
    // Read into locals first, so that load never holds just one of the two when the second read
    // fails.
    int mission = -1, kind = -1;
    if (archive.Read(mission) == 0 || archive.Read(kind) == 0) {
      LogPrintf("Invalid save game '%s'", name);
      return false;
    }
    load.missionIndex = mission;
    load.freeplayKind = kind;
  }
  // Runs when the header and indices are known but nothing of the world has been read, so it can
  // set things up for the reader.
  if (prepare != nullptr) prepare(load, user);
  const bool ok = readWorld != nullptr && readWorld(archive, user);
  if (!ok) LogPrintf("Serialization failed");
  return ok;
}

bool ReadSaveGameHeader(const char* fileName, SaveGameHeader& header) {
  const char* name = fileName != nullptr ? fileName : "";
  Archive archive;
  // Read-ahead is off, since nothing past the header block is read here.
  if (!OpenSaveGameRead(archive, fileName, false, header)) return false;
  if (header.version != SaveGameHeader::kVersion) {
    LogPrintf("Save game '%s': version %d not supported", name, header.version);
    return false;
  }
  return true;
}
