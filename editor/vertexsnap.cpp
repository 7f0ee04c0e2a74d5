#include "editor/vertexsnap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr float kNoPair = 1e30f;

// The squared distance exactly as the comparison of every pair computes it.
inline float Distance2(const VisVector_cl& b, const VisVector_cl& a) {
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return dx * dx + dy * dy + dz * dz;
}

// Cells over the box of the moving set; each cell lists its vertices in their order.
class Grid {
 public:
  explicit Grid(const std::vector<VisVector_cl>& points) : mPoints(points) {
    mMin = mMax = points[0];
    for (const VisVector_cl& p : points) {
      mMin.x = std::min(mMin.x, p.x), mMin.y = std::min(mMin.y, p.y), mMin.z = std::min(mMin.z, p.z);
      mMax.x = std::max(mMax.x, p.x), mMax.y = std::max(mMax.y, p.y), mMax.z = std::max(mMax.z, p.z);
    }
    const int perAxis = std::max(1, int(std::cbrt(double(points.size()))));
    for (int axis = 0; axis < 3; ++axis) {
      const float extent = mMax[axis] - mMin[axis];
      mCount[axis] = extent > 0.0f ? perAxis : 1;
      mCell[axis] = extent > 0.0f ? extent / float(mCount[axis]) : 1.0f;
    }
    const size_t cells = size_t(mCount[0]) * size_t(mCount[1]) * size_t(mCount[2]);
    mStart.assign(cells + 1, 0);
    std::vector<uint32_t> cellOf(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
      cellOf[i] = Index(Cell(points[i].x, 0), Cell(points[i].y, 1), Cell(points[i].z, 2));
      ++mStart[cellOf[i] + 1];
    }
    for (size_t c = 0; c < cells; ++c) mStart[c + 1] += mStart[c];
    mItems.resize(points.size());
    std::vector<uint32_t> fill(mStart.begin(), mStart.end() - 1);
    for (size_t i = 0; i < points.size(); ++i) mItems[fill[cellOf[i]]++] = uint32_t(i);
  }

  // Offers the earliest vertex of every cell within the reach of b to the search (strictly
  // nearer than best, or as near and earlier).
  void Search(const VisVector_cl& b, float reach, float& best, uint32_t& bestA) const {
    int lo[3], hi[3];
    for (int axis = 0; axis < 3; ++axis) {
      const float from = b[axis] - reach, to = b[axis] + reach;
      if (to < mMin[axis] || from > mMax[axis]) return;
      lo[axis] = Cell(from, axis);
      hi[axis] = Cell(to, axis);
    }
    for (int z = lo[2]; z <= hi[2]; ++z)
      for (int y = lo[1]; y <= hi[1]; ++y)
        for (int x = lo[0]; x <= hi[0]; ++x) {
          const uint32_t c = Index(x, y, z);
          for (uint32_t k = mStart[c]; k < mStart[c + 1]; ++k) {
            const uint32_t a = mItems[k];
            const float d = Distance2(b, mPoints[a]);
            if (d < best || (d == best && a < bestA)) {
              best = d;
              bestA = a;
            }
          }
        }
  }

 private:
  int Cell(float v, int axis) const {
    const float f = (v - mMin[axis]) / mCell[axis];
    if (!(f > 0.0f)) return 0;
    return std::min(mCount[axis] - 1, int(f));
  }
  uint32_t Index(int x, int y, int z) const { return uint32_t((z * mCount[1] + y) * mCount[0] + x); }

  const std::vector<VisVector_cl>& mPoints;
  VisVector_cl mMin, mMax;
  int mCount[3] = {1, 1, 1};
  float mCell[3] = {1.0f, 1.0f, 1.0f};
  std::vector<uint32_t> mStart;
  std::vector<uint32_t> mItems;
};

}  // namespace

namespace VertexSnap {

VisVector_cl NearestExhaustive(const std::vector<VisVector_cl>& moving, const std::vector<VisVector_cl>& others) {
  float best = kNoPair;
  VisVector_cl result(0.0f, 0.0f, 0.0f);
  for (const VisVector_cl& b : others)
    for (const VisVector_cl& a : moving) {
      const float d = Distance2(b, a);
      if (d < best) {
        best = d;
        result = b - a;
      }
    }
  return result;
}

VisVector_cl Nearest(const std::vector<VisVector_cl>& moving, const std::vector<VisVector_cl>& others) {
  if (moving.empty() || others.empty()) return VisVector_cl(0.0f, 0.0f, 0.0f);
  const Grid grid(moving);
  float best = kNoPair;
  VisVector_cl result(0.0f, 0.0f, 0.0f);
  bool found = false;
  for (const VisVector_cl& b : others) {
    // A later b only wins when strictly nearer; within one b the earliest a at the least
    // distance wins.
    float nearest = best;
    uint32_t nearestA = UINT32_MAX;
    if (!found) {
      for (uint32_t a = 0; a < moving.size(); ++a) {
        const float d = Distance2(b, moving[a]);
        if (d < nearest) {
          nearest = d;
          nearestA = a;
        }
      }
    } else {
      // The reach covers every pair that could be nearer, with a margin for rounding.
      const float reach = std::sqrt(best) * 1.001f + 1e-3f;
      grid.Search(b, reach, nearest, nearestA);
      if (nearestA != UINT32_MAX && !(nearest < best)) nearestA = UINT32_MAX;
    }
    if (nearestA == UINT32_MAX) continue;
    best = nearest;
    result = b - moving[nearestA];
    found = true;
  }
  return result;
}

}  // namespace VertexSnap
