#pragma once
// Which grid cells an area's outline holds whole, misses or crosses, worked
// out when the area is filed, so that a point test asks the outline only in
// the cells its edges cross. A cell counts as held or missed only when every
// point within two units of it is, so that the answer never differs from the
// outline's own test.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "router/routercellmap.h"

class ConvexPolygon;

// Whether the segment a-b meets the box x0..x1, y0..y1 (its inside or its
// edges).
bool SegmentMeetsBox(double ax, double ay, double bx, double by, double x0, double y0, double x1, double y1);

class AreaCellFlags {
 public:
  static constexpr uint8_t kOutside = 0;
  static constexpr uint8_t kInside = 1;
  static constexpr uint8_t kBorder = 2;

  // The cells x0..x1, y0..y1 (inclusive) of the outline's bounds.
  void Build(const ConvexPolygon& outline, const RouterCellMap& map, int x0, int y0, int x1, int y1);
  bool IsBuilt() const { return mBuilt; }
  void Reset();
  // kBorder where nothing is known; kOutside beyond the built cells.
  uint8_t At(float x, float y) const { return mBuilt ? AtCell(mMap.CellX(x), mMap.CellY(y)) : kBorder; }
  uint8_t AtCell(int x, int y) const {
    if (!mBuilt) return kBorder;
    if (x < mX0 || y < mY0 || x >= mX0 + mColumns || y >= mY0 + mRows) return kOutside;
    return mFlags[static_cast<size_t>(x - mX0) + static_cast<size_t>(y - mY0) * static_cast<size_t>(mColumns)] &
           static_cast<uint8_t>(~kFiled);
  }
  // The obstacle grid filed the area in the cell (of the built ones).
  void MarkFiled(int x, int y);
  bool IsFiledIn(int x, int y) const;
  // In a cell of x0..x1, y0..y1.
  bool IsFiledInAny(int x0, int y0, int x1, int y1) const {
    if (!mBuilt) return false;
    x0 = x0 > mX0 ? x0 : mX0;
    y0 = y0 > mY0 ? y0 : mY0;
    x1 = x1 < mX0 + mColumns - 1 ? x1 : mX0 + mColumns - 1;
    y1 = y1 < mY0 + mRows - 1 ? y1 : mY0 + mRows - 1;
    for (int y = y0; y <= y1; ++y) {
      const uint8_t* row = mFlags.data() + static_cast<size_t>(y - mY0) * static_cast<size_t>(mColumns);
      for (int x = x0; x <= x1; ++x)
        if ((row[x - mX0] & kFiled) != 0) return true;
    }
    return false;
  }
  int GetX0() const { return mX0; }
  int GetY0() const { return mY0; }
  int GetX1() const { return mX0 + mColumns - 1; }
  int GetY1() const { return mY0 + mRows - 1; }

 private:
  RouterCellMap mMap;
  bool mBuilt = false;
  int mX0 = 0;
  int mY0 = 0;
  int mColumns = 0;
  int mRows = 0;
  // The flag, with kFiled added where the area is filed.
  std::vector<uint8_t> mFlags;
  static constexpr uint8_t kFiled = 0x80;
};
