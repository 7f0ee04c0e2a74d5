#pragma once
// SmutProjection: the soot patch of a fire child, projected onto the prototype's model along
// the axis from the smut centre to the smut target. Parallel rays 64 units apart find how far
// the model reaches around the axis (the scan), then a square grid of up to 31 x 31 vertices
// is sampled on the surface (the projection), each vertex a 40-byte record: position, 0,
// normal, 0, u, v. Everything is computed at a preview origin; positions are stored relative
// to it.
#include <cstdint>
#include <vector>

#include "engine/math/visvector.h"

class PrototypeFireChild;
class SmutTracer;
class VisBaseEntity_cl;

class SmutProjection {
 public:
  static constexpr float kCellSize = 64.0f;
  static constexpr int kMaxCells = 31;
  static constexpr int kMinCells = 3;
  static constexpr int kRecordBytes = 40;
  static constexpr float kInvalid = 1e10f;

  // The rays' common direction and the plane across it.
  struct Axis {
    bool valid = false;    // false when centre and target coincide (or are not finite)
    VisVector_cl dir;      // from the target towards the centre
    float length = 0.0f;
    VisVector_cl start;    // behind the centre
    VisVector_cl end;      // beyond the target
    VisVector_cl side1;    // the grid's rows step along it
    VisVector_cl side2;    // its columns
  };
  // What one scan found, with the rays it drew its guides from.
  struct Extent {
    int begin = 0;  // the first diagonal step whose ray hits
    int end = 0;    // one past the last
    int cells = 0;  // the clamped cell count (0 below kMinCells)
    bool lowerHit = false, upperHit = false;
    VisVector_cl lowerStart, lowerEnd, upperStart, upperEnd;
    VisVector_cl corner1, corner2;  // the hit points lifted by 24; (0, 0, 0) when not found
    int Size() const { return end - begin; }
  };
  // The projected grid of one fire child.
  struct Grid {
    int size = 0;                // N; 0 for no patch
    std::vector<uint8_t> cells;  // N x N records, row by row
  };

  static Axis MakeAxis(const VisVector_cl& centre, const VisVector_cl& target, const VisVector_cl& origin);
  // The ray radius in whole cells, before the clamp.
  static int CellCount(float rayRadius);

  // The two diagonal scans of one fire child; no hit leaves the extent at 0.
  static Extent Scan(const PrototypeFireChild& fireChild, const VisVector_cl& origin, SmutTracer& tracer);
  // The grid over the scanned extent; an extent below kMinCells gives no patch. A sample counts
  // when it hits the main entity, or anything with anyEntity (an open house's walls).
  static Grid Project(const PrototypeFireChild& fireChild, const Extent& extent, const VisVector_cl& origin,
                      SmutTracer& tracer, const VisBaseEntity_cl* mainEntity, bool anyEntity);

  // A record's fields.
  static VisVector_cl Position(const Grid& grid, int row, int column);
  static VisVector_cl Normal(const Grid& grid, int row, int column);
  static float U(const Grid& grid, int row, int column);
  static float V(const Grid& grid, int row, int column);
};
