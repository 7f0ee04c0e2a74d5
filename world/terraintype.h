#pragma once
// A terrain type: how well each of the 16 classes of moving unit moves over
// a surface, under a name; and the look of the ground where the map gives an
// area that type.
#include "baselib/strings/blstring.h"

class EGenericObject;
class XmlElement;

// The terrain classes (the unit class of prototypes and objects).
enum TerrainClass : int {
  TERRAIN_ANYTHING = 0,
  TERRAIN_CAR = 1,
  TERRAIN_TRUCK = 2,
  TERRAIN_OFFROAD = 3,
  TERRAIN_TRACKVEHICLE = 4,
  TERRAIN_BOAT = 5,
  TERRAIN_SHIP = 6,
  TERRAIN_DIVER = 7,
  TERRAIN_AIRPLANE = 8,
  TERRAIN_CIVILIAN = 9,
  TERRAIN_SQUAD = 10,
  TERRAIN_SQUADCAR = 11,
  TERRAIN_HELILANDING = 12,
  TERRAIN_ANIMAL = 13,
  TERRAIN_VIRTUALFLOOR = 14,
  TERRAIN_TRAFFIC = 15,
  TERRAIN_NUMCLASSES = 16,
};

class TerrainType {
 public:
  TerrainType();
  TerrainType(const TerrainType& other) = default;
  TerrainType& operator=(const TerrainType& other) = default;
  virtual ~TerrainType();

  // The "name" and one value per class element present with a "value"
  // (its leading number); the squad-car class has no element. The optional
  // "groundtexture" (a texture file) and "groundtile" (the units it repeats
  // over, above 0) give the ground's look.
  void ReadXML(const XmlElement& element);
  // The value for the object's terrain class: its own class when not 0, else
  // its prototype's; 0 for a null object.
  float GetValueFor(const EGenericObject* object) const;
  // The element name of a class in the file; null for the squad-car class.
  static const char* ClassElementName(int terrainClass);

  BLString mName;
  float mValues[TERRAIN_NUMCLASSES] = {};
  // Empty: the ground keeps its floor texture.
  BLString mGroundTexture;
  float mGroundTile = 512.0f;
};
