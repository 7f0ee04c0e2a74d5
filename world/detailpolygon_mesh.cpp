// DetailPolygon: the meshes of the area and of the strip, each shape cut into
// the cells of a 128-unit grid and draped over the ground by vertical traces.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/picking.h"
#include "app/registrations/appregistrations.h"
#include "baselib/console/console.h"
#include "baselib/core/geometry.h"
#include "engine/core/visglobals.h"
#include "engine/scene/viscollisiontoolkit.h"
#include "world/detailpolygon.h"
#include "world/scenegrid.h"
#include "world/scenelink.h"

namespace detailmesh {

// Grid lines lie at multiples of this, so shapes meshed separately are still cut along the same
// lines.
constexpr float kCell = 128.0f;

// Rounds down to a grid line at or below min: 100 gives 0 and -100 gives -128. A negative value
// already on a line gains a spare cell, so -128 gives -256.
float GridStart(float min) { return (std::trunc(min / kCell) - (min < 0.0f ? 1.0f : 0.0f)) * kCell; }
// Gives a grid line strictly above max: 100 gives 128, and 128 itself gives 256. Negative values
// may gain a spare cell, as -100 gives 128.
float GridEnd(float max) { return (1.0f - std::trunc(-max / kCell)) * kCell; }

// The widest shape a mesh is cut from, in x and in y: the world's, with a cell to spare on each
// side. A wider one would take more cells than the world has (and far beyond it steps of a cell
// no longer move a float on).
constexpr float kMaxSpan = 2.0f * SceneGrid::kHalfExtent + 2.0f * kCell;

// Whether a shape of that box, grown by margin on every side, is narrow enough to be cut.
bool SpanFits(const VisVector_cl& min, const VisVector_cl& max, float margin) {
  const float width = GridEnd(max.x + margin) - GridStart(min.x - margin);
  const float depth = GridEnd(max.y + margin) - GridStart(min.y - margin);
  return width <= kMaxSpan && depth <= kMaxSpan;  // false for spans that are not numbers too
}

// A scratch outline of the given points (no undo record), its box fitted.
void Fill(Polygon& scratch, std::initializer_list<VisVector_cl> points) {
  scratch.RemoveAllPoints();
  for (const VisVector_cl& p : points) scratch.AddVertex(p.x, p.y, p.z);
  // TriangulateOnGrid takes its range of cells from this box, so a stale one would cut the wrong
  // cells.
  scratch.UpdateBoundingBox();
}

// Vectors shorter than a millionth come back unscaled, so coincident points give a direction of
// about zero instead of a division by zero.
VisVector_cl Unit2(float x, float y) {
  const float length = std::sqrt(x * x + y * y);
  return length >= 0.000001f ? VisVector_cl(x / length, y / length, 0.0f) : VisVector_cl(x, y, 0.0f);
}

// The detail level counts only while a game is linked; without one, enough points suffice.
bool AreaMeshAllowed(int points, int least) {
  if (points < least) return false;
  return !GetSceneLink().HasGame() || cvar::z4_detaillevel().GetInt() >= 2;
}

uint8_t FadeAlpha(float value) {
  const float alpha = std::trunc(value * 255.0f);
  if (!(alpha > 0.0f)) return 0;  // also a fade worked out of degenerate geometry (not a number)
  // The cap comes before the cast, as a float beyond the range of uint8_t has no defined
  // conversion. A fade of 0.5 gives 127, since 127.5 is cut off.
  return uint8_t(std::min(alpha, 255.0f));
}

// Ground-plane distance from p to the line through a and b.
float LineDistanceXY(const VisVector_cl& p, const VisVector_cl& a, const VisVector_cl& b) {
  const VisVector_cl pa(p.x, p.y, 0.0f), aa(a.x, a.y, 0.0f), bb(b.x, b.y, 0.0f);
  return PointLineDistance(pa, aa, bb);
}

}  // namespace detailmesh

// Returns 0 when the engine is not up or the trace finds nothing, so a caller cannot tell missing
// ground from ground at height 0.
float DetailPolygon::GroundHeightAt(float x, float y) {
  if (!Vision::IsInitialized()) return 0.0f;
  VisTraceLineInfo_t info;
  if (Vision::CollisionToolkit.TraceLine(VisVector_cl(x, y, 10000.0f), VisVector_cl(x, y, -30000.0f), 0xffffffffu,
                                         0xffffffffu, nullptr, nullptr, &info) != 0 ||
      !info.detected)
    return 0.0f;
  return info.touchPoint.z;
}

// Uses only x and y of the point. Without an engine or a hit the result is the zero vector, not a
// unit normal.
VisVector_cl DetailPolygon::GroundNormalAt(const VisVector_cl& point) {
  if (!Vision::IsInitialized()) return VisVector_cl(0.0f, 0.0f, 0.0f);
  VisTraceLineInfo_t info;
  if (Vision::CollisionToolkit.TraceLine(VisVector_cl(point.x, point.y, 32000.0f),
                                         VisVector_cl(point.x, point.y, -32000.0f), 0xffffffffu, 0xffffffffu, nullptr,
                                         nullptr, &info) != 0 ||
      !info.detected)
    return VisVector_cl(0.0f, 0.0f, 0.0f);
  return info.primitivePlane;
}

float DetailPolygon::DistanceToOutline(const VisVector_cl& point) const { return mOutline.GetDistance(point, true); }

// Pushes corner b outward along the bisector of its two edges. (d.y, -d.x) points to the right of
// an edge, which is outside for a counter-clockwise outline; the sign flips it for a clockwise
// one. The step along the bisector is exactly mBorderWidth, without a mitre: for a (0,0), b
// (10,0), c (10,10) and width 10, outer is about (17.07, -7.07), so the band is 7.07 wide there,
// measured across an edge.
void DetailPolygon::BorderOffset(const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& c, bool ccw,
                                 VisVector_cl& inner, VisVector_cl& outer) const {
  const VisVector_cl d1 = detailmesh::Unit2(b.x - a.x, b.y - a.y);
  const VisVector_cl d2 = detailmesh::Unit2(c.x - b.x, c.y - b.y);
  const VisVector_cl p(d1.y, -d1.x, 0.0f), q(d2.y, -d2.x, 0.0f);
  VisVector_cl n = (p + q) * (ccw ? 0.5f : -0.5f);
  n = detailmesh::Unit2(n.x, n.y);
  inner.Set(b.x, b.y, 0.0f);
  outer.Set(b.x + mBorderWidth * n.x, b.y + mBorderWidth * n.y, 0.0f);
}

// Walks round the points like a gift wrap: from the current point it takes the unused one whose
// direction turns furthest from the way back to the previous point. That puts the points of a
// convex shape in outline order. The input is rewritten only on success. Two points fail, because
// the only other one counts as the previous point.
bool DetailPolygon::OrderCellPoints(growarray<VisVector_cl>& points) {
  const int n = points.GetCount();
  if (n <= 1) return true;
  std::vector<int> chain{0};
  std::vector<bool> used(size_t(n), false);
  used[0] = true;
  int previous = n - 1, current = 0;
  auto unit = [](const VisVector_cl& v) {
    const float length = v.GetLength();
    VisVector_cl u = v;
    // Coincident points leave a zero vector here; its dot product is 0, which reads as an angle of
    // 90 degrees.
    if (length != 0.0f) {
      if (u.x != 0.0f) u.x /= length;
      if (u.y != 0.0f) u.y /= length;
      if (u.z != 0.0f) u.z /= length;
    }
    return u;
  };
  while (int(chain.size()) < n) {
    const VisVector_cl d = unit(points[previous] - points[current]);
    int best = -1;
    float bestAngle = 0.0f;
    for (int i = 0; i < n; ++i) {
      if (used[size_t(i)] || i == previous) continue;
      const VisVector_cl e = unit(points[i] - points[current]);
      // Rounding can push the dot product just past 1, where acos would return not-a-number and
      // the comparison below would skip the point.
      const float angle = std::acos(std::clamp(d.Dot(e), -1.0f, 1.0f));
      if (angle > bestAngle) {
        bestAngle = angle;
        best = i;
      }
    }
    if (best < 0) return false;
    chain.push_back(best);
    used[size_t(best)] = true;
    previous = current;
    current = best;
  }
  growarray<VisVector_cl> ordered;
  for (int index : chain) ordered.Add(points[index]);
  for (int i = 0; i < n; ++i) points[i] = ordered[i];
  return true;
}

// Appends to out, three points a triangle. On false, out may already hold triangles of earlier
// cells, so a caller that wants all or nothing must clear it. False means that the box is unusable
// or that the part of the shape in some cell cannot be drawn as one fan.
bool DetailPolygon::TriangulateOnGrid(const Polygon& q, growarray<VisVector_cl>& out) {
  if (q.GetVertexCount() == 0) return true;
  const float xStart = detailmesh::GridStart(q.mBoxMin.x), xEnd = detailmesh::GridEnd(q.mBoxMax.x);
  const float yStart = detailmesh::GridStart(q.mBoxMin.y), yEnd = detailmesh::GridEnd(q.mBoxMax.y);
  if (!std::isfinite(xStart) || !std::isfinite(xEnd) || !std::isfinite(yStart) || !std::isfinite(yEnd)) return false;
  if (!detailmesh::SpanFits(q.mBoxMin, q.mBoxMax, 0.0f)) return false;
  auto tri = [&](const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& c) {
    out.Add(a);
    out.Add(b);
    out.Add(c);
  };
  growarray<float> ts;
  growarray<int> edges;
  for (float y0 = yStart; y0 < yEnd; y0 += detailmesh::kCell) {
    const float y1 = y0 + detailmesh::kCell;
    // Neighbouring full cells of one flat height are joined into a single rectangle of two
    // triangles. Flat cells starting at x 0, 128 and 256 followed by a sloping one at 384 give one
    // rectangle from 0 to 384.
    bool run = false;
    float runX = 0.0f, runHeight = 0.0f;
    auto emitRun = [&](float x0, float h00, float h01) {
      tri(VisVector_cl(runX, y0, runHeight), VisVector_cl(runX, y1, runHeight), VisVector_cl(x0, y0, h00));
      tri(VisVector_cl(runX, y1, runHeight), VisVector_cl(x0, y1, h01), VisVector_cl(x0, y0, h00));
      run = false;
    };
    float x0 = xStart;
    for (; x0 < xEnd; x0 += detailmesh::kCell) {
      const float x1 = x0 + detailmesh::kCell;
      const bool c00 = q.IsInside(x0, y0), c10 = q.IsInside(x1, y0), c01 = q.IsInside(x0, y1), c11 = q.IsInside(x1, y1);
      ts.Clear();
      edges.Clear();
      // Two opposite corners are inside but the outline cuts the diagonal between them, so the
      // part in this cell is not convex and a fan could cover ground outside it.
      if (c10 && c01 && q.CollectEdgeCrossings(x1, y0, x0, y1, ts, edges)) return false;
      ts.Clear();
      edges.Clear();
      if (c00 && c11 && q.CollectEdgeCrossings(x0, y0, x1, y1, ts, edges)) return false;
      growarray<VisVector_cl> points;
      if (c10) points.Add(VisVector_cl(x1, y0, 0));
      if (c01) points.Add(VisVector_cl(x0, y1, 0));
      if (c00) points.Add(VisVector_cl(x0, y0, 0));
      if (c11) points.Add(VisVector_cl(x1, y1, 0));
      const float sides[4][4] = {{x1, y0, x0, y0}, {x0, y0, x0, y1}, {x0, y1, x1, y1}, {x1, y1, x1, y0}};
      for (const auto& s : sides) {
        ts.Clear();
        edges.Clear();
        if (!q.CollectEdgeCrossings(s[0], s[1], s[2], s[3], ts, edges)) continue;
        // Each crossing is a fraction along the side: 0.25 on the side from x 128 to x 0 lies at x
        // 96.
        for (int i = 0; i < ts.GetCount(); ++i)
          points.Add(VisVector_cl(s[0] + ts[i] * (s[2] - s[0]), s[1] + ts[i] * (s[3] - s[1]), 0.0f));
      }
      for (auto* node = q.GetVertices().GetHead(); node != nullptr; node = node->next) {
        const PolygonVertex* p = node->value;
        // The bounds are inclusive, so an outline vertex on a shared side goes to the cells on
        // both sides of it.
        if (p->x >= x0 && p->x <= x1 && p->y >= y0 && p->y <= y1) points.Add(VisVector_cl(p->x, p->y, 0.0f));
      }
      // Four points that are all corners mean that no outline vertex or crossing touches the cell,
      // so it is wholly covered.
      const bool full = points.GetCount() == 4 && c00 && c10 && c01 && c11;
      if (full) {
        const float h00 = GroundHeightAt(x0, y0), h10 = GroundHeightAt(x1, y0), h01 = GroundHeightAt(x0, y1),
                    h11 = GroundHeightAt(x1, y1);
        const bool flat = h00 == h10 && h00 == h01 && h00 == h11;
        if (run && flat && h00 == runHeight) continue;
        if (!run && flat) {
          run = true;
          runX = x0;
          runHeight = h00;
          continue;
        }
        // A flat cell at another height also ends the run. It is drawn by itself below and starts
        // no new run; the next flat cell can.
        if (run) emitRun(x0, h00, h01);
        tri(VisVector_cl(x0, y0, h00), VisVector_cl(x0, y1, h01), VisVector_cl(x1, y0, h10));
        tri(VisVector_cl(x0, y1, h01), VisVector_cl(x1, y1, h11), VisVector_cl(x1, y0, h10));
        continue;
      }
      // The run stops at this cell's left edge, so it must be written out before an empty cell is
      // skipped.
      if (run) emitRun(x0, GroundHeightAt(x0, y0), GroundHeightAt(x0, y1));
      if (points.GetCount() == 0) continue;
      // Ordering comes before the heights are filled in, so that the angles are measured in the
      // ground plane.
      if (!OrderCellPoints(points)) return false;
      for (int i = 0; i < points.GetCount(); ++i) points[i].z = GroundHeightAt(points[i].x, points[i].y);
      for (int i = 1; i + 1 < points.GetCount(); ++i) {
        const float cx = (points[0].x + points[i].x + points[i + 1].x) * 0.33333334f;
        const float cy = (points[0].y + points[i].y + points[i + 1].y) * 0.33333334f;
        // A fan triangle with its centre outside shows that the part in this cell is not convex;
        // the caller has to cut the shape another way.
        if (!q.IsInside(cx, cy)) return false;
        tri(points[0], points[i], points[i + 1]);
      }
    }
    // A run never outlasts its row (its last cell lies partly outside); kept
    // whole should it reach the end.
    if (run) emitRun(x0, GroundHeightAt(x0, y0), GroundHeightAt(x0, y1));
  }
  return true;
}

// Builds the inner area first and the soft band after it, so that the index alone tells opaque
// vertices from fading ones. The new mesh replaces the old one only once it is complete.
void DetailPolygon::BuildArea() {
  if (!detailmesh::AreaMeshAllowed(mOutline.GetVertexCount(), 3)) {
    HideMesh();
    return;
  }
  // The border is counted in, so that the band's pieces pass the same check later in
  // TriangulateOnGrid, whose result is not looked at there.
  if (!detailmesh::SpanFits(mOutline.mBoxMin, mOutline.mBoxMax, mBorderWidth)) {
    LogPrintf("?Detail polygon %d: its area is wider than the world (%g); it gets no mesh", mID,
              double(detailmesh::kMaxSpan));
    HideMesh();
    return;
  }
  growarray<VisVector_cl> points;
  if (!TriangulateOnGrid(mOutline, points)) {
    // The failed attempt may have left triangles behind, which would lie under those of the second
    // one. That one splits the outline into triangles, which are convex, and cuts them one by one.
    points.Clear();
    growarray<VisVector_cl> ears;
    TriangulatePolygon(mOutline, ears);
    Polygon scratch;
    scratch.mUndoable = false;
    for (int i = 0; i + 2 < ears.GetCount(); i += 3) {
      detailmesh::Fill(scratch, {ears[i], ears[i + 1], ears[i + 2]});
      TriangulateOnGrid(scratch, points);
    }
  }
  const int inside = points.GetCount();
  if (mBorderWidth > 0.0f) {
    const bool ccw = mOutline.IsCounterClockwise() != 0;
    std::vector<VisVector_cl> outline;
    for (auto* node = mOutline.GetVertices().GetHead(); node != nullptr; node = node->next)
      outline.push_back(node->value->Position());
    const size_t n = outline.size();
    Polygon scratch;
    scratch.mUndoable = false;
    for (size_t i = 0; i < n; ++i) {
      // Adding n before the subtraction keeps the unsigned index from wrapping: with 5 points, i =
      // 0 gives 4, the last point.
      const VisVector_cl& a = outline[(i + n - 1) % n];
      const VisVector_cl& b = outline[i];
      const VisVector_cl& c = outline[(i + 1) % n];
      const VisVector_cl& d = outline[(i + 2) % n];
      VisVector_cl b0, b1, c0, c1;
      BorderOffset(a, b, c, ccw, b0, b1);
      BorderOffset(b, c, d, ccw, c0, c1);
      // One band piece per outline edge. Neighbouring pieces work out their common corner from the
      // same three points, so they meet without a gap.
      detailmesh::Fill(scratch, {b0, b1, c1, c0});
      TriangulateOnGrid(scratch, points);
    }
  }
  std::vector<DetailVertex> vertices;
  vertices.reserve(size_t(points.GetCount()));
  const float spanX = mOutline.mBoxMax.x - mOutline.mBoxMin.x, spanY = mOutline.mBoxMax.y - mOutline.mBoxMin.y;
  for (int i = 0; i < points.GetCount(); ++i) {
    const VisVector_cl& p = points[i];
    DetailVertex v{};
    v.position[0] = p.x;
    v.position[1] = p.y;
    v.position[2] = p.z + mHeightOffset;
    v.colour[0] = v.colour[1] = v.colour[2] = 255;
    v.colour[3] = 255;
    if (i >= inside) {
      const float d = DistanceToOutline(p);
      // The fade reaches 0 at half the border width: with a border of 10, a distance of 2.5 gives
      // 127, and 5 or more gives 0.
      v.colour[3] = mBorderWidth > 0.0f ? detailmesh::FadeAlpha(1.0f - d / (0.5f * mBorderWidth)) : 0;
    }
    if (mFitTexture) {
      // The texture spans the outline's box once; band vertices outside the box fall below 0 or
      // above 1. A box without extent gets 0 instead of a division by zero.
      v.uv[0] = spanX != 0.0f ? (p.x - mOutline.mBoxMin.x) / spanX : 0.0f;
      v.uv[1] = spanY != 0.0f ? (p.y - mOutline.mBoxMin.y) / spanY : 0.0f;
    } else {
      // Tied to world coordinates, one unit of texture per 2048 units of ground, so neighbouring
      // polygons continue the same pattern.
      v.uv[0] = p.x / 2048.0f;
      v.uv[1] = p.y / 2048.0f;
    }
    const VisVector_cl normal = GroundNormalAt(p);
    v.normal[0] = normal.x;
    v.normal[1] = normal.y;
    v.normal[2] = normal.z;
    vertices.push_back(v);
  }
  vertices.resize(vertices.size() / 3 * 3);
  mTriangles.swap(vertices);
  UploadMesh();
}

// Goes along the path segment by segment, making a core and a soft band on either side. Unlike in
// BuildArea, opacity comes from the distance to the segment, so the order of the pieces does not
// matter.
void DetailPolygon::BuildStrip() {
  if (!detailmesh::AreaMeshAllowed(mOutline.GetVertexCount(), 2)) {
    HideMesh();
    return;
  }
  if (!detailmesh::SpanFits(mOutline.mBoxMin, mOutline.mBoxMax, mWidth + mBorderWidth)) {
    LogPrintf("?Detail polygon %d: its strip is wider than the world (%g); it gets no mesh", mID,
              double(detailmesh::kMaxSpan));
    HideMesh();
    return;
  }
  std::vector<VisVector_cl> chain;
  for (auto* node = mOutline.GetVertices().GetHead(); node != nullptr; node = node->next)
    chain.push_back(node->value->Position());
  const float w = mWidth, b = mBorderWidth;
  auto normalOf = [](const VisVector_cl& from, const VisVector_cl& to) {
    return detailmesh::Unit2(to.y - from.y, -(to.x - from.x));
  };
  std::vector<DetailVertex> vertices;
  // Needs two points, which the check for at least 2 above ensures.
  VisVector_cl n = normalOf(chain[0], chain[1]);
  float travelled = 0.0f;
  Polygon scratch;
  scratch.mUndoable = false;
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    const VisVector_cl& p = chain[i];
    const VisVector_cl& next = chain[i + 1];
    // The far end of a segment already takes the normal of the following one, and the last segment
    // keeps its own. Handed on as n, it gives the next segment the same corners, so the pieces
    // join at the bend. Going east then north, the normal turns from (0,-1) to (1,0) along the
    // first segment.
    const VisVector_cl n2 = i + 2 < chain.size() ? normalOf(next, chain[i + 2]) : normalOf(p, next);
    const VisVector_cl p1 = p - n * w, p2 = p + n * w, p3 = p - n * (w + b), p4 = p + n * (w + b);
    const VisVector_cl n1 = next - n2 * w, nn2 = next + n2 * w, n3 = next - n2 * (w + b), n4 = next + n2 * (w + b);
    growarray<VisVector_cl> points;
    detailmesh::Fill(scratch, {p1, p2, nn2, n1});
    TriangulateOnGrid(scratch, points);
    detailmesh::Fill(scratch, {p1, n1, n3, p3});
    TriangulateOnGrid(scratch, points);
    detailmesh::Fill(scratch, {p2, p4, n4, nn2});
    TriangulateOnGrid(scratch, points);
    const VisVector_cl t = detailmesh::Unit2(n3.x - p3.x, n3.y - p3.y);
    // Distances to a line carry no sign, so the zero line lies w behind p; vertices up to that far
    // behind p at a bend then do not fold back in the texture.
    const VisVector_cl base = p - t * w;
    const VisVector_cl across(base.x - t.y, base.y + t.x, 0.0f);
    for (int k = 0; k < points.GetCount() / 3 * 3; ++k) {
      VisVector_cl q = points[k];
      q.z = GroundHeightAt(q.x, q.y);
      DetailVertex v{};
      v.position[0] = q.x;
      v.position[1] = q.y;
      v.position[2] = q.z;
      v.colour[0] = v.colour[1] = v.colour[2] = 255;
      const float d = PointLineDistance(q, p, next);
      // Opaque up to w, then fading across the border: with w 150 and b 100, a distance of 200
      // gives 127. The test on b avoids a division by zero.
      v.colour[3] = d <= w ? 255 : (b > 0.0f ? detailmesh::FadeAlpha(1.0f - (d - w) / b) : 0);
      v.uv[0] = detailmesh::LineDistanceXY(q, p3, n3) / 2048.0f;
      // The length of the earlier segments is added so that the texture runs on along the path
      // instead of restarting at each point.
      v.uv[1] = (detailmesh::LineDistanceXY(q, VisVector_cl(base.x, base.y, 0.0f), across) + travelled) / 2048.0f;
      const VisVector_cl normal = GroundNormalAt(q);
      v.normal[0] = normal.x;
      v.normal[1] = normal.y;
      v.normal[2] = normal.z;
      vertices.push_back(v);
    }
    travelled += (next - p).GetLength();
    n = n2;
  }
  mTriangles.swap(vertices);
  UploadMesh();
}
