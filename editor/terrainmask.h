#pragma once
// TerrainMask: a named outline that limits where the terrain brush paints: an active include mask
// allows painting inside it, an active exclude mask forbids it. The world polygon is what the
// polygon editor edits and the frame draws; the cell polygon is its copy in heightmap cells
// (column, row), which the paint test reads. Masks live while the editor runs; no map keeps them.
#include "baselib/strings/blstring.h"
#include "world/polygon.h"

class TerrainMask {
 public:
  TerrainMask();
  TerrainMask(const TerrainMask&) = delete;
  TerrainMask& operator=(const TerrainMask&) = delete;

  // The cell polygon becomes the world polygon in cells of a width x height heightmap.
  void RebuildCells(int width, int height);
  // Whether the cell lies inside; the cell polygon follows the world polygon's edits (undo and
  // redo of them included) before the test.
  bool ContainsCell(int column, int row, int width, int height);

  BLString name;
  Polygon worldPolygon;
  Polygon cellPolygon;
  bool active = true;
  bool exclude = false;
  int entryId = -1;

 private:
  // The world polygon's change count the cell polygon was made from; -1 before the first.
  int mConverted = -1;
};
