#pragma once
// The cells of the router's grids: 513 x 513 cells of 64 units from -16384
// on x and y. A coordinate's cell is (trunc(v) + 16384) >> 6, clamped to the
// grid, so the cells at the border also hold everything beyond it; a cell's
// points lie within one unit below its lower edge and its upper edge.
struct RouterCellMap {
  int width = 513;
  int height = 513;
  int offset = 16384;
  unsigned shift = 6;

  int Cell(float v, int limit) const {
    // Far and invalid coordinates go to the border cells.
    if (!(v > -1e9f)) v = -1e9f;
    if (v > 1e9f) v = 1e9f;
    const int c = (static_cast<int>(v) + offset) >> shift;
    if (c < 0) return 0;
    if (c > limit - 1) return limit - 1;
    return c;
  }
  int CellX(float x) const { return Cell(x, width); }
  int CellY(float y) const { return Cell(y, height); }
  int Index(int x, int y) const { return x + y * width; }
  int Count() const { return width * height; }
  // The lower edge of a column or a row.
  float Edge(int c) const { return static_cast<float>((c << shift) - offset); }
  float Side() const { return static_cast<float>(1 << shift); }
  // Border cells reach to infinity.
  bool IsBorder(int x, int y) const { return x <= 0 || y <= 0 || x >= width - 1 || y >= height - 1; }
};
