/*
 * Answers questions about segments, small point sets and curves and keeps no state between calls.
 * The segment functions solve for a parameter along each segment, 0 at its first point and 1 at
 * its second, and turn it back into a point, which is how z is carried along. The hull merges near
 * points, sorts the rest by angle around one of them and drops corners in a single scan.
 */
#include "router/routergeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

VisVector_cl Lerp(const VisVector_cl& a, const VisVector_cl& b, float t) { return a + (b - a) * t; }

// The parameter of p on the segment b0-b1, by x, or by y when the segment
// does not run in x.
float ParameterOn(const VisVector_cl& b0, const VisVector_cl& b1, const VisVector_cl& p) {
  // The segment needs some length in x or y, or this divides by zero; IntersectSegments checks
  // that before it comes here.
  if (b1.x != b0.x) return (p.x - b0.x) / (b1.x - b0.x);
  return (p.y - b0.y) / (b1.y - b0.y);
}

// Tests only the range along the segment, not the distance from it: the caller must know already
// that p is on the line.
bool LiesOn(const VisVector_cl& b0, const VisVector_cl& b1, const VisVector_cl& p) {
  const float t = ParameterOn(b0, b1, p);
  return t >= 0.0f && t <= 1.0f;
}

// Positive when b points counter-clockwise from a, 0 when they are parallel: (1, 0) and (0, 1)
// give 1.
float CrossXY(const VisVector_cl& a, const VisVector_cl& b) { return a.x * b.y - a.y * b.x; }

}  // namespace

float SegmentDistanceXY(const VisVector_cl& a0, const VisVector_cl& a1, const VisVector_cl& b0,
                        const VisVector_cl& b1) {
  const float d1x = a1.x - a0.x, d1y = a1.y - a0.y;
  const float d2x = b1.x - b0.x, d2y = b1.y - b0.y;
  const float rx = a0.x - b0.x, ry = a0.y - b0.y;
  const float a = d1x * d1x + d1y * d1y;
  const float e = d2x * d2x + d2y * d2y;
  const float f = d2x * rx + d2y * ry;
  float s = 0.0f, t = 0.0f;
  // A segment without length has no direction to divide by, so its parameter stays 0 and only the
  // other one is solved.
  if (a <= 1e-12f && e <= 1e-12f) {
    s = t = 0.0f;
  } else if (a <= 1e-12f) {
    t = Clamp01(f / e);
  } else {
    const float c = d1x * rx + d1y * ry;
    if (e <= 1e-12f) {
      s = Clamp01(-c / a);
    } else {
      const float b = d1x * d2x + d1y * d2y;
      const float den = a * e - b * b;
      // s is the best place on a for endless lines, held to the segment; nearly parallel lines
      // have no single best place and start from a0. For a (0, 0)-(10, 0) and b (20, -5)-(20, 5),
      // s comes out as 2 and is held at 1, t is 0.5 and the distance 10.
      s = den >= 0.01f ? Clamp01((b * f - c * e) / den) : 0.0f;
      t = (b * s + f) / e;
      // When t leaves b, the nearest point of b is an end, and s has to be solved again for that
      // end; the earlier s belonged to the unclamped t.
      if (t < 0.0f) {
        t = 0.0f;
        s = Clamp01(-c / a);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = Clamp01((b - c) / a);
      }
    }
  }
  const float dx = (a0.x + d1x * s) - (b0.x + d2x * t);
  const float dy = (a0.y + d1y * s) - (b0.y + d2y * t);
  return std::sqrt(dx * dx + dy * dy);
}

int IntersectSegments(const VisVector_cl& a0, const VisVector_cl& a1, const VisVector_cl& b0, const VisVector_cl& b1,
                      VisVector_cl& out1, VisVector_cl& out2) {
  const VisVector_cl da = a1 - a0;
  const VisVector_cl db = b1 - b0;
  const float den = da.x * db.y - da.y * db.x;
  // The numerators also measure how far the lines lie apart: with den near 0, both near 0 means
  // that the segments share a line.
  const float numA = (a0.y - b0.y) * db.x - db.y * (a0.x - b0.x);
  const float numB = da.x * (a0.y - b0.y) - da.y * (a0.x - b0.x);
  if (std::fabs(den) >= 0.001f) {
    const float t = numA / den;
    const float u = numB / den;
    if (t < 0.001f || t > 0.999f || u < 0.001f || u > 0.999f) return 0;
    out1 = Lerp(a0, a1, t);
    out2 = Lerp(b0, b1, u);
    return 1;
  }
  if (std::fabs(numA) >= 0.001f || std::fabs(numB) >= 0.001f) return 0;  // parallel, apart

  // A segment without length also makes den 0, so points end up here too and are told apart before
  // ParameterOn divides.
  const bool aHasLength = da.x != 0.0f || da.y != 0.0f;
  const bool bHasLength = db.x != 0.0f || db.y != 0.0f;
  if (aHasLength && bHasLength) {
    // The ends of a as parameters on b, sorted, so the overlap runs in b's direction whatever a's
    // is. With b from x = 0 to 10 and a from 5 to 20 they are 0.5 and 2, the second is cut to 1,
    // and the overlap goes from 5 to 10.
    float s0 = ParameterOn(b0, b1, a0);
    float s1 = ParameterOn(b0, b1, a1);
    if (s0 > s1) std::swap(s0, s1);
    if (s1 < 0.0f || s0 > 1.0f) return 0;
    if (s0 < 0.001f) s0 = 0.0f;
    if (s0 > 0.999f) s0 = 1.0f;
    if (s1 < 0.001f) s1 = 0.0f;
    if (s1 > 0.999f) s1 = 1.0f;
    out1 = Lerp(b0, b1, s0);
    // Segments that only touch end to end snap to the same parameter and give one point; out2 is
    // then not written. Unlike a crossing, such a touch counts.
    if (s0 == s1) return 1;
    out2 = Lerp(b0, b1, s1);
    return 2;
  }
  if (bHasLength) {
    if (!LiesOn(b0, b1, a0)) return 0;
    out1 = a0;
    return 1;
  }
  if (aHasLength) {
    if (!LiesOn(a0, a1, b0)) return 0;
    out1 = b0;
    return 1;
  }
  // Two points must match exactly, z included.
  if (a0.x != b0.x || a0.y != b0.y || a0.z != b0.z) return 0;
  out1 = a0;
  return 1;
}

VisVector_cl CrossSegmentWithLine(const VisVector_cl& s0, const VisVector_cl& s1, const VisVector_cl& l0,
                                  const VisVector_cl& l1) {
  const float m = (l1.y - l0.y) * (s1.x - s0.x) - (l1.x - l0.x) * (s1.y - s0.y);
  if (std::fabs(m) < 0.001f) return s0;
  // Only the segment is bounded; l0 and l1 just give the line's direction and place. Segment (0,
  // 0)-(10, 0) and a line through (4, -1) and (4, 1) give m = 20 and t = 8 / 20, the point at x =
  // 4.
  const float t = ((s0.y - l0.y) * (l1.x - l0.x) - (l1.y - l0.y) * (s0.x - l0.x)) / m;
  if (t <= 0.0f) return s0;
  if (t >= 1.0f) return s1;
  VisVector_cl p = Lerp(s0, s1, t);
  p.w = 0.0f;
  return p;
}

bool PointsCoincide(const VisVector_cl& p, const VisVector_cl& q) { return (p - q).GetLength() < 0.01f; }

int ConvexHullXY(const VisVector_cl* points, int count, VisVector_cl* out) {
  if (count <= 0) return 0;
  // A box's eight corners fit the buffer on the stack; more points take the heap.
  VisVector_cl small[16];
  std::vector<VisVector_cl> large;
  VisVector_cl* kept = small;
  if (count > 16) {
    large.resize(static_cast<size_t>(count));
    kept = large.data();
  }
  int keptCount = 0;
  for (int j = 0; j < count; ++j) {
    bool later = false;
    for (int k = j + 1; k < count && !later; ++k)
      later = std::fabs(points[j].x - points[k].x) < 3.0f && std::fabs(points[j].y - points[k].y) < 3.0f;
    // Nearness is tested against all later points, dropped ones included, so chains collapse: x =
    // 0, 2, 4 at one y leaves only 4. The last point always stays, so there is a pivot below.
    if (!later) kept[keptCount++] = points[j];
  }
  int pivot = 0;
  for (int i = 1; i < keptCount; ++i)
    if (kept[i].y > kept[pivot].y) pivot = i;
  std::swap(kept[0], kept[pivot]);
  const VisVector_cl p = kept[0];

  // Every other point lies on or below the pivot's y: order them by their
  // angle from the pivot, counter-clockwise from the left horizontal to the
  // right one, nearer first on one ray.
  auto rank = [&p](const VisVector_cl& a) {
    // The cross product is 0 for two opposite horizontal directions and cannot order them; the
    // rank puts left first, then below, then right.
    if (a.y < p.y) return 1;
    return a.x < p.x ? 0 : 2;
  };
  auto before = [&p, &rank](const VisVector_cl& a, const VisVector_cl& b) {
    const int ra = rank(a), rb = rank(b);
    if (ra != rb) return ra < rb;
    if (ra == 1) {
      const float c = CrossXY(a - p, b - p);
      if (c != 0.0f) return c > 0.0f;
    }
    const VisVector_cl da = a - p, db = b - p;
    return da.x * da.x + da.y * da.y < db.x * db.x + db.y * db.y;
  };
  std::sort(kept + 1, kept + keptCount, before);

  // A counter-clockwise scan: corners that do not turn left go.
  auto leftTurn = [](const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& c) {
    // Strictly greater than 0, so a middle point on a straight edge goes as well; with nearer
    // points sorted first, the farther one replaces it.
    return CrossXY(b - a, c - a) > 0.0f;
  };
  int n = 0;
  for (int i = 0; i < keptCount; ++i) {
    const VisVector_cl& q = kept[i];
    while (n >= 2 && !leftTurn(out[n - 2], out[n - 1], q)) --n;
    out[n++] = q;
  }
  while (n >= 3 && !leftTurn(out[n - 2], out[n - 1], out[0])) --n;
  // The last loop has also removed corners on the closing edge. One or two corners can remain, for
  // example when all points merge into one.
  return n;
}

void CurveBendXY(const Bezier& curve, float span, float& bendX, float& bendY) {
  bendX = bendY = 0.0f;
  const int degree = curve.mDegree;
  if (degree < 2 || degree > 4) return;
  for (int k = 0; k + 2 <= degree; ++k) {
    const VisVector_cl& p0 = curve.mPoints[k];
    const VisVector_cl& p1 = curve.mPoints[k + 1];
    const VisVector_cl& p2 = curve.mPoints[k + 2];
    // The largest second difference over the whole curve bounds each stretch of it, x and y
    // separately.
    bendX = std::fmax(bendX, std::fabs(p2.x - 2.0f * p1.x + p0.x));
    bendY = std::fmax(bendY, std::fabs(p2.y - 2.0f * p1.y + p0.y));
  }
  // Degree 3 and span 0.5 give 6 x 0.25 x 0.125 = 0.1875; control points at x = 0, 0, 30, 30 have
  // a largest difference of 30, so bendX is 5.625.
  const float factor = static_cast<float>(degree * (degree - 1)) * span * span * 0.125f;
  bendX *= factor;
  bendY *= factor;
}
