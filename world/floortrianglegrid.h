#pragma once
// FloorTriangleGrid: the walkable floors of objects and open houses: every
// upward-facing triangle of their models (normal z above 0.8) in world
// space, filed in square cells of 128 units so that a floor height looks at
// one cell only.
#include <cstdint>

#include "baselib/containers/array.h"
#include "baselib/containers/maptree.h"
#include "engine/math/visvector.h"

class EActor;
class VisBaseEntity_cl;

struct FloorTriangle {
  VisVector_cl p0, p1, p2;  // counter-clockwise seen from above
  // The height of the triangle's plane at x, y.
  float GetHeightAt(float x, float y) const;
};

class FloorTriangleGrid {
 public:
  static constexpr int kCellsPerSide = 257;

  FloorTriangleGrid();
  ~FloorTriangleGrid();  // deletes every triangle
  FloorTriangleGrid(const FloorTriangleGrid&) = delete;
  FloorTriangleGrid& operator=(const FloorTriangleGrid&) = delete;

  // The upward triangles of the entity's model, moved by the entity's
  // rotation and position, appended to out (owned by the caller).
  static void CollectFloorTriangles(VisBaseEntity_cl* entity, growarray<FloorTriangle*>& out);
  // Nothing when the actor has floors already; otherwise collects the
  // triangles of the entity and files them (a record also without any).
  void AddActorFloors(EActor* actor, VisBaseEntity_cl* entity);
  void RemoveActorFloors(EActor* actor);
  bool HasFloors(EActor* actor) const { return mRecords.Find(actor) != nullptr; }
  int GetFloorCount(EActor* actor) const;
  // The highest floor at or below the point's z in the point's cell; -1e30
  // when there is none.
  float GetFloorHeight(const VisVector_cl& point) const;
  void DebugDraw() const;
  // The cell of a coordinate: truncated, plus 16384, shifted right by 7,
  // clamped to the grid.
  static int CellIndex(float coordinate);

 private:
  struct Record {
    growarray<FloorTriangle*> triangles;
  };
  growarray<FloorTriangle*>& Cell(int column, int row) { return mCells[row * kCellsPerSide + column]; }
  const growarray<FloorTriangle*>& Cell(int column, int row) const { return mCells[row * kCellsPerSide + column]; }

  growarray<FloorTriangle*>* mCells;  // kCellsPerSide x kCellsPerSide
  maptree<EActor*, Record*> mRecords;  // owned
};
