#pragma once
// Polygon: the one area and outline type of the world, an ordered list of
// points with a closed flag, a colour, a cached bounding box and a change
// counter. Area tests work in the ground plane (z plays no part). The edits
// of polygon_edit.cpp record an undoable snapshot first while the editor
// runs and the polygon is undoable.
#include <cstdint>

#include "baselib/containers/array.h"
#include "baselib/containers/list.h"
#include "engine/math/visboundingbox.h"
#include "engine/math/visvector.h"

class Archive;
class BLFile;

struct PolygonVertex {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  bool selected = false;
  int32_t id = 0;

  VisVector_cl Position() const { return VisVector_cl(x, y, z); }
};
using PolygonPoint = PolygonVertex;

class Polygon {
 public:
  // The map block's version.
  static constexpr uint32_t kMapVersion = 258;
  // The most points a map or save block may hold.
  static constexpr int32_t kMaxPoints = 65536;

  Polygon();
  // Frees the points; the editor's history drops the commands that edit it.
  virtual ~Polygon();
  Polygon(const Polygon&) = delete;
  Polygon& operator=(const Polygon&) = delete;

  // ---- contents (no undo record)
  // Appends a new point with the next point id; the box widens and the
  // change counter goes up.
  void AddVertex(float x, float y, float z);
  // Replaces the points by copies of the other's (ids and selection flags
  // included) and takes its box; the change counter goes up by 2. The closed
  // flag, the undo flag, the colour and the next id stay.
  void Copy(const Polygon& other);
  void CopyFrom(const Polygon& other) { Copy(other); }
  list<PolygonVertex*>& GetVertices() { return mVertices; }
  const list<PolygonVertex*>& GetVertices() const { return mVertices; }
  int GetVertexCount() const { return mVertices.GetCount(); }
  // The point at the position in the list, or null.
  PolygonVertex* GetPoint(int index) const;
  // Frees every point; the change counter goes up.
  void RemoveAllPoints();
  void SetColor(uint8_t red, uint8_t green, uint8_t blue);
  static void SetPointSelected(PolygonVertex* point, bool selected);
  void ClearSelection();

  // ---- edits (polygon_edit.cpp): each records its command first
  // "Add point": at the head or the tail.
  virtual PolygonVertex* AddPoint(float x, float y, float z, bool atFront = false);
  virtual PolygonVertex* AddPoint(const VisVector_cl& point, bool atFront = false) {
    return AddPoint(point.x, point.y, point.z, atFront);
  }
  // "Insert point" into the nearest edge ("Add point" with fewer than two
  // points).
  virtual PolygonVertex* InsertPoint(float x, float y, float z);
  virtual PolygonVertex* InsertPoint(const VisVector_cl& point) { return InsertPoint(point.x, point.y, point.z); }
  // "Insert point" right after the point; null when it is not in the list.
  virtual PolygonVertex* InsertPointAfter(PolygonVertex* after, float x, float y, float z);
  virtual PolygonVertex* InsertPointAfter(PolygonVertex* after, const VisVector_cl& point) {
    return InsertPointAfter(after, point.x, point.y, point.z);
  }
  // "Remove point"; the box is not recomputed.
  void RemovePoint(PolygonVertex* point);
  // "Move": every point and both box corners.
  void Move(float dx, float dy, float dz);
  // "Move point": the box is recomputed.
  void MovePoint(PolygonVertex* point, float dx, float dy, float dz);
  // "Rotate" about the centre in the ground plane, counter-clockwise seen
  // from above for positive degrees.
  void Rotate(float degrees);
  // "Subdivide": a point in every edge, bent by the outline's turning when
  // smooth (not at a zero-length edge); the box is not updated.
  void Subdivide(bool smooth);
  // "Optimize": points nearer than about 5.48 to the line of their
  // neighbours go; the first point stays; the box is not updated.
  void Optimize();
  // "To Floor": each z on the scene grid's floor (from z 32000) plus the
  // offset; the box's z range widens.
  void ToFloor(float offset);
  // "To Floor": each point on the first hit of a vertical engine trace over
  // 32000 above to 32000 below it, plus the offset; points without a hit stay.
  void ToFloorByTrace(float offset);
  // "Flatten": every z becomes the mean z.
  void Flatten();
  // The inset outline into the target (emptied first; its points added one by
  // one with AddPoint, so they are recorded there).
  void Offset(float distance, Polygon& target) const;

  // A change made from outside the edits (the closed flag): the change counter goes up.
  void MarkChanged() {
    ++mChangeCount;
    ++sChanges;
  }
  // The changes of every polygon together: unchanged, no polygon changed.
  static uint32_t GetAnyChanges() { return sChanges; }

  // ---- queries
  // Point in the outline on the ground plane by crossing count (lower ends of
  // edges included, upper ends not); false for an open outline and without
  // points.
  bool IsInside(float x, float y) const;
  void UpdateBoundingBox();
  // The mean of the points; (0, 0, 0) without any.
  VisVector_cl GetCenter() const;
  // The open-chain segment (no closing edge) nearest to the position by the
  // distance of PointSegmentDistance; false with fewer than two points.
  bool FindNearestSegment(const VisVector_cl& position, float& distance, VisVector_cl& start,
                          VisVector_cl& end) const;
  // The box of the points (empty without any).
  VisBoundingBox_cl GetBoundingBox() const;
  // The ground-plane distance from the point to the nearest edge (the closing
  // edge included); 1e30 without points.
  float GetDistance(float x, float y) const;
  // The same, but 0 for a point inside when the edge flag is false.
  float GetDistance(const VisVector_cl& point, bool edgeDistance) const;
  // 1 when the signed area in the ground plane is positive, else 0.
  int IsCounterClockwise() const;
  // The point nearest to the segment (three-dimensional, clamped to the
  // segment) within the maximum; null for none.
  PolygonVertex* FindPointNearSegment(const VisVector_cl& start, const VisVector_cl& end, float maximum) const;
  PolygonVertex* PickPoint(const VisVector_cl& start, const VisVector_cl& end) const {
    return FindPointNearSegment(start, end, 40.0f);
  }
  // The point nearest to the position, the skipped ones left out; null when
  // no other is there.
  PolygonVertex* FindNearestPoint(const VisVector_cl& position, const PolygonVertex* skip,
                                  const PolygonVertex* skip2 = nullptr) const;
  // The edge the query segment crosses first (strict crossings; edge i runs
  // from point i to the next, the last to the first): t along the query
  // segment. False, edge -1 and t 100 when none is crossed.
  bool FindFirstCrossedEdge(float x1, float y1, float x2, float y2, float& t, int& edge) const;
  // Appends every crossing's parameter and edge, then sorts both arrays
  // together by parameter (stable); true when any was added.
  bool CollectEdgeCrossings(float x1, float y1, float x2, float y2, growarray<float>& parameters,
                            growarray<int>& edges) const;

  // Editor drawing for the frame: point boxes when asked, the point numbers
  // and the lines between the points in the colour.
  void Draw(bool pointBoxes) const;

  // ---- blocks
  // The map block; a failed read logs and leaves the points read so far.
  bool WriteMap(BLFile* file);
  bool ReadMap(BLFile* file);
  // The save state: the archive's typed values.
  bool SerializeTo(Archive& archive) const;
  bool SerializeFrom(Archive& archive);

 private:
  friend class PolygonEditCommand;
  PolygonVertex* NewPoint(float x, float y, float z);
  void Widen(float x, float y, float z);
  // Hands an undo snapshot of the outline to the editor's history.
  void RecordEdit(const char* operation);

  list<PolygonVertex*> mVertices;  // owned
  // A copy held by an undo command: its going concerns no history.
  bool mSnapshot = false;

 public:
  bool mClosed = true;
  bool mUndoable = true;
  uint8_t mColor[3] = {255, 255, 255};
  VisVector_cl mBoxMin{1e30f, 1e30f, 1e30f};
  VisVector_cl mBoxMax{-1e30f, -1e30f, -1e30f};
  int32_t mChangeCount = 0;
  int32_t mNextPointId = 0;

 private:
  static inline uint32_t sChanges = 0;
};

// The 3-D distance from p to the point of the segment a-b that its projection
// on the ground plane picks (z interpolated), clamped to the ends.
float PointSegmentDistance(const VisVector_cl& p, const VisVector_cl& a, const VisVector_cl& b);
// That point of the segment.
VisVector_cl ClosestPointOnSegment(const VisVector_cl& p, const VisVector_cl& a, const VisVector_cl& b);

// Ear clipping into counter-clockwise triangles (three points each); true when
// the polygon was cut completely (the triangles found stay otherwise).
bool Triangulate(const Polygon& polygon, growarray<VisVector_cl>& out);
inline bool TriangulatePolygon(const Polygon& polygon, growarray<VisVector_cl>& out) {
  return Triangulate(polygon, out);
}
