#pragma once
// A polygon object: a closed outline of vertices.
#include "baselib/containers/array.h"
#include "baselib/containers/list.h"
#include "engine/math/visvector.h"
#include "world/eactor.h"

struct PolygonVertex {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

class Polygon : public EActor {
 public:
  Polygon();
  ~Polygon() override;  // deletes the vertices

  // Appends a copy of the vertex.
  void AddVertex(float x, float y, float z);
  list<PolygonVertex*>& GetVertices() { return mVertices; }
  const list<PolygonVertex*>& GetVertices() const { return mVertices; }
  int GetVertexCount() const { return mVertices.GetCount(); }

  // 1 when the signed area in the x-y plane (shoelace sum, closing from the
  // last vertex to the first) is positive, else 0.
  int IsCounterClockwise() const;

 private:
  list<PolygonVertex*> mVertices;  // owned
};

// Ear clipping into counter-clockwise triangles (three points each); true when
// the polygon was cut completely.
bool Triangulate(const Polygon& polygon, growarray<VisVector_cl>& out);
