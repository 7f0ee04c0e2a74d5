#pragma once
// The small geometry the capsule and cylinder checks share.
#include "physics/phcollisioncontact.h"
#include "physics/phprimitives.h"

namespace phcheck {

// The part of v perpendicular to the unit axis.
inline VisVector_cl Perpendicular(const VisVector_cl& v, const VisVector_cl& axis) { return v - axis * v.Dot(axis); }

// v / length, or the zero vector for a length below 1e-6.
inline VisVector_cl Unit(const VisVector_cl& v, float length) { return length < 1e-6f ? VisVector_cl() : v / length; }

inline bool SameStrictSign(float a, float b) { return (a < 0.0f && b < 0.0f) || (a > 0.0f && b > 0.0f); }

// The point lies on the segment from v to w (within the tolerance of the sum of its distances).
inline bool OnEdge(const VisVector_cl& p, const VisVector_cl& v, const VisVector_cl& w) {
  return WithinTolerance((p - w).GetLength() + (p - v).GetLength(), (v - w).GetLength(), 0.0005f);
}

inline bool HasCornerNear(const PHCollisionContact& c, const VisVector_cl& p) {
  for (const VisVector_cl& corner : c.triangle)
    if (VectorsWithinTolerance(corner, p, 0.001f)) return true;
  return false;
}

// An earlier contact of the first count came from a triangle with both ends of the edge.
inline bool EdgeShared(const PHCollisionContact* contacts, int count, const VisVector_cl& v, const VisVector_cl& w) {
  for (int k = 0; k < count; ++k)
    if (HasCornerNear(contacts[k], v) && HasCornerNear(contacts[k], w)) return true;
  return false;
}

}  // namespace phcheck
