#pragma once
// MapFile: the map file ".z4m" around the scene block: the magic "VI3M", the
// version (259), the scene block, the mission conditions (from version 258)
// and the two shadow intensities (from version 259). The game's and the
// editor's map load and save both go through it.
#include <cstdint>

#include "baselib/strings/blwstring.h"

class MapFile {
 public:
  static constexpr uint32_t kVersion = 259;
  // The largest map file that is read.
  static constexpr int32_t kMaxFileBytes = 256 << 20;

  // Reads the file into memory and then into the world. A file that cannot
  // be opened only answers false; a damaged one is logged ("?Invalid map
  // version", "?Load scene failed", "?Load conditions failed") and leaves
  // the world as it was when its checks fail before the world is cleared,
  // else empty.
  static bool Load(const BLWString& fileName);
  // Writes through a temporary file that replaces the old one only when
  // every block was written; false (logged) otherwise, the old file kept.
  static bool Save(const BLWString& fileName);
};
