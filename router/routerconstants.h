#pragma once
// The route finder's shared numbers: the router terrain classes, the
// collision query flags and the states and kinds of searches.
#include <cstdint>

// Router terrain classes: one speed factor per class; above 0 passable at that
// fraction of full speed, 0 or below blocked. In their own namespace: the
// world's terrain types name the same numbers.
namespace router {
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
}  // namespace router

// Collision query flags, one 32-bit word per query.
enum RouterQueryFlag : uint32_t {
  RCF_STATIC_ONLY = 0x1,
  RCF_IGNORE_MOVING = 0x2,
  RCF_IGNORE_ROADBLOCKS = 0x4,
  RCF_IGNORE_WATER = 0x8,
  RCF_IGNORE_IDLE_CIVILIANS = 0x10,
  RCF_FLYING_ONLY = 0x20,
  RCF_ANY_HOUSE = 0x400,
  RCF_IGNORE_BULLDOZABLE = 0x800,
  RCF_NOT_IN_OPEN_HOUSE = 0x2000,
  RCF_HELI_LANDING = 0x4000,
  RCF_IGNORE_CARRIERS = 0x10000,
  // The local search's own bits.
  RCF_NO_AVOIDANCE = 0x200,
  RCF_NO_REVERSE = 0x1000,
  RCF_NO_CURVES = 0x8000,
};

// Search states; a new search computes.
enum RouterSearchState : int {
  SEARCH_FAILED = 0,
  SEARCH_SUCCESS = 1,
  SEARCH_SUCCESS_WITH_LIMIT = 2,
  SEARCH_COMPUTING = 3,
};

// Search type codes, written first in a search's saved form.
enum RouterSearchType : int {
  SEARCH_TYPE_LOCAL = 1,
  SEARCH_TYPE_STREET = 2,
  SEARCH_TYPE_HELI = 3,
};

// Street types, the index of a street graph.
enum RouterStreetType : int {
  ST_CARSTREET = 0,
  ST_WATERSTREET = 1,
};
