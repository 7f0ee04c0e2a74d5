#pragma once
// XColumnLayout: the columns shared by a column list and its rows: their count, the total width,
// the row height, each column's cell type and left edge (relative to the row).
#include <vector>

struct XColumnLayout {
  // Cell types.
  enum CellType { kLabel = 1, kButton = 2, kCheckBox = 3, kEditBox = 4 };

  explicit XColumnLayout(int columns = 1) { Resize(columns); }

  // Growing gives the new columns labels at i x 50 / count; shrinking keeps the arrays.
  void Resize(int columns);
  // The width of the column; the last one reaches to width - 2.
  float ColumnWidth(int column) const;
  // The right edge of the column: the next one's left edge, or width - 2 for the last.
  float RightEdge(int column) const;

  int count = 0;
  float width = 5.0f;
  float rowHeight = 5.0f;
  std::vector<int> types;
  std::vector<float> positions;
};
