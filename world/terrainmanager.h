#pragma once
// The terrain types of the active modification ("mod:Specs/terrain.xml").
#include "baselib/core/singleton.h"

class TerrainManager : public Singleton<TerrainManager> {
 public:
  TerrainManager();
  ~TerrainManager() override;

  // Reads the terrain types; false when none could be read.
  bool Load();
  // Empties the terrain types.
  void Clear();
  int GetCount() const { return 0; }
};
