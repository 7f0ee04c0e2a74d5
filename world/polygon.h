#pragma once
// An outline of vertices, the area and outline type that map elements hold.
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
};

class Polygon {
 public:
  // The map block's version.
  static constexpr uint32_t kMapVersion = 258;
  // The most points a map or save block may hold.
  static constexpr int32_t kMaxPoints = 65536;

  Polygon();
  ~Polygon();  // deletes the vertices
  Polygon(const Polygon&) = delete;
  Polygon& operator=(const Polygon&) = delete;

  // Appends a new point with the next point id; the box widens.
  void AddVertex(float x, float y, float z);
  void AddPoint(const VisVector_cl& point) { AddVertex(point.x, point.y, point.z); }
  // Replaces the vertices by copies of the other's (ids and selection flags
  // included) and takes its box; the change counter goes up by 2.
  void Copy(const Polygon& other);
  void CopyFrom(const Polygon& other) { Copy(other); }
  list<PolygonVertex*>& GetVertices() { return mVertices; }
  const list<PolygonVertex*>& GetVertices() const { return mVertices; }
  int GetVertexCount() const { return mVertices.GetCount(); }
  // Frees every point; the change counter goes up.
  void RemoveAllPoints();
  // Point in the outline on the ground plane by crossing count (the last
  // vertex joins the first, lower ends of edges included); false for an open
  // outline and with fewer than three vertices.
  bool IsInside(float x, float y) const;
  void UpdateBoundingBox();
  // The mean of the points; (0, 0, 0) without any.
  VisVector_cl GetCenter() const;
  // The open-chain segment (no closing edge) nearest to the position by the
  // distance of PointSegmentDistance; false with fewer than two points.
  bool FindNearestSegment(const VisVector_cl& position, float& distance, VisVector_cl& start,
                          VisVector_cl& end) const;

  // The map block; a failed read logs and leaves the points read so far.
  bool WriteMap(BLFile* file);
  bool ReadMap(BLFile* file);
  // The save state: the archive's typed values.
  bool SerializeTo(Archive& archive) const;
  bool SerializeFrom(Archive& archive);

  // The box of the vertices (empty without any).
  VisBoundingBox_cl GetBoundingBox() const;
  // The distance in the ground plane from the point to the nearest edge
  // (the last vertex joins the first); a very large value without edges.
  float GetDistance(float x, float y) const;

  // 1 when the signed area in the x-y plane (shoelace sum, closing from the
  // last vertex to the first) is positive, else 0.
  int IsCounterClockwise() const;

 private:
  list<PolygonVertex*> mVertices;  // owned

 public:
  bool mClosed = true;
  bool mUndoable = true;
  uint8_t mColor[3] = {255, 255, 255};
  VisVector_cl mBoxMin{1e30f, 1e30f, 1e30f};
  VisVector_cl mBoxMax{-1e30f, -1e30f, -1e30f};
  int32_t mChangeCount = 0;
  int32_t mNextPointId = 0;
};

// The 3-D distance from p to the point of the segment a-b that its projection
// on the ground plane picks (z interpolated), clamped to the ends.
float PointSegmentDistance(const VisVector_cl& p, const VisVector_cl& a, const VisVector_cl& b);
// That point of the segment.
VisVector_cl ClosestPointOnSegment(const VisVector_cl& p, const VisVector_cl& a, const VisVector_cl& b);

// Ear clipping into counter-clockwise triangles (three points each); true when
// the polygon was cut completely.
bool Triangulate(const Polygon& polygon, growarray<VisVector_cl>& out);
