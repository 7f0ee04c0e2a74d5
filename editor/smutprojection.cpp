/*
 * Projects a square grid of points onto a model by tracing parallel rays along the soot axis of a
 * fire child. Scan walks the grid's diagonal to find where the model begins and ends, and Project
 * traces the cells in that range and stores position, normal and texture coordinates as byte
 * records. Both build the axis with MakeAxis and centre their offsets on half of the same cell
 * count, so they need the same fire child and origin for their indices to agree.
 */
#include "editor/smutprojection.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "editor/smuttracer.h"
#include "world/prototypefirechild.h"

namespace {

bool SmutFinite(const VisVector_cl& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Records lie row by row: with size 10, row 2 and column 3 is record 23. The indices are not
// checked.
uint8_t* SmutRecord(std::vector<uint8_t>& cells, int size, int row, int column) {
  return cells.data() + (size_t(row) * size_t(size) + size_t(column)) * SmutProjection::kRecordBytes;
}

const uint8_t* SmutRecord(const std::vector<uint8_t>& cells, int size, int row, int column) {
  return cells.data() + (size_t(row) * size_t(size) + size_t(column)) * SmutProjection::kRecordBytes;
}

void SmutPutVector(uint8_t* at, const VisVector_cl& v) {
  const float f[3] = {v.x, v.y, v.z};
  // Copying bytes avoids reading the byte buffer through a float pointer, which the language does
  // not allow.
  std::memcpy(at, f, sizeof f);
}

VisVector_cl SmutGetVector(const uint8_t* at) {
  float f[3];
  std::memcpy(f, at, sizeof f);
  return VisVector_cl(f[0], f[1], f[2]);
}

float SmutGetFloat(const uint8_t* at) {
  float f;
  std::memcpy(&f, at, sizeof f);
  return f;
}

void SmutPutFloat(uint8_t* at, float f) { std::memcpy(at, &f, sizeof f); }

// The unit cross product, zero when it has no length.
VisVector_cl SmutNormal(const VisVector_cl& a, const VisVector_cl& b) {
  const VisVector_cl n = a.Cross(b);
  const float length = n.GetLength();
  // The negated comparison also catches a NaN length, which a plain test for <= 0 would let
  // through.
  if (!(length > 0.0f) || !std::isfinite(length)) return VisVector_cl(0.0f, 0.0f, 0.0f);
  return n * (1.0f / length);
}

}  // namespace

// The direction runs from target to centre, and rays travel against it. When centre and target
// coincide or a value is not finite, the axis is returned early, before valid is computed, and
// callers must check valid.
SmutProjection::Axis SmutProjection::MakeAxis(const VisVector_cl& centre, const VisVector_cl& target,
                                              const VisVector_cl& origin) {
  Axis axis;
  const VisVector_cl toCentre = centre - target;
  axis.length = toCentre.GetLength();
  if (!(axis.length > 0.0f) || !std::isfinite(axis.length) || !SmutFinite(origin)) return axis;
  axis.dir = toCentre * (1.0f / axis.length);
  const VisVector_cl c = centre + origin;
  // With a length of 50 the ray starts 150 units before the centre and ends 200 beyond it, which
  // is 150 past the target.
  axis.start = c + axis.dir * (axis.length + 100.0f);
  axis.end = c - axis.dir * (2.0f * axis.length + 100.0f);
  // At right angles to dir, since the products -z * y and y * z cancel; dir (0, 0, 1) gives (0,
  // -1, 0).
  axis.side1 = VisVector_cl(0.0f, -axis.dir.z, axis.dir.y);
  const float side = axis.side1.GetLength();
  // An axis along x crosses (-1, 0, 0) in no direction: its rows step along y.
  axis.side1 = side > 0.0f ? axis.side1 * (1.0f / side) : VisVector_cl(0.0f, 1.0f, 0.0f);
  axis.side2 = SmutNormal(axis.dir, axis.side1);
  axis.valid = SmutFinite(axis.start) && SmutFinite(axis.end);
  return axis;
}

int SmutProjection::CellCount(float rayRadius) {
  if (!(rayRadius > 0.0f)) return 0;
  const float cells = rayRadius / kCellSize;
  // The limit is applied before the cast, because converting a float too large for int is
  // undefined.
  return cells >= float(1 << 30) ? (1 << 30) : int(cells);
}

SmutProjection::Extent SmutProjection::Scan(const PrototypeFireChild& fireChild, const VisVector_cl& origin,
                                            SmutTracer& tracer) {
  Extent extent;
  const Axis axis = MakeAxis(fireChild.mSootCentre, fireChild.mSootTarget, origin);
  const int m = CellCount(fireChild.mSootRayRadius);
  if (!axis.valid || m < kMinCells) return extent;
  extent.cells = std::min(m, kMaxCells);
  // Centres the steps on the axis: with 10 cells, s from 0 to 9 gives offsets of -5 to 4 cells.
  const float half = float(extent.cells) / 2.0f;
  const VisVector_cl diagonal = (axis.side1 + axis.side2) * kCellSize;
  VisVector_cl point;
  const VisBaseEntity_cl* entity = nullptr;
  // Climbs from the low corner and stops at the first usable hit, which becomes begin.
  for (int s = 0; s < extent.cells; ++s) {
    const VisVector_cl offset = diagonal * (float(s) - half);
    if (!tracer.Trace(axis.start + offset, axis.end + offset, true, point, entity) || !SmutFinite(point)) continue;
    extent.begin = s;
    extent.lowerHit = true;
    extent.lowerStart = axis.start + offset;
    extent.lowerEnd = axis.end + offset;
    // Moves the corner 24 units off the hit, back towards the start of the ray.
    extent.corner1 = point + axis.dir * 24.0f;
    break;
  }
  // Comes down from the opposite corner. The end is one past the hit: first hits at 3 from below
  // and 8 from above give begin 3 and end 9.
  for (int s = extent.cells; s >= 1; --s) {
    const VisVector_cl offset = diagonal * (float(s) - half);
    if (!tracer.Trace(axis.start + offset, axis.end + offset, false, point, entity) || !SmutFinite(point)) continue;
    extent.end = s + 1;
    extent.upperHit = true;
    extent.upperStart = axis.start + offset;
    extent.upperEnd = axis.end + offset;
    extent.corner2 = point + axis.dir * 24.0f;
    break;
  }
  // Neither scan met the model: no extent.
  if (!extent.lowerHit || !extent.upperHit) extent.begin = extent.end = 0;
  return extent;
}

SmutProjection::Grid SmutProjection::Project(const PrototypeFireChild& fireChild, const Extent& extent,
                                             const VisVector_cl& origin, SmutTracer& tracer,
                                             const VisBaseEntity_cl* mainEntity, bool anyEntity) {
  Grid grid;
  const Axis axis = MakeAxis(fireChild.mSootCentre, fireChild.mSootTarget, origin);
  int n = extent.Size();
  if (!axis.valid || n < kMinCells || extent.cells < kMinCells) return grid;
  // The upper scan can set end to cells + 1, so the size is limited again before it fixes the
  // memory taken.
  n = std::min(n, kMaxCells);
  grid.size = n;
  grid.cells.assign(size_t(n) * size_t(n) * kRecordBytes, 0);
  // The vertex offsets count from half the clamped cell count, as the scan's do.
  const float half = float(extent.cells) / 2.0f;
  const float last = float(n - 1);
  static constexpr float kSteps[4] = {0.0f, 0.25f, 0.5f, 0.75f};
  const uint8_t* previous = nullptr;
  for (int j = 0; j < n; ++j) {
    const bool innerRow = j > 0 && j < n - 1;
    const float y = float(extent.begin + j) - half;
    for (int k = 0; k < n; ++k) {
      const bool innerColumn = k > 0 && k < n - 1;
      const float x = float(extent.begin + k) - half;
      const float lift = innerRow && innerColumn ? 18.0f : 6.0f;
      // Inner cells try 4 by 4 rays a quarter cell apart, cells on an edge 4 and corners a single
      // one.
      const int rowSamples = innerRow ? 4 : 1, columnSamples = innerColumn ? 4 : 1;
      VisVector_cl best(kInvalid, kInvalid, kInvalid);
      float bestDistance = 0.0f;
      int bestRow = -1, bestColumn = -1;
      for (int c = 0; c < columnSamples; ++c) {
        for (int r = 0; r < rowSamples; ++r) {
          const VisVector_cl offset =
              axis.side1 * (kCellSize * (y + kSteps[r])) + axis.side2 * (kCellSize * (x + kSteps[c]));
          VisVector_cl hit;
          const VisBaseEntity_cl* entity = nullptr;
          if (!tracer.Trace(axis.start + offset, axis.end + offset, false, hit, entity) || !SmutFinite(hit)) continue;
          // Unless anyEntity is set, hits on anything but mainEntity are dropped.
          if (!anyEntity && entity != mainEntity) continue;
          const VisVector_cl point = hit + axis.dir * lift;
          if (!SmutFinite(point - origin)) continue;
          // Measured from the start of the axis, not of the shifted ray. The smallest distance
          // wins, and on a tie the earlier sample stays.
          const float distance = (point - axis.start).GetLength();
          if (bestRow < 0 || distance < bestDistance) {
            best = point;
            bestDistance = distance;
            bestRow = r;
            bestColumn = c;
          }
        }
      }
      uint8_t* record = SmutRecord(grid.cells, n, j, k);
      if (bestRow < 0) {
        // A cell without a hit repeats the record before it, which for column 0 is the last one of
        // the row above. Before the first hit the records stay zero.
        if (previous != nullptr) std::memcpy(record, previous, kRecordBytes);
      } else {
        SmutPutVector(record, best - origin);
        // The coordinate follows the winning sample: column 3, step 2 and size 11 give 3.5 / 10 =
        // 0.35.
        SmutPutFloat(record + 32, (float(k) + float(bestColumn) * 0.25f) / last);
        SmutPutFloat(record + 36, (float(j) + float(bestRow) * 0.25f) / last);
      }
      previous = record;
    }
  }
  // Normals need a second pass, as they use neighbours in later rows and columns that the first
  // pass has not yet filled.
  for (int j = 0; j < n; ++j) {
    for (int k = 0; k < n; ++k) {
      const VisVector_cl p = Position(grid, j, k);
      const bool lastRow = j == n - 1, lastColumn = k == n - 1;
      VisVector_cl normal;
      // The last row and column use the neighbour behind them, and the operands are swapped to
      // match, so that the normals keep one orientation. Coinciding positions give a zero normal.
      if (!lastRow && !lastColumn)
        normal = SmutNormal(Position(grid, j + 1, k) - p, Position(grid, j, k + 1) - p);
      else if (!lastRow)
        normal = SmutNormal(Position(grid, j, k - 1) - p, Position(grid, j + 1, k) - p);
      else if (!lastColumn)
        normal = SmutNormal(Position(grid, j, k + 1) - p, Position(grid, j - 1, k) - p);
      else
        normal = SmutNormal(Position(grid, j - 1, k) - p, Position(grid, j, k - 1) - p);
      SmutPutVector(SmutRecord(grid.cells, n, j, k) + 16, normal);
    }
  }
  return grid;
}

// Within a record the position starts at byte 0, the normal at 16, U at 32 and V at 36. Row and
// column must lie in 0 to size - 1, so an empty grid cannot be read.
VisVector_cl SmutProjection::Position(const Grid& grid, int row, int column) {
  return SmutGetVector(SmutRecord(grid.cells, grid.size, row, column));
}

VisVector_cl SmutProjection::Normal(const Grid& grid, int row, int column) {
  return SmutGetVector(SmutRecord(grid.cells, grid.size, row, column) + 16);
}

float SmutProjection::U(const Grid& grid, int row, int column) {
  return SmutGetFloat(SmutRecord(grid.cells, grid.size, row, column) + 32);
}

float SmutProjection::V(const Grid& grid, int row, int column) {
  return SmutGetFloat(SmutRecord(grid.cells, grid.size, row, column) + 36);
}
