#pragma once
// An outline of vertices, the area and outline type that map elements hold.
#include "baselib/containers/array.h"
#include "baselib/containers/list.h"
#include "engine/math/visboundingbox.h"
#include "engine/math/visvector.h"

struct PolygonVertex {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

class Polygon {
 public:
  Polygon();
  ~Polygon();  // deletes the vertices
  Polygon(const Polygon&) = delete;
  Polygon& operator=(const Polygon&) = delete;

  // Appends a copy of the vertex.
  void AddVertex(float x, float y, float z);
  // Replaces the vertices by copies of the other's.
  void CopyFrom(const Polygon& other);
  list<PolygonVertex*>& GetVertices() { return mVertices; }
  const list<PolygonVertex*>& GetVertices() const { return mVertices; }
  int GetVertexCount() const { return mVertices.GetCount(); }
  void RemoveAllPoints();
  // Point in the outline on the ground plane by crossing count (the last
  // vertex joins the first); false with fewer than three vertices.
  bool IsInside(float x, float y) const;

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
};

// Ear clipping into counter-clockwise triangles (three points each); true when
// the polygon was cut completely.
bool Triangulate(const Polygon& polygon, growarray<VisVector_cl>& out);
