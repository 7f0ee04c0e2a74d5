#pragma once
// EHighscoreList: the ten best results of one free-play mode (endless or
// challenge, for one to four players), kept in an XML file of the save folder.
#include <cstdint>

#include "baselib/containers/blringbuffer.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

struct EHighscoreEntry {
  int rank = 0;
  BLWString name;
  int score = 0;
  int playTime = 0;  // seconds
  uint32_t dateLow = 0;
  uint32_t dateHigh = 0;

  uint64_t GetDate() const { return (static_cast<uint64_t>(dateHigh) << 32) | dateLow; }
  void SetDate(uint64_t fileTime) {
    dateLow = static_cast<uint32_t>(fileTime);
    dateHigh = static_cast<uint32_t>(fileTime >> 32);
  }
  // "m:ss" below 360 seconds, "h:mm:ss" from 360 seconds on.
  BLWString FormatPlayTime() const;
  // "day.month.year" of the stored local date.
  BLWString FormatDate() const;
};

class EHighscoreList {
 public:
  static constexpr int kMaxEntries = 10;

  // The file of a kind and number of players; empty for the campaign and unknown kinds.
  static BLString FileName(int kind, int players);

  // Empties the list and reads the mode's file. A damaged file is logged and
  // kept beside as "<name>.bad"; the list is then empty.
  void Load(int kind, int players);
  // Reads a file of the given name (Load's reader).
  void LoadFile(const BLString& file);
  bool Qualifies(int score) const;
  // The rank of the inserted result, 0 when it did not stay in the list.
  int Add(const BLWString& name, int score, int playTime);
  // Writes the list to a temporary file and renames it over its file; false
  // when nothing could be written (the old file stays).
  bool Save() const;
  int GetCount() const { return mEntries.GetCount(); }
  const EHighscoreEntry& GetEntry(int position) const { return mEntries[position]; }
  const BLString& GetFile() const { return mFile; }

 private:
  BLRingBuffer<EHighscoreEntry> mEntries;
  BLString mFile;
};
