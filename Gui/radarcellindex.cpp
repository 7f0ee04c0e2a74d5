/*
 * Keeps blips in linked lists, one list per style and grid cell, with the links held in one shared
 * array. SetGrid fixes the extent and drops everything, and Add clamps a cell onto the grid and
 * puts the blip at the head of its list, so a walk from First through Next meets the newest blip
 * first.
 */
#include "Gui/radarcellindex.h"

#include <algorithm>

namespace VI3Interface {

void RadarCellIndex::SetGrid(int firstColumn, int firstRow, int columns, int rows) {
  mFirstColumn = firstColumn;
  mFirstRow = firstRow;
  mColumns = std::max(1, columns);
  mRows = std::max(1, rows);
  // Head grids of the old size would be indexed wrongly, so they go whole and Add makes new ones.
  mHeads.clear();
  mBlips.clear();
}

void RadarCellIndex::Clear() {
  for (std::vector<uint32_t>& heads : mHeads) std::fill(heads.begin(), heads.end(), kEnd);
  mBlips.clear();
}

int RadarCellIndex::GridColumn(int column) const {
  // In 64 bits: a column far beyond the grid does not wrap around.
  const int64_t c = static_cast<int64_t>(column) - mFirstColumn;
  return static_cast<int>(std::clamp<int64_t>(c, 0, mColumns - 1));
}

int RadarCellIndex::GridRow(int row) const {
  const int64_t r = static_cast<int64_t>(row) - mFirstRow;
  return static_cast<int>(std::clamp<int64_t>(r, 0, mRows - 1));
}

void RadarCellIndex::Add(int column, int row, int style) {
  if (style < 0) return;
  if (static_cast<size_t>(style) >= mHeads.size()) mHeads.resize(static_cast<size_t>(style) + 1);
  std::vector<uint32_t>& heads = mHeads[static_cast<size_t>(style)];
  if (heads.empty()) heads.assign(static_cast<size_t>(mColumns) * mRows, kEnd);
  const uint32_t index = static_cast<uint32_t>(mBlips.size());
  // With 10 columns, grid row 2 and grid column 3 give entry 23.
  uint32_t& head = heads[static_cast<size_t>(GridRow(row)) * mColumns + GridColumn(column)];
  mBlips.push_back(Filed{column, row, head, style});
  head = index;
}

}  // namespace VI3Interface
