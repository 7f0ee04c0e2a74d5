#pragma once
// The radar's blips by cell: a grid of cells over the radar's display. A cell beyond the grid
// counts to the grid's nearest border cell, so that every blip of a cell range lies in the grid
// cells that cover the range; each blip keeps its own cell for the exact test. The cells' lists
// run through one next index per blip and keep their room between refreshes.
#include <cstdint>
#include <vector>

namespace VI3Interface {

class RadarCellIndex {
 public:
  static constexpr uint32_t kEnd = 0xffffffffu;

  // The grid's first column and row and its size in cells (at least one each); empties the index.
  void SetGrid(int firstColumn, int firstRow, int columns, int rows);
  // Empties every cell; the room stays.
  void Clear();
  // Files the next blip (its index the count filed before) of a style in its cell.
  void Add(int column, int row, int style);

  // The grid cell a column or row falls into.
  int GridColumn(int column) const;
  int GridRow(int row) const;
  // The last filed blip of a grid cell and the one filed before a blip; kEnd after the first.
  uint32_t First(int gridColumn, int gridRow) const {
    return mHeads[static_cast<size_t>(gridRow) * mColumns + gridColumn];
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
  std::vector<uint32_t> mHeads = std::vector<uint32_t>(1, kEnd);
  std::vector<Filed> mBlips;
};

}  // namespace VI3Interface
