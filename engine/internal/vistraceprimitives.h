#pragma once
// Internal to the engine: the exact tests of the line traces (segment against triangle and box),
// shared by the toolkit, the terrain and the exhaustive trace, and the margin of the boxes that
// the trace trees keep.
//
// A triangle's hit is refused when its point lies farther than the margin outside the triangle's
// own box (only rounding puts it there, for a segment nearly in the triangle's plane); the trees
// keep every box widened by twice the margin. So a walk down a tree meets every hit the test
// accepts, and the accelerated trace finds exactly what testing everything finds.

#include <algorithm>
#include <cmath>

#include "engine/math/visboundingbox.h"
#include "engine/math/visvector.h"

// The margin of a box: 0.05 units plus 1e-5 of its largest coordinate. The fixed part covers the
// rounding of segments that start or end far away (up to some 100,000 units out).
inline float VisTraceMargin(const VisVector_cl& lo, const VisVector_cl& hi) {
  float m = 0.0f;
  for (int k = 0; k < 3; ++k) m = std::max(m, std::max(std::fabs(lo[k]), std::fabs(hi[k])));
  return 0.05f + 1e-5f * m;
}

// A tree's box of an item: the box widened by twice its margin, taken for coordinates of at
// least atLeast (an empty box stays empty).
inline VisBoundingBox_cl VisTraceTreeBox(const VisBoundingBox_cl& box, float atLeast = 0.0f) {
  if (!box.IsValid()) return box;
  const float m = 2.0f * std::max(VisTraceMargin(box.m_vMin, box.m_vMax), 0.05f + 1e-5f * atLeast);
  return VisBoundingBox_cl(box.m_vMin - VisVector_cl(m, m, m), box.m_vMax + VisVector_cl(m, m, m));
}

// Segment o + d t against the triangle a b c (both sides), 0 <= t <= tmax.
inline bool VisTraceTriangle(const VisVector_cl& o, const VisVector_cl& d, const VisVector_cl& a, const VisVector_cl& b,
                             const VisVector_cl& c, float tmax, float& t) {
  const VisVector_cl e1 = b - a, e2 = c - a;
  const VisVector_cl p = d.Cross(e2);
  const float det = e1.Dot(p);
  if (std::fabs(det) < 1e-12f) return false;
  const float inv = 1.0f / det;
  const VisVector_cl s = o - a;
  const float u = s.Dot(p) * inv;
  if (u < 0.0f || u > 1.0f) return false;
  const VisVector_cl q = s.Cross(e1);
  const float v = d.Dot(q) * inv;
  if (v < 0.0f || u + v > 1.0f) return false;
  const float tt = e2.Dot(q) * inv;
  if (tt < 0.0f || tt > tmax) return false;
  const VisVector_cl hit = o + d * tt;
  const VisVector_cl lo(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::min({a.z, b.z, c.z}));
  const VisVector_cl hi(std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y}), std::max({a.z, b.z, c.z}));
  const float m = VisTraceMargin(lo, hi);
  for (int k = 0; k < 3; ++k)
    if (!(hit[k] >= lo[k] - m && hit[k] <= hi[k] + m)) return false;
  t = tt;
  return true;
}

// Segment-box slab test, 0 <= t <= tmax: t of entry (0 when the origin is inside) and the face
// normal (against the segment when it starts inside).
inline bool VisTraceBox(const VisVector_cl& o, const VisVector_cl& d, const VisBoundingBox_cl& box, float tmax, float& t,
                        VisVector_cl& normal) {
  float t0 = 0.0f, t1 = tmax;
  int axis = -1;
  float sign = 0.0f;
  for (int k = 0; k < 3; ++k) {
    const float dk = d[k], ok = o[k];
    if (std::fabs(dk) < 1e-12f) {
      if (ok < box.m_vMin[k] || ok > box.m_vMax[k]) return false;
      continue;
    }
    float lo = (box.m_vMin[k] - ok) / dk, hi = (box.m_vMax[k] - ok) / dk;
    float s = -1.0f;
    if (lo > hi) {
      std::swap(lo, hi);
      s = 1.0f;
    }
    if (lo > t0) {
      t0 = lo;
      axis = k;
      sign = s;
    }
    if (hi < t1) t1 = hi;
    if (t0 > t1) return false;
  }
  t = t0;
  normal.SetZero();
  if (axis >= 0) normal[axis] = sign;
  else normal = (-d).GetNormalized();
  return true;
}
