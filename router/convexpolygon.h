#pragma once
// The ground outline of an obstacle: a ring of corners (with heights), the
// edges between them, a limit per corner for outward offsets and the signed
// area in x-y (positive counter-clockwise). A plain value class; every change
// of the corners recomputes the edges and the area. Changing the corners of
// a polygon whose storage suffices allocates nothing.
#include "baselib/containers/array.h"
#include "engine/math/visvector.h"

class Archive;

class ConvexPolygon {
 public:
  // Most corners a saved polygon may carry.
  static constexpr int kMaxSavedCorners = 4096;

  ConvexPolygon() = default;

  // Replaces the corners; the limits become zeros.
  void SetCorners(const VisVector_cl* points, int count);
  // Appends a corner at the end of the ring with limit 0.
  void AddCorner(const VisVector_cl& point);
  void Clear();
  // The same corners, edges, limits and area, in this polygon's storage.
  void CopyFrom(const ConvexPolygon& other);
  // Ignored for an index out of range.
  void SetCornerLimit(int index, float limit);

  void UpdateArea();
  // Edge i runs from corner i to corner i + 1, the last back to corner 0;
  // resize makes the edge count equal to the corner count first.
  void UpdateEdges(bool resize);

  // Winding number in x-y.
  bool IsInside(const VisVector_cl& point) const;
  // 0 inside; otherwise the 3-D distance to the nearest point of an edge
  // (height interpolated along it); 1e30 without corners.
  float GetDistance(const VisVector_cl& point) const;
  // The distance of the point moved to corner 0's height; 0 without corners.
  float GetDistanceAtBaseHeight(const VisVector_cl& point) const;
  // The corner nearest in 3-D (the lower index on ties); -1 without corners.
  int GetNearestCorner(const VisVector_cl& point) const;
  // The segment crosses an edge properly.
  bool IntersectsSegment(float x1, float y1, float x2, float y2) const;
  // The corner moved outward by margin (capped by its limit when asked):
  // the mitre point of the two offset edges.
  VisVector_cl GetOffsetCorner(int index, float margin, bool useLimit) const;
  // Moves every corner outward along its bisector by margin (capped by its
  // limit when asked); the limits stay.
  void Grow(float margin, bool useLimits);

  // Corner count, corners, limit count, limits (typed values). The read
  // refuses a count out of range, beyond the bytes left or a limit count
  // other than the corner count (logged, polygon unchanged).
  bool SerializeTo(Archive& archive) const;
  bool SerializeFrom(Archive& archive);

  int GetCornerCount() const { return mCorners.GetCount(); }
  const VisVector_cl& GetCorner(int i) const { return mCorners[i]; }
  const VisVector_cl& GetEdge(int i) const { return mEdges[i]; }
  float GetCornerLimit(int i) const { return mLimits[i]; }
  float GetArea() const { return mArea; }
  // The x-y-z bounds of the corners; false without corners.
  bool GetBounds(VisVector_cl& min, VisVector_cl& max) const;

 private:
  growarray<VisVector_cl> mCorners;
  growarray<VisVector_cl> mEdges;
  growarray<float> mLimits;
  float mArea = 0.0f;
};
