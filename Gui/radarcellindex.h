#pragma once
// The radar's blips by style and cell: per style a grid of cells over the radar's display. A cell
// beyond the grid counts to the grid's nearest border cell, so that every blip of a cell range
// lies in the grid cells that cover the range; each blip keeps its own cell for the exact test.
// The cells' lists run through one next index per blip; a style's grid is made when its first
// blip comes, and the room stays between refreshes.
#include <cstdint>
#include <vector>

namespace VI3Interface {

class RadarCellIndex {
 public:
  static constexpr uint32_t kEnd = 0xffffffffu;

  // The grids' first column and row and their size in cells (at least one each); empties the
  // index.
  void SetGrid(int firstColumn, int firstRow, int columns, int rows);
  // Empties every cell; the room stays.
  void Clear();
  // Files the next blip (its index the count filed before) of a style (0 or more) in its cell.
  void Add(int column, int row, int style);

  // The grid cell a column or row falls into.
  int GridColumn(int column) const;
  int GridRow(int row) const;
  // The last filed blip of a style in a grid cell and the one of its style and cell filed before
  // a blip; kEnd after the first.
  uint32_t First(int style, int gridColumn, int gridRow) const {
    if (style < 0 || static_cast<size_t>(style) >= mHeads.size() || mHeads[static_cast<size_t>(style)].empty())
      return kEnd;
    return mHeads[static_cast<size_t>(style)][static_cast<size_t>(gridRow) * mColumns + gridColumn];
  }
  uint32_t Next(uint32_t index) const { return mBlips[index].next; }
  // The cell and style a blip was filed under.
  int Column(uint32_t index) const { return mBlips[index].column; }
  int Row(uint32_t index) const { return mBlips[index].row; }
  int Style(uint32_t index) const { return mBlips[index].style; }
  size_t GetCount() const { return mBlips.size(); }

 private:
  struct Filed {
    int column, row;
    uint32_t next;
    int style;
  };
  int mFirstColumn = 0, mFirstRow = 0;
  int mColumns = 1, mRows = 1;
  // Per style, the last blip filed in each cell; empty for a style without blips yet.
  std::vector<std::vector<uint32_t>> mHeads;
  std::vector<Filed> mBlips;
};

}  // namespace VI3Interface
