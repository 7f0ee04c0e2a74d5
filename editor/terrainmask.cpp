/*
 * Converts a mask's outline from world units to heightmap cells and tests cells against the
 * result, repeating the conversion when the outline's change count has moved on.
 */
#include "editor/terrainmask.h"

TerrainMask::TerrainMask() {
  cellPolygon.mUndoable = false;
}

void TerrainMask::RebuildCells(int width, int height) {
  cellPolygon.Copy(worldPolygon);
  cellPolygon.mClosed = worldPolygon.mClosed;
  const float w = float(width), h = float(height);
  for (auto* node = cellPolygon.GetVertices().GetHead(); node != nullptr; node = node->next) {
    PolygonVertex* point = node->value;
    // World -16384 to 16384 becomes 0 to w: with w = 512, x = 0 gives 256. Rows run the other way,
    // so y = 16384 is row 0.
    point->x = (point->x / 32768.0f + 0.5f) * w;
    point->y = (1.0f - (point->y / 32768.0f + 0.5f)) * h;
  }
  cellPolygon.UpdateBoundingBox();
  mConverted = worldPolygon.mChangeCount;
}

bool TerrainMask::ContainsCell(int column, int row, int width, int height) {
  // A polygon the editor never touched has no cells yet.
  if (mConverted >= 0 && mConverted != worldPolygon.mChangeCount) RebuildCells(width, height);
  return cellPolygon.IsInside(float(column), float(row));
}
