/*
 * Keeps world-space floor triangles and answers which floor lies under a point. AddActorFloors
 * takes an entity's triangles from CollectFloorTriangles, stores them in a record per actor and
 * puts their pointers into the grid cells that they overlap. GetFloorHeight then reads a single
 * cell. The records own the triangles and the cells only borrow them, so a triangle has to leave
 * its cells before it is deleted.
 */
#include "world/floortrianglegrid.h"

#include <algorithm>
#include <vector>

#include "engine/core/visglobals.h"
#include "engine/math/vcolorref.h"
#include "engine/model/vismodel.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visgame.h"

// Solves the plane equation through p0 for z. With corners (0,0,0), (10,0,10) and (0,10,0) the
// normal is (-100,0,100), so x = 5 gives height 5. A vertical triangle has no single height and
// would divide by zero; its highest corner is returned instead.
float FloorTriangle::GetHeightAt(float x, float y) const {
  const VisVector_cl n = (p1 - p0).Cross(p2 - p0);
  if (n.z == 0.0f) return std::max(p0.z, std::max(p1.z, p2.z));
  return p0.z - (n.x * (x - p0.x) + n.y * (y - p0.y)) / n.z;
}

FloorTriangleGrid::FloorTriangleGrid() : mCells(new growarray<FloorTriangle*>[kCellsPerSide * kCellsPerSide]) {}

FloorTriangleGrid::~FloorTriangleGrid() {
  // Deletes through the records, not the cells: a triangle may sit in several cells but belongs to
  // one record.
  for (auto* n = mRecords.First(); n != nullptr; n = mRecords.Next(n)) {
    for (int i = 0; i < n->value->triangles.GetCount(); ++i) delete n->value->triangles[i];
    delete n->value;
  }
  // Cleared after the walk, because Next still needs the nodes.
  mRecords.Clear();
  delete[] mCells;
}

int FloorTriangleGrid::CellIndex(float coordinate) {
  // Far outside the grid (or no number) is its edge cell: only a value in
  // range is converted.
  if (!(coordinate > -16384.0f)) return 0;
  // NaN fails the negated test above and has already left with 0, so only large values arrive
  // here.
  if (!(coordinate < 16384.0f)) return kCellsPerSide - 1;
  // Coordinate 0 gives cell 128 and -100.5 gives 127. Values in range reach at most cell 255; cell
  // 256 takes the coordinates from 16384 up.
  const int index = (static_cast<int>(coordinate) + 16384) >> 7;
  return std::clamp(index, 0, kCellsPerSide - 1);
}

void FloorTriangleGrid::CollectFloorTriangles(VisBaseEntity_cl* entity, growarray<FloorTriangle*>& out) {
  VisModelInterface_cl* model = entity != nullptr ? entity->GetModel() : nullptr;
  if (model == nullptr) return;
  const int vertexCount = model->GetNumOfCompactVertices();
  const int triangleCount = model->GetNumOfCompactTriangles();
  if (vertexCount <= 0 || triangleCount <= 0) return;
  std::vector<VisVector_cl> vertices(static_cast<size_t>(vertexCount));
  std::vector<int> triangles(static_cast<size_t>(triangleCount) * 3);
  model->CopyCompactModelVertices(vertices.data(), vertexCount);
  model->CopyCompactModelTriangles(triangles.data(), triangleCount);
  const VisMatrix3x3_cl& rotation = entity->GetRotationMatrix();
  const VisVector_cl& position = entity->GetPosition();
  for (int t = 0; t < triangleCount; ++t) {
    const int* index = &triangles[static_cast<size_t>(t) * 3];
    // A triangle with an index outside the vertex array is dropped, which keeps the three reads
    // below in bounds.
    if (index[0] < 0 || index[1] < 0 || index[2] < 0 || index[0] >= vertexCount || index[1] >= vertexCount ||
        index[2] >= vertexCount)
      continue;
    const VisVector_cl& a = vertices[size_t(index[0])];
    const VisVector_cl& b = vertices[size_t(index[1])];
    const VisVector_cl& c = vertices[size_t(index[2])];
    const VisVector_cl normal = (b - a).Cross(c - a).GetNormalized();
    // 0.8 is the cosine of about 37 degrees, the steepest slope accepted. Written as a negation so
    // that a NaN normal is rejected too.
    if (!(normal.z > 0.8f)) continue;
    FloorTriangle* triangle = new FloorTriangle;
    triangle->p0 = rotation * a + position;
    triangle->p1 = rotation * b + position;
    triangle->p2 = rotation * c + position;
    out.Add(triangle);
  }
}

void FloorTriangleGrid::AddActorFloors(EActor* actor, VisBaseEntity_cl* entity) {
  if (actor == nullptr || mRecords.Find(actor) != nullptr) return;
  Record* record = new Record;
  CollectFloorTriangles(entity, record->triangles);
  // Inserted even when empty, so that the Find above stops a second collection for the same actor.
  mRecords.Insert(actor, record);
  for (int i = 0; i < record->triangles.GetCount(); ++i) {
    FloorTriangle* t = record->triangles[i];
    // The triangle goes into every cell of its bounding rectangle. One reaching from x = 100 to
    // 300 and y = 0 to 50 covers columns 128 to 130 of row 128, three cells.
    const int c0 = CellIndex(std::min(t->p0.x, std::min(t->p1.x, t->p2.x)));
    const int c1 = CellIndex(std::max(t->p0.x, std::max(t->p1.x, t->p2.x)));
    const int r0 = CellIndex(std::min(t->p0.y, std::min(t->p1.y, t->p2.y)));
    const int r1 = CellIndex(std::max(t->p0.y, std::max(t->p1.y, t->p2.y)));
    for (int row = r0; row <= r1; ++row)
      for (int column = c0; column <= c1; ++column) Cell(column, row).Add(t);
  }
}

void FloorTriangleGrid::RemoveActorFloors(EActor* actor) {
  auto* node = mRecords.Find(actor);
  if (node == nullptr) return;
  Record* record = node->value;
  for (int i = 0; i < record->triangles.GetCount(); ++i) {
    FloorTriangle* t = record->triangles[i];
    // The cells are found again from the corners, so these must not change while the triangle is
    // filed; otherwise a cell would keep a dangling pointer.
    const int c0 = CellIndex(std::min(t->p0.x, std::min(t->p1.x, t->p2.x)));
    const int c1 = CellIndex(std::max(t->p0.x, std::max(t->p1.x, t->p2.x)));
    const int r0 = CellIndex(std::min(t->p0.y, std::min(t->p1.y, t->p2.y)));
    const int r1 = CellIndex(std::max(t->p0.y, std::max(t->p1.y, t->p2.y)));
    for (int row = r0; row <= r1; ++row)
      for (int column = c0; column <= c1; ++column) {
        growarray<FloorTriangle*>& cell = Cell(column, row);
        for (int k = 0; k < cell.GetCount(); ++k)
          if (cell[k] == t) {
            cell.RemoveAt(k);
            break;
          }
      }
    delete t;
  }
  delete record;
  mRecords.RemoveAt(node);
}

int FloorTriangleGrid::GetFloorCount(EActor* actor) const {
  auto* node = mRecords.Find(actor);
  return node != nullptr ? node->value->triangles.GetCount() : 0;
}

float FloorTriangleGrid::GetFloorHeight(const VisVector_cl& point) const {
  float best = -1e30f;
  const growarray<FloorTriangle*>& cell = Cell(CellIndex(point.x), CellIndex(point.y));
  for (int i = 0; i < cell.GetCount(); ++i) {
    const FloorTriangle* t = cell[i];
    // Cheap rejection first: a corner must itself lie at or below the point and above the best
    // height so far.
    const bool below = (t->p0.z <= point.z && t->p0.z > best) || (t->p1.z <= point.z && t->p1.z > best) ||
                       (t->p2.z <= point.z && t->p2.z > best);
    if (!below) continue;
    const VisVector_cl* p[3] = {&t->p0, &t->p1, &t->p2};
    bool inside = true;
    for (int e = 0; e < 3 && inside; ++e) {
      const VisVector_cl& a = *p[e];
      const VisVector_cl& b = *p[(e + 1) % 3];
      // The cross product is not negative when the point lies left of the edge or on it, which for
      // counter-clockwise corners means inside. Points on a shared edge count for both triangles,
      // leaving no gap.
      inside = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x) >= 0.0f;
    }
    if (!inside) continue;
    const float h = t->GetHeightAt(point.x, point.y);
    // One low corner does not put the plane below the point: on a slope from 0 to 100 the height
    // may be 80 above a point at 50.
    if (h <= point.z && h > best) best = h;
  }
  return best;
}

void FloorTriangleGrid::DebugDraw() const {
  const VColorRef cyan(0, 255, 255, 255);
  for (auto* n = mRecords.First(); n != nullptr; n = mRecords.Next(n))
    for (int i = 0; i < n->value->triangles.GetCount(); ++i) {
      const FloorTriangle* t = n->value->triangles[i];
      Vision::Game.DrawSingleLine(t->p0, t->p1, cyan, 2.0f);
      Vision::Game.DrawSingleLine(t->p1, t->p2, cyan, 2.0f);
      Vision::Game.DrawSingleLine(t->p2, t->p0, cyan, 2.0f);
    }
}
