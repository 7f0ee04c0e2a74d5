#pragma once
// EVirtualObject: an area of the map with a terrain type of its own: a
// polygon with a base height, the terrain values that tell units how they
// move over it, the water depth of a water area, a virtual floor height and
// the footprint and dust switches.
#include "world/eactor.h"
#include "world/polygon.h"
#include "world/terraintype.h"

class EVirtualObject : public EActor {
 public:
  EVirtualObject();
  ~EVirtualObject() override;

  // Copies the polygon; the box follows.
  void SetPolygon(const Polygon& polygon);
  const Polygon& GetPolygon() const { return mPolygon; }
  // A copy of the terrain type of the name; an unknown name keeps the old one.
  void SetTerrain(const BLString& name);
  // The box from the polygon's points up to its height.
  void Refresh();
  // The terrain value of a terrain class.
  float GetTerrainValue(int terrainClass) const { return mTerrainType.mValues[terrainClass]; }
  // A water area: cars cannot go, boats, ships or divers can.
  bool IsWaterArea() const;

  Polygon mPolygon;
  TerrainType mTerrainType;
  float mHeight = 0.0f;  // above the polygon's base
  float mWaterDepth = 0.0f;
  float mFloorHeight = 0.0f;
  bool mFootprints = false;
  bool mDustEffects = false;
};
