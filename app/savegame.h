#pragma once
// Save-game files (".z4s"): a fixed header that the save list reads without
// loading the game (version, creation time, play time, comment, a 64 x 48
// thumbnail), the running mission's number and the free-play kind, then the
// world's save stream. The file is an archive without type tags whose header
// block is the save-game header.
#include <cstdint>

#include "baselib/strings/blwstring.h"

class Archive;

struct SaveGameHeader {
  static constexpr int kSize = 9756;
  static constexpr int kVersion = 2;
  static constexpr int kCommentChars = 256;  // at most 255 and a 0
  static constexpr int kThumbnailWidth = 64;
  static constexpr int kThumbnailHeight = 48;
  static constexpr int kThumbnailBytes = kThumbnailWidth * kThumbnailHeight * 3;  // 9216

  int32_t version = 0;
  // A Windows FILETIME (100 ns since 1601) of the local wall-clock time.
  uint32_t creationLow = 0;
  uint32_t creationHigh = 0;
  int32_t playSeconds = 0;
  char16_t comment[kCommentChars] = {};
  int32_t thumbnailWidth = 0;
  int32_t thumbnailHeight = 0;
  int32_t thumbnailBytesPerPixel = 0;
  uint8_t thumbnail[kThumbnailBytes] = {};  // rows from the top, blue-green-red

  // The packed little-endian form, exactly kSize bytes.
  void ToBytes(uint8_t* out) const;
  void FromBytes(const uint8_t* in);
  // Copies at most 255 characters; the rest is zero.
  void SetComment(const char16_t* text);
  // Day, month, year, hour and minute of the creation time.
  void GetCreationDate(int& day, int& month, int& year, int& hour, int& minute) const;
  void SetCreationTime(uint64_t fileTime);
  uint64_t GetCreationTime() const { return (static_cast<uint64_t>(creationHigh) << 32) | creationLow; }
};

// The current local wall-clock time as a FILETIME, without conversion to UTC.
uint64_t LocalFileTimeNow();

// True when the file holds a header of version 2.
bool ReadSaveGameHeader(const char* fileName, SaveGameHeader& header);

// The file's writer and reader, with the world's stream handed to a function:
// the running game's save and load pass the world container's. The file is
// written under a temporary name and put in place when it is complete, so a
// failed write leaves the old file as it was; then systemError (when given)
// gets the system's error number of the write, 0 when the world's stream
// failed.
using SaveGameWorldWriter = bool (*)(Archive& archive, void* user);
using SaveGameWorldReader = bool (*)(Archive& archive, void* user);
bool WriteSaveGameFile(const char* fileName, const SaveGameHeader& header, int32_t missionIndex, int32_t freeplayKind,
                       SaveGameWorldWriter writeWorld, void* user, int* systemError = nullptr);
// Reads the header (refusing a wrong length or an unknown version, with a
// message) and the two indices, then calls prepare (when given) and the
// world's reader. False when anything fails.
struct SaveGameLoad {
  SaveGameHeader header;
  int32_t missionIndex = -1;
  int32_t freeplayKind = -1;
};
bool ReadSaveGameFile(const char* fileName, SaveGameLoad& load, void (*prepare)(SaveGameLoad& load, void* user),
                      SaveGameWorldReader readWorld, void* user);
