/*
 * Holds the column arithmetic that a list and its rows share, with the arrays never shorter than
 * count.
 */
#include "tools/xcolumnlayout.h"

#include <cstddef>

void XColumnLayout::Resize(int columns) {
  if (columns < 1) columns = 1;
  // Compares with the array size, not count: going from 5 columns to 2 and then 4 brings back the
  // earlier types and positions.
  const int old = static_cast<int>(types.size());
  if (columns > old) {
    types.resize(static_cast<size_t>(columns), kLabel);
    positions.resize(static_cast<size_t>(columns), 0.0f);
    for (int i = old; i < columns; ++i)
      positions[static_cast<size_t>(i)] = static_cast<float>(i) * 50.0f / static_cast<float>(columns);
  }
  count = columns;
}

float XColumnLayout::RightEdge(int column) const {
  if (column + 1 < count) return positions[static_cast<size_t>(column) + 1];
  return width - 2.0f;
}

float XColumnLayout::ColumnWidth(int column) const {
  if (column < 0 || column >= count) return 0.0f;
  return RightEdge(column) - positions[static_cast<size_t>(column)];
}
