/*
 * Fills a terrain type from its XML element and answers how well an object moves on it. The class
 * number indexes both the element names and mValues, so the two must keep the same order.
 */
#include "world/terraintype.h"

#include <cmath>

#include "baselib/console/console.h"
#include "baselib/xml/xmlelement.h"
#include "world/egenericobject.h"
#include "world/prototype.h"
#include "world/specxml.h"

namespace {

const char* const kClassElements[TERRAIN_NUMCLASSES] = {
    "anything", "car",     "truck", "offroad",     "track",  "boat",         "ship",   "diver",
    "airplane", "civilian", "squad", nullptr,      "helilanding", "animal", "virtualfloor", "traffic",
};

}  // namespace

TerrainType::TerrainType() : mName("Unnamed") {}

TerrainType::~TerrainType() = default;

const char* TerrainType::ClassElementName(int terrainClass) {
  return terrainClass >= 0 && terrainClass < TERRAIN_NUMCLASSES ? kClassElements[terrainClass] : nullptr;
}

void TerrainType::ReadXML(const XmlElement& element) {
  mName = SpecText(element, "name");
  for (int i = 0; i < TERRAIN_NUMCLASSES; ++i) {
    // The squad-car class has no element name, so its value is never read.
    if (kClassElements[i] == nullptr) continue;
    if (const XmlElement* value = element.FirstChildElement(kClassElements[i])) SpecFloat(*value, "value", &mValues[i]);
  }
  mGroundTexture = SpecText(element, "groundtexture");
  float tile = mGroundTile;
  SpecFloat(element, "groundtile", &tile);
  // Zero, negative and non-finite sizes are refused and the former size stays: "0" leaves a new
  // type at 512. An absent attribute passes with the present size.
  if (std::isfinite(tile) && tile > 0.0f) {
    mGroundTile = tile;
  } else {
    LogPrintf("?Terrain type %s: ground tile %g refused", mName.Text(), double(tile));
  }
}

float TerrainType::GetValueFor(const EGenericObject* object) const {
  if (object == nullptr) return 0.0f;
  int terrainClass = object->mTerrain;
  // Class 0 defers to the prototype: an object with 0 and a prototype with 3 get mValues[3].
  if (terrainClass == 0 && object->mPrototype != nullptr) terrainClass = object->mPrototype->mTerrainClass;
  return terrainClass >= 0 && terrainClass < TERRAIN_NUMCLASSES ? mValues[terrainClass] : 0.0f;
}
