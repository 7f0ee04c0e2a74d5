#pragma once
// The local search's keys. CornerKey names a node of the graph for the closed
// set and the corner map: the obstacle (shape id), the corner, the side and
// the open house (object id); every plain node has the same key.
// ApproachKey names an approach to an outline corner from a pose: vehicles
// count as the same approach within an 80 x 80 cell and a 0.2-radian band of
// headings, other owners within a 4 x 4 cell whatever the heading.
#include <cmath>
#include <cstdint>

#include "engine/math/visvector.h"
#include "router/searchnode.h"

struct CornerKey {
  int32_t obstacle = 0;
  int32_t corner = -1;
  int32_t house = -1;
  uint8_t side = 0;

  CornerKey() = default;
  explicit CornerKey(const SearchNode& node)
      : obstacle(node.obstacle), corner(node.corner), house(node.house), side(node.side) {}
  CornerKey(int32_t obstacleId, int32_t cornerIndex, int32_t houseId, uint8_t walkSide)
      : obstacle(obstacleId), corner(cornerIndex), house(houseId), side(walkSide) {}

  bool operator<(const CornerKey& o) const {
    if (obstacle != o.obstacle) return obstacle < o.obstacle;
    if (corner != o.corner) return corner < o.corner;
    if (side != o.side) return side < o.side;
    return house < o.house;
  }
};

struct ApproachKey {
  // The cell and the band, worked out once: for a vehicle floor(5 heading),
  // floor(x / 80), floor(y / 80); for other owners 0, floor(x / 4),
  // floor(y / 4).
  float band = 0.0f;
  float cellX = 0.0f;
  float cellY = 0.0f;
  int32_t obstacle = 0;
  int32_t corner = 0;

  ApproachKey() = default;
  ApproachKey(const VisVector_cl& position, float heading, int32_t obstacleId, int32_t cornerIndex, bool vehicle)
      : obstacle(obstacleId), corner(cornerIndex) {
    if (vehicle) {
      band = std::floor(5.0f * heading);
      cellX = std::floor(0.0125f * position.x);
      cellY = std::floor(0.0125f * position.y);
    } else {
      cellX = std::floor(0.25f * position.x);
      cellY = std::floor(0.25f * position.y);
    }
  }

  bool operator<(const ApproachKey& o) const {
    if (obstacle != o.obstacle) return obstacle < o.obstacle;
    if (corner != o.corner) return corner < o.corner;
    if (band != o.band) return band < o.band;
    if (cellX != o.cellX) return cellX < o.cellX;
    return cellY < o.cellY;
  }
};
