#pragma once
// The terrain types of the active modification ("mod:Specs/terrain.xml"), by
// name without regard to case, walked in name order. Every clear and load
// counts a new generation, so that holders of a terrain type look it up
// again by name instead of keeping a deleted one.
#include "baselib/containers/maptree.h"
#include "baselib/core/singleton.h"
#include "baselib/strings/blstring.h"

class TerrainType;

class TerrainManager : public Singleton<TerrainManager> {
 public:
  TerrainManager();
  ~TerrainManager() override;

  // Clears and reads the file: the first definition of a name wins. A
  // missing file leaves no types silently; a damaged one is logged.
  // False when no type could be read.
  bool Load();
  // Deletes every terrain type.
  void Clear();
  // The type of that name, or null.
  TerrainType* Find(const BLString& name) const;
  int GetCount() const { return mTypes.GetCount(); }
  const maptree<BLString, TerrainType*>& GetTypes() const { return mTypes; }
  // Raised by every clear and load.
  int GetGeneration() const { return mGeneration; }

 private:
  maptree<BLString, TerrainType*> mTypes;  // owned
  int mGeneration = 0;
};
