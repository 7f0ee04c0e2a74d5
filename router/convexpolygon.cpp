/*
 * Keeps a ring of corners together with the edges, limits and signed area that belong to it, and
 * answers inside, distance and offset questions about it. SetCorners, AddCorner and Grow refresh
 * the edges and then the area after changing corners. Most queries walk the corners themselves,
 * but GetOffsetCorner and Grow read the stored edges, and Grow also reads the sign of the area.
 * Loading fills a separate polygon first and copies it over once it is complete.
 */
#include "router/convexpolygon.h"

#include <cmath>

#include "baselib/console/console.h"
#include "baselib/core/geometry.h"
#include "baselib/streams/archive.h"

namespace {

float LengthXY(const VisVector_cl& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

void ConvexPolygon::SetCorners(const VisVector_cl* points, int count) {
  if (count < 0) count = 0;
  // If storage can't be had the polygon ends up empty, rather than with arrays of different
  // lengths.
  if (!mCorners.SetCount(count) || !mLimits.SetCount(count)) {
    Clear();
    return;
  }
  for (int i = 0; i < count; ++i) {
    mCorners[i] = points[i];
    mLimits[i] = 0.0f;
  }
  UpdateEdges(true);
  UpdateArea();
}

void ConvexPolygon::AddCorner(const VisVector_cl& point) {
  if (mCorners.Add(point) < 0) return;
  mLimits.Add(0.0f);
  UpdateEdges(true);
  UpdateArea();
}

void ConvexPolygon::Clear() {
  mCorners.Clear();
  mEdges.Clear();
  mLimits.Clear();
  mArea = 0.0f;
}

void ConvexPolygon::CopyFrom(const ConvexPolygon& other) {
  const int n = other.mCorners.GetCount();
  if (!mCorners.SetCount(n) || !mEdges.SetCount(other.mEdges.GetCount()) || !mLimits.SetCount(n)) {
    Clear();
    return;
  }
  for (int i = 0; i < n; ++i) {
    mCorners[i] = other.mCorners[i];
    mLimits[i] = other.mLimits[i];
  }
  for (int i = 0; i < other.mEdges.GetCount(); ++i) mEdges[i] = other.mEdges[i];
  mArea = other.mArea;
}

void ConvexPolygon::SetCornerLimit(int index, float limit) {
  if (index >= 0 && index < mLimits.GetCount()) mLimits[index] = limit;
}

void ConvexPolygon::UpdateArea() {
  const int n = mCorners.GetCount();
  if (n < 3) {
    mArea = 0.0f;
    return;
  }
  // Shoelace sum: the corners (0,0), (2,0), (2,2), (0,2) give 0 + 4 + 4 + 0 = 8, an area of 4. The
  // same ring in reverse gives -4, and Grow takes its outward side from that sign.
  float sum = 0.0f;
  for (int i = 0; i < n; ++i) {
    const VisVector_cl& a = mCorners[i];
    const VisVector_cl& b = mCorners[(i + 1) % n];
    sum += a.x * b.y - b.x * a.y;
  }
  mArea = 0.5f * sum;
}

void ConvexPolygon::UpdateEdges(bool resize) {
  const int n = mCorners.GetCount();
  if (resize && !mEdges.SetCount(n)) return;
  // Without resize only the edges that already exist are rewritten.
  const int count = mEdges.GetCount() < n ? mEdges.GetCount() : n;
  for (int i = 0; i < count; ++i) mEdges[i] = mCorners[(i + 1) % n] - mCorners[i];
}

bool ConvexPolygon::IsInside(const VisVector_cl& p) const {
  const int n = mCorners.GetCount();
  int winding = 0;
  for (int i = 0; i < n; ++i) {
    const VisVector_cl& c = mCorners[i];
    const VisVector_cl& d = mCorners[i + 1 < n ? i + 1 : 0];
    // Twice the signed area of the triangle c, d, p: positive when p lies to the left of c-d, zero
    // when it lies on the line.
    const float l = (d.x - c.x) * (p.y - c.y) - (p.x - c.x) * (d.y - c.y);
    // Each edge owns its lower end but not its upper one, so a corner level with p is counted once
    // and a level edge not at all. For p (1,1) in the square 0..2 run counter-clockwise, the
    // rising right edge gives l = 2 and adds 1, while the falling left edge also gives l = 2 and
    // takes nothing away: winding 1, inside.
    if (c.y <= p.y) {
      if (p.y < d.y && l > 0.0f) ++winding;
    } else {
      if (d.y <= p.y && l < 0.0f) --winding;
    }
  }
  return winding != 0;
}

float ConvexPolygon::GetDistance(const VisVector_cl& p) const {
  const int n = mCorners.GetCount();
  if (n == 0) return 1e30f;
  if (IsInside(p)) return 0.0f;
  float best = 1e30f;
  for (int i = 0; i < n; ++i) {
    const VisVector_cl& c = mCorners[i];
    const VisVector_cl& next = mCorners[i + 1 < n ? i + 1 : 0];
    const VisVector_cl e = next - c;
    // The projection on the edge is left multiplied by the edge's length, so it is compared with
    // the squared length. For the edge (0,0) to (10,0) and p (4,3), t is 40 of 100 and the
    // candidate lies at 0.4 of the edge. An edge with no x-y length gives t = 0 and takes its
    // first corner, which avoids dividing by zero.
    const float t = e.x * (p.x - c.x) + e.y * (p.y - c.y);
    const float lengthSqr = e.x * e.x + e.y * e.y;
    VisVector_cl candidate;
    if (t <= 0.0f)
      candidate = c;
    else if (t >= lengthSqr)
      candidate = next;
    else
      candidate = c + e * (t / lengthSqr);
    const float d = (p - candidate).GetLength();
    if (d < best) best = d;
  }
  return best;
}

float ConvexPolygon::GetDistanceAtBaseHeight(const VisVector_cl& point) const {
  if (mCorners.GetCount() == 0) return 0.0f;
  VisVector_cl p = point;
  p.z = mCorners[0].z;
  return GetDistance(p);
}

int ConvexPolygon::GetNearestCorner(const VisVector_cl& point) const {
  int best = -1;
  float bestDistance = 0.0f;
  for (int i = 0; i < mCorners.GetCount(); ++i) {
    const float d = (mCorners[i] - point).GetLength();
    if (best < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

bool ConvexPolygon::IntersectsSegment(float x1, float y1, float x2, float y2) const {
  const int n = mCorners.GetCount();
  for (int i = 0; i < n; ++i) {
    const VisVector_cl& c = mCorners[i];
    const VisVector_cl& d = mCorners[i + 1 < n ? i + 1 : 0];
    double t, x, y;
    if (IntersectSegments2D(x1, y1, x2, y2, c.x, c.y, d.x, d.y, t, x, y)) return true;
  }
  return false;
}

// Shifts both edges at the corner to their right and returns where the shifted lines cross. The
// right side is outward only on a counter-clockwise ring, so the caller must keep to that order.
// An index out of range gives a default vector.
VisVector_cl ConvexPolygon::GetOffsetCorner(int index, float margin, bool useLimit) const {
  const int n = mCorners.GetCount();
  if (index < 0 || index >= n) return VisVector_cl();
  float m = margin;
  const float limit = mLimits[index];
  // A limit of zero means no limit.
  if (useLimit && limit > 0.0f && limit < m) m = limit;
  const VisVector_cl u = mEdges[index > 0 ? index - 1 : n - 1].GetNormalized();
  const VisVector_cl w = mEdges[index].GetNormalized();
  const VisVector_cl& corner = mCorners[index];
  const VisVector_cl& next = mCorners[index + 1 < n ? index + 1 : 0];
  const VisVector_cl shiftW(w.y * m, -w.x * m, -w.z * m);
  // Close to zero when the two edges run along one line. Their offsets then have no single
  // crossing, and the corner just moves along the leaving edge's normal.
  const float den = w.y * u.x - u.y * w.x;
  if (std::fabs(den) > 0.001f) {
    // corner + m nu + s u = next + shiftW + t w, solved for t in x-y.
    const VisVector_cl p1(corner.x + u.y * m, corner.y - u.x * m, corner.z);
    const VisVector_cl p2 = next + shiftW;
    const float rx = p2.x - p1.x, ry = p2.y - p1.y;
    // At corner (2,0) of the square 0..2 with m = 1, p1 is (2,-1), p2 is (3,2) and t is -3, which
    // gives the mitre point (3,-1).
    const float t = (u.x * ry - u.y * rx) / (w.x * u.y - w.y * u.x);
    return p2 + w * t;
  }
  return corner + shiftW;
}

void ConvexPolygon::Grow(float margin, bool useLimits) {
  const int n = mCorners.GetCount();
  if (n == 0 || mEdges.GetCount() != n) return;
  // Turns the normals outward for either direction of the ring; a zero area is treated as
  // clockwise.
  const float s = mArea > 0.0f ? -1.0f : 1.0f;
  // The moves are taken from the old corners, then applied together.
  VisVector_cl small[16];
  growarray<VisVector_cl> large;
  VisVector_cl* moves = small;
  // Up to 16 corners need no allocation. If a larger ring can't get its storage, the polygon stays
  // unchanged.
  if (n > 16) {
    if (!large.SetCount(n)) return;
    moves = large.GetData();
  }
  for (int i = 0; i < n; ++i) {
    VisVector_cl a = mEdges[(i + n - 1) % n];
    VisVector_cl b = mEdges[i];
    // Heights are left out, so corners move only in x-y.
    a.z = b.z = 0.0f;
    const float la = LengthXY(a), lb = LengthXY(b);
    if (la > 0.0f) a /= la;
    if (lb > 0.0f) b /= lb;
    float m = margin;
    if (useLimits && mLimits[i] > 0.0f && mLimits[i] < m) m = mLimits[i];
    const VisVector_cl v = a + b;
    const float lv = LengthXY(v);
    if (lv > 1e-6f) {
      // The corner travels exactly m along the bisector, unlike the mitre of GetOffsetCorner: a
      // right-angled corner grown by 1 moves about 0.707 in x and in y, and its edges shift by
      // that much too.
      moves[i] = VisVector_cl(-s * v.y, s * v.x, 0.0f) * (m / lv);
    } else {
      // The edges run in opposite directions: along the arriving edge's normal.
      moves[i] = VisVector_cl(-s * a.y, s * a.x, 0.0f) * m;
    }
  }
  for (int i = 0; i < n; ++i) mCorners[i] += moves[i];
  UpdateEdges(true);
  UpdateArea();
}

bool ConvexPolygon::GetBounds(VisVector_cl& min, VisVector_cl& max) const {
  const int n = mCorners.GetCount();
  if (n == 0) return false;
  min = max = mCorners[0];
  for (int i = 1; i < n; ++i) {
    const VisVector_cl& c = mCorners[i];
    for (int axis = 0; axis < 3; ++axis) {
      if (c[axis] < min[axis]) min[axis] = c[axis];
      if (c[axis] > max[axis]) max[axis] = c[axis];
    }
  }
  return true;
}

bool ConvexPolygon::SerializeTo(Archive& archive) const {
  const int n = mCorners.GetCount();
  archive.Write(n);
  for (int i = 0; i < n; ++i) archive.Write(mCorners[i]);
  archive.Write(mLimits.GetCount());
  for (int i = 0; i < mLimits.GetCount(); ++i) archive.Write(mLimits[i]);
  return true;
}

bool ConvexPolygon::SerializeFrom(Archive& archive) {
  int n = 0;
  if (archive.Read(n) == 0) return false;
  // Checked before any storage is sized from the count, so a damaged save can't ask for a huge
  // array.
  if (n < 0 || n > kMaxSavedCorners || static_cast<int64_t>(n) * 12 > archive.GetBytesLeft()) {
    LogPrintf("?ConvexPolygon::SerializeFrom: corner count %d out of range", n);
    return false;
  }
  ConvexPolygon read;
  if (!read.mCorners.SetCount(n) || !read.mLimits.SetCount(n)) return false;
  for (int i = 0; i < n; ++i)
    if (archive.Read(read.mCorners[i]) == 0) return false;
  int m = 0;
  if (archive.Read(m) == 0) return false;
  if (m != n) {
    LogPrintf("?ConvexPolygon::SerializeFrom: %d corner limits for %d corners", m, n);
    return false;
  }
  for (int i = 0; i < m; ++i)
    if (archive.Read(read.mLimits[i]) == 0) return false;
  // Edges and area are not in the archive; they have to be worked out before CopyFrom, which takes
  // them as they stand.
  read.UpdateEdges(true);
  read.UpdateArea();
  CopyFrom(read);
  return true;
}
