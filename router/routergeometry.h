#pragma once
// The route finder's small functions in the ground plane (x, y; z carried
// along where said): segment distance and intersection, a line crossing a
// segment, point equality, the convex hull of a few points and how far a
// curve bends away from its chords.
#include "engine/math/visvector.h"
#include "world/geometry/bezier.h"

// Smallest distance in x-y between segment a0-a1 and segment b0-b1.
float SegmentDistanceXY(const VisVector_cl& a0, const VisVector_cl& a1, const VisVector_cl& b0, const VisVector_cl& b1);

// The intersection of segment a0-a1 with segment b0-b1: 0 none; 1 one point
// in out1 (crossing segments: out1 on a, out2 on b, each with its own
// interpolated z); 2 a collinear overlap from out1 to out2 (points of b).
// Crossings at or next to an end point (within 0.001 of the parameter range)
// do not count.
int IntersectSegments(const VisVector_cl& a0, const VisVector_cl& a1, const VisVector_cl& b0, const VisVector_cl& b1,
                      VisVector_cl& out1, VisVector_cl& out2);

// The point where the line through l0 and l1 crosses segment s0-s1, clamped
// to the segment; s0 for a line parallel to it.
VisVector_cl CrossSegmentWithLine(const VisVector_cl& s0, const VisVector_cl& s1, const VisVector_cl& l0,
                                  const VisVector_cl& l1);

// The points lie closer than 0.01 in 3-D.
bool PointsCoincide(const VisVector_cl& p, const VisVector_cl& q);

// The convex hull in x-y of count points, written to out (room for count
// points) counter-clockwise from the first point of greatest y; returns the
// corner count. Points closer than 3 units in x and y to a later point count
// once (the later one stays); corners on a straight edge are dropped.
int ConvexHullXY(const VisVector_cl* points, int count, VisVector_cl* out);

// How far the curve's x and y can stray from the chord between the ends of
// any stretch of the given parameter span: an eighth of the squared span
// times the largest second derivative, which is degree x (degree - 1) times
// the largest second difference of the control points. Both 0 for a degree
// other than 2 to 4.
void CurveBendXY(const Bezier& curve, float span, float& bendX, float& bendY);
