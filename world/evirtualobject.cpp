#include "world/evirtualobject.h"

#include "world/terrainmanager.h"

EVirtualObject::EVirtualObject() : EActor(ACTOR_VIRTUAL) {}

EVirtualObject::~EVirtualObject() = default;

void EVirtualObject::SetPolygon(const Polygon& polygon) {
  mPolygon.CopyFrom(polygon);
  Refresh();
}

void EVirtualObject::SetTerrain(const BLString& name) {
  TerrainManager* terrains = TerrainManager::GetInstance();
  if (const TerrainType* type = terrains != nullptr ? terrains->Find(name) : nullptr) mTerrainType = *type;
}

void EVirtualObject::Refresh() {
  const VisBoundingBox_cl box = mPolygon.GetBoundingBox();
  if (!box.IsValid()) return;
  ResetBox();
  ExtendBox(box.m_vMin);
  ExtendBox(box.m_vMax.x, box.m_vMax.y, box.m_vMax.z + mHeight);
}

bool EVirtualObject::IsWaterArea() const {
  return GetTerrainValue(TERRAIN_CAR) <= 0.0f &&
         (GetTerrainValue(TERRAIN_BOAT) > 0.0f || GetTerrainValue(TERRAIN_SHIP) > 0.0f ||
          GetTerrainValue(TERRAIN_DIVER) > 0.0f);
}
