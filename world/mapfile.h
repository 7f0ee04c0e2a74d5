#pragma once
// MapFile: the map file ".z4m" around the scene block: the magic "VI3M", the
// version (259), the scene block, the mission conditions (from version 258)
// and the two shadow intensities (from version 259). The game's and the
// editor's map load and save both go through it.
#include <cstdint>
#include <vector>

#include "baselib/strings/blwstring.h"

class EActor;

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
  // The editor's load: the running world's actors are parked into the list rather than deleted
  // (EScene::ParkNextClear). A map refused after the world was cleared has them put back in place
  // of the elements of the restored world, the list emptied; when one is refused the backup's
  // world stays and so do they, parked. What is left parked is the
  // caller's to delete (SceneParking::Delete) once nothing it holds reaches them.
  static bool Load(const BLWString& fileName, std::vector<EActor*>* parked);
  // Writes through a temporary file that replaces the old one only when
  // every block was written; false (logged) otherwise, the old file kept.
  static bool Save(const BLWString& fileName);
};
