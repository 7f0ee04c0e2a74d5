/*
 * Sorts the cells of a grid rectangle by how an outline lies to them, so that most point tests
 * need only a table lookup. Build works in two passes: it first marks the cells near an edge, then
 * settles each remaining cell with a single test at its centre. A second piece of state, the filed
 * bit, shares each cell's byte with that answer and is lost on Reset or a new Build, so MarkFiled
 * has to follow Build.
 */
#include "router/areacellflags.h"

#include <algorithm>
#include <cmath>

#include "router/convexpolygon.h"

namespace {

// Two units round the cell: its points lie within one unit of its edges.
constexpr float kCellFuzz = 2.0f;

}  // namespace

// Liang-Barsky clipping.
bool SegmentMeetsBox(double ax, double ay, double bx, double by, double x0, double y0, double x1, double y1) {
  // t0..t1 is the stretch of the segment still inside the sides tried so far. From (0,0) to (10,0)
  // against the box 4..6, -1..1, the left side raises t0 to 0.4 and the right side lowers t1 to
  // 0.6, so they meet.
  double t0 = 0.0, t1 = 1.0;
  const double dx = bx - ax, dy = by - ay;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax - x0, x1 - ax, ay - y0, y1 - ay};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this side: there is no crossing to divide for, and only a start beyond the side
    // rules the segment out. A segment of no length takes this branch four times and becomes a
    // point test.
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      if (t > t1) return false;
      if (t > t0) t0 = t;
    } else {
      if (t < t0) return false;
      if (t < t1) t1 = t;
    }
  }
  return true;
}

void AreaCellFlags::Reset() {
  mBuilt = false;
  mColumns = mRows = 0;
  mFlags.clear();
}

void AreaCellFlags::Build(const ConvexPolygon& outline, const RouterCellMap& map, int x0, int y0, int x1, int y1) {
  Reset();
  mMap = map;
  // An empty range leaves mBuilt false, so At keeps answering kBorder.
  if (x1 < x0 || y1 < y0) return;
  mX0 = x0;
  mY0 = y0;
  mColumns = x1 - x0 + 1;
  mRows = y1 - y0 + 1;
  mFlags.assign(static_cast<size_t>(mColumns) * static_cast<size_t>(mRows), kOutside);
  auto flag = [this](int x, int y) -> uint8_t& {
    return mFlags[static_cast<size_t>(x - mX0) + static_cast<size_t>(y - mY0) * static_cast<size_t>(mColumns)];
  };
  const float side = map.Side();
  // Cells an edge passes near, and the border cells of the grid, ask the
  // outline.
  const int n = outline.GetCornerCount();
  for (int i = 0; i < n; ++i) {
    const VisVector_cl& a = outline.GetCorner(i);
    const VisVector_cl& b = outline.GetCorner((i + 1) % n);
    // The range is widened by a whole cell and clamped to the built rectangle, which keeps flag()
    // within mFlags; the box test below discards the surplus.
    const int cx0 = std::max(x0, map.CellX(std::fmin(a.x, b.x) - kCellFuzz - side));
    const int cx1 = std::min(x1, map.CellX(std::fmax(a.x, b.x) + kCellFuzz + side));
    const int cy0 = std::max(y0, map.CellY(std::fmin(a.y, b.y) - kCellFuzz - side));
    const int cy1 = std::min(y1, map.CellY(std::fmax(a.y, b.y) + kCellFuzz + side));
    for (int y = cy0; y <= cy1; ++y) {
      const double ey = map.Edge(y);
      for (int x = cx0; x <= cx1; ++x) {
        const double ex = map.Edge(x);
        if (SegmentMeetsBox(a.x, a.y, b.x, b.y, ex - kCellFuzz, ey - kCellFuzz, ex + side + kCellFuzz,
                            ey + side + kCellFuzz))
          flag(x, y) = kBorder;
      }
    }
  }
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      uint8_t& f = flag(x, y);
      if (f == kBorder) continue;
      if (map.IsBorder(x, y)) {
        f = kBorder;
        continue;
      }
      // No edge comes near this cell, so its centre answers for all its points.
      const float half = 0.5f * side;
      f = outline.IsInside(VisVector_cl(map.Edge(x) + half, map.Edge(y) + half, 0.0f)) ? kInside : kOutside;
    }
  }
  mBuilt = true;
}

void AreaCellFlags::MarkFiled(int x, int y) {
  if (!mBuilt || x < mX0 || y < mY0 || x >= mX0 + mColumns || y >= mY0 + mRows) return;
  // Only the top bit is added; AtCell masks it off again.
  mFlags[static_cast<size_t>(x - mX0) + static_cast<size_t>(y - mY0) * static_cast<size_t>(mColumns)] |= kFiled;
}

bool AreaCellFlags::IsFiledIn(int x, int y) const {
  if (!mBuilt || x < mX0 || y < mY0 || x >= mX0 + mColumns || y >= mY0 + mRows) return false;
  return (mFlags[static_cast<size_t>(x - mX0) + static_cast<size_t>(y - mY0) * static_cast<size_t>(mColumns)] &
          kFiled) != 0;
}
