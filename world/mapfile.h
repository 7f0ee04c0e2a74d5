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

  // Reads the file into memory and then into the world, the running world
  // kept meanwhile (SceneBackup). A file that is missing, too large, without
  // the magic or of a newer version is refused before the world is touched; a
  // block that fails ("?Load scene failed", "?Load conditions failed") puts
  // the kept world back. Each refusal is one line naming the file, its device
  // and what was wrong.
  static bool Load(const BLWString& fileName);
  // Writes through a temporary file that replaces the old one only when
  // every block was written; false (logged) otherwise, the old file kept.
  static bool Save(const BLWString& fileName);
};
