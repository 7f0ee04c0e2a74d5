/*
 * Turns screen points into world points and holds the plane, triangle and mesh geometry used
 * around that. A pick takes a camera, builds a long ray from it, traces the ray with the engine's
 * collision toolkit and may then lift the hit to a surface height reported by the services. The
 * installed service table is the only state kept here, and its pointers are tested before use, so
 * a function falls back to a default while one is empty.
 */
#include "app/picking.h"

#include <cmath>
#include <vector>

#include "app/pickingservices.h"
#include "app/vgeometryhelper.h"
#include "engine/core/vision.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
PickingServices gPickingServices;

// The z part of the cross product: positive when v is turned counter-clockwise from u, as (1, 0)
// and (0, 1) give 1.
float CrossXY(const VisVector_cl& u, const VisVector_cl& v) { return u.x * v.y - u.y * v.x; }

VisVector_cl Normalised(const VisVector_cl& v) {
  VisVector_cl n = v;
  const float length = n.GetLength();
  if (length > 0.0f) n /= length;
  return n;
}

// The direction of the view ray through a screen point.
VisVector_cl ScreenRayDirection(const VisMatrix3x3_cl& m, float zoom, float width, float height, float x, float y) {
  const float c = height / 2.0f - y;
  const float e = width / 2.0f - x;
  // The local axes run x ahead, y left, z up. The screen's centre has e = c = 0 and so looks
  // straight ahead; a larger b narrows the view.
  const float b = width * zoom * 0.003125f;
  return Normalised(m * VisVector_cl(b, e, c));
}

bool RayAtHeight(const VisVector_cl& start, const VisVector_cl& d, float h, VisVector_cl& out) {
  if (std::fabs(d.z) < 0.0001f) return false;
  // From z = 100 with d.z = -0.5, the height 0 is reached at t = 200. The sign of t is not tested,
  // so the whole line counts.
  const float t = (h - start.z) / d.z;
  out = start + d * t;
  return true;
}

}  // namespace

bool TraceFirstHit(const VisVector_cl& start, const VisVector_cl& end, VisVector_cl& hit) {
  VisTraceLineInfo_t info;
  if (Vision::CollisionToolkit.TraceLine(start, end, 0xffffffffu, 0xffffffffu, nullptr, nullptr, &info) != 0)
    return false;
  if (!info.detected) return false;
  hit = info.touchPoint;
  return true;
}

void GetPickRayFromCamera(float screenX, float screenY, const VisVector_cl& position, const VisMatrix3x3_cl& rotation,
                          VisVector_cl& start, VisVector_cl& end) {
  float fovX = 90.0f, fovY = 73.74f;
  Vision::Renderer.GetFinalFOV(fovX, fovY);
  float w = 800.0f, h = 600.0f;
  if (VisRenderContext_cl* main = VisRenderContext_cl::GetMainRenderContext()) {
    int x = 0, y = 0, iw = 0, ih = 0;
    main->GetViewport(x, y, iw, ih);
    // A viewport without a size keeps 800 x 600, so the divisions below never see a zero.
    if (iw > 0 && ih > 0) w = static_cast<float>(iw), h = static_cast<float>(ih);
  }
  VisVector_cl direction;
  // Pixels become -1 to 1 across the viewport: at a width of 800, x = 400 gives 0 and x = 600
  // gives 0.5.
  VGeometryHelper::GetViewRayDirection(direction, rotation, fovX, fovY, screenX / (w * 0.5f) - 1.0f,
                                       screenY / (h * 0.5f) - 1.0f);
  start = position;
  end = position + direction * 32000.0f;
}

void GetPickRay(float screenX, float screenY, VisVector_cl& start, VisVector_cl& end) {
  // Equal ends are the sign for "no camera": PickFloorPoint compares them to tell an early return
  // from a real ray.
  start.SetZero();
  end.SetZero();
  VisVector_cl position;
  VisMatrix3x3_cl rotation;
  if (gPickingServices.pickCamera == nullptr || !gPickingServices.pickCamera(position, rotation)) {
    VisContextCamera_cl* camera = Vision::Camera.GetMainCamera();
    if (camera == nullptr) return;
    position = camera->GetPosition();
    rotation = camera->GetRotation();
  }
  GetPickRayFromCamera(screenX, screenY, position, rotation, start, end);
}

bool PickFloorPoint(float screenX, float screenY, VisVector_cl& out) {
  VisVector_cl start, end;
  GetPickRay(screenX, screenY, start, end);
  if (start == end) return false;
  VisVector_cl hit;
  if (!TraceFirstHit(start, end, hit)) return false;
  out = hit;
  if (gPickingServices.surfaceHeights == nullptr) return true;
  float heights[64];
  const int n = gPickingServices.surfaceHeights(hit.x, hit.y, 20.0f, heights, 64);
  // The second bound keeps the loop inside the array whatever count the service returns.
  for (int i = 0; i < n && i < 64; ++i) {
    VisVector_cl raised;
    // The raised point is taken on the pick ray, not straight above the hit, so it stays under the
    // same screen point. Comparing with out, not hit, keeps the highest: heights 12 and 11 over a
    // hit at 10 end at 12.
    if (RayAtHeight(start, Normalised(end - start), heights[i], raised) && raised.z >= out.z) out = raised;
  }
  return true;
}

float FloorF(float x) { return std::floor(x); }

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
int32_t RoundToInt(float x) { return static_cast<int32_t>(std::floor(x + 0.5f)); }

void SegmentClosestPoint(VisVector_cl& out, const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& p) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float qx = p.x - a.x, qy = p.y - a.y;
  const float t1 = qx * dx + qy * dy;
  const float lengthSqr = dx * dx + dy * dy;
  // t1 is the position along the segment times its squared length, so both ends can be tested
  // before dividing. When A and B coincide in x-y, t1 is 0 and this exit keeps the division below
  // from a zero length.
  if (t1 <= 0.0f) {
    out = a;
    return;
  }
  if (t1 >= lengthSqr) {
    out = b;
    return;
  }
  const float t = t1 / lengthSqr;
  out = VisVector_cl(a.x + t * dx, a.y + t * dy, a.z + t * (b.z - a.z));
}

float PointLineDistance(const VisVector_cl& p, const VisVector_cl& a, const VisVector_cl& b) {
  const VisVector_cl u = Normalised(b - a);
  return (p - a).Cross(u).GetLength();
}

float PointSegmentDistanceXY(const VisVector_cl& p, const VisVector_cl& a, const VisVector_cl& b) {
  const VisVector_cl d(b.x - a.x, b.y - a.y, 0.0f);
  const VisVector_cl q(p.x - a.x, p.y - a.y, 0.0f);
  const float lengthSqr = d.x * d.x + d.y * d.y;
  if (lengthSqr <= 0.0f) return 1000000.0f;
  const float t = (q.x * d.x + q.y * d.y) / lengthSqr;
  // Written as a negation so that a t that is not a number is turned away too.
  if (!(t > 0.0f && t < 1.0f)) return 1000000.0f;
  // For P = (3, 4) and the segment (0, 0) to (10, 0), t is 0.3 and the distance is 4.
  return std::fabs(CrossXY(q, Normalised(d)));
}

bool PointInTriangleXY(const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& c, const VisVector_cl& p) {
  return CrossXY(b - a, p - a) >= 0.0f && CrossXY(c - b, p - b) >= 0.0f && CrossXY(a - c, p - c) >= 0.0f;
}

bool Triangulate(const std::vector<VisVector_cl>& points, bool ccw, growarray<VisVector_cl>& out) {
  int n = static_cast<int>(points.size());
  if (n <= 2) return false;
  std::vector<int> index(static_cast<size_t>(n));
  // The index list always runs counter-clockwise, which isEar relies on. Cutting an ear erases
  // from this list and leaves the caller's points alone.
  for (int i = 0; i < n; ++i) index[static_cast<size_t>(i)] = ccw ? i : n - 1 - i;
  auto at = [&](int i) -> const VisVector_cl& { return points[static_cast<size_t>(index[static_cast<size_t>(i)])]; };
  auto isEar = [&](int prev, int cur, int next) {
    const VisVector_cl& a = at(prev);
    const VisVector_cl& b = at(cur);
    const VisVector_cl& c = at(next);
    // A negative turn is an inward corner. A straight one passes, so points in a line can be cut
    // off as a flat triangle.
    if (CrossXY(b - a, c - a) < 0.0f) return false;
    for (int k = 0; k < n; ++k) {
      if (k == prev || k == cur || k == next) continue;
      if (PointInTriangleXY(a, b, c, at(k))) return false;
    }
    return true;
  };
  // Counts the tries left since the last ear. An outline in which no corner qualifies ends the
  // loop this way; the result is then false, and the triangles found so far stay in out.
  int guard = 2 * n;
  int cursor = n - 1;
  while (n > 2 && guard >= 1) {
    const int prev = cursor < n ? cursor : 0;
    int cur = prev + 1;
    if (cur >= n) cur = 0;
    int next = cur + 1;
    if (next >= n) next = 0;
    if (isEar(prev, cur, next)) {
      out.Add(at(prev));
      out.Add(at(cur));
      out.Add(at(next));
      index.erase(index.begin() + cur);
      --n;
      guard = 2 * n;
    }
    --guard;
    // After a cut, cur already names the following point. A square 0, 1, 2, 3 gives the triangles
    // 3, 0, 1 and 1, 2, 3.
    cursor = cur;
  }
  return n <= 2;
}

void BuildCone(const VisVector_cl& d, float length, int segments, array<VisVector_cl>& out) {
  if (segments < 0) segments = 0;
  out.Reallocate(6 * segments);
  const float r = 0.2f * length;
  const float s = kTwoPi / static_cast<float>(segments > 0 ? segments : 1);
  // The side axis comes from the x and y of d, which are zero for d = (0, 0, 1). The cone is built
  // along z, so it needs no turning there. The test expects d to have unit length.
  const bool turn = std::fabs(d.z) < 1.0f;
  VisVector_cl axisA, axisB;
  if (turn) {
    axisA = Normalised(VisVector_cl(-d.y, d.x, 0.0f));
    axisB = d.Cross(axisA);
  }
  auto place = [&](const VisVector_cl& p) { return turn ? axisA * p.x + axisB * p.y + d * p.z : p; };
  for (int i = 0; i < segments; ++i) {
    float a1 = static_cast<float>(i) * s;
    float a2 = static_cast<float>(i + 1) * s;
    // A negative length puts the tip on the other side of the base; swapping the angles reverses
    // the point order so that the faces still look outwards.
    if (length <= 0.0f) std::swap(a1, a2);
    const VisVector_cl r1(r * std::cos(a1), r * std::sin(a1), 0.0f);
    const VisVector_cl r2(r * std::cos(a2), r * std::sin(a2), 0.0f);
    // Two triangles per segment: a slice of the base, then a slice of the side up to the tip.
    const VisVector_cl points[6] = {r1, VisVector_cl(), r2, r2, VisVector_cl(0.0f, 0.0f, length), r1};
    for (int k = 0; k < 6; ++k) out[i * 6 + k] = place(points[k]);
  }
}

bool IntersectLinePlane(const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& plane, VisVector_cl& out) {
  const VisVector_cl n = Normalised(VisVector_cl(plane.x, plane.y, plane.z));
  const float m = (b - a).Dot(n);
  if (std::fabs(m) < 0.001f) return false;
  // t is the fraction of the way from A to B and may lie outside 0 to 1. For z from 10 to 0 and
  // the plane z = 4 (w = -4), m is -10 and t is 0.6.
  const float t = -(a.Dot(n) + plane.w) / m;
  out = a + (b - a) * t;
  return true;
}

float GroundHeightAt(float x, float y) {
  VisVector_cl hit;
  if (!TraceFirstHit(VisVector_cl(x, y, 32000.0f), VisVector_cl(x, y, -32000.0f), hit)) return 0.0f;
  return hit.z;
}

float GroundHeightAtPoint(const VisVector_cl& v) { return GroundHeightAt(v.x, v.y); }

void TraceCameraView(VisVector_cl& out) {
  out.SetZero();
  VisContextCamera_cl* camera = Vision::Camera.GetMainCamera();
  if (camera == nullptr) return;
  const VisVector_cl position = camera->GetPosition();
  const VisVector_cl end = position + camera->GetRotation().GetColumn(0) * 30000.0f;
  VisVector_cl hit;
  if (TraceFirstHit(position, end, hit)) out = hit;
}

bool PickPointAtHeight(float screenX, float screenY, float h, VisVector_cl& out) {
  VisVector_cl start, end;
  GetPickRay(screenX, screenY, start, end);
  return RayAtHeight(start, Normalised(end - start), h, out);
}

void ScreenRayEnd(const VisVector_cl& position, const VisMatrix3x3_cl& rotation, float zoom, float width, float height,
                  float screenX, float screenY, VisVector_cl& out) {
  out = position + ScreenRayDirection(rotation, zoom, width, height, screenX, screenY) * 32000.0f;
}

bool ScreenRayToHeight(const VisVector_cl& position, const VisMatrix3x3_cl& rotation, float zoom, float width,
                       float height, float screenX, float screenY, float h, VisVector_cl& out) {
  return RayAtHeight(position, ScreenRayDirection(rotation, zoom, width, height, screenX, screenY), h, out);
}

void SetPickingServices(const PickingServices& services) { gPickingServices = services; }
const PickingServices& GetPickingServices() { return gPickingServices; }

void DrawGroundCircle(const VisVector_cl& centre, float radius, int segments, int red, int green, int blue,
                      float width) {
  if (segments <= 0) return;
  const float step = kTwoPi / static_cast<float>(segments);
  auto pointAt = [&](float angle) {
    VisVector_cl p(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), 32000.0f);
    p.z = gPickingServices.floorHeight != nullptr ? gPickingServices.floorHeight(p) : 0.0f;
    return p;
  };
  for (int i = 0; i < segments; ++i) {
    const VisVector_cl a = pointAt(static_cast<float>(i) * step);
    const VisVector_cl b = pointAt(static_cast<float>(i + 1) * step);
    if (gPickingServices.drawLine != nullptr)
      gPickingServices.drawLine(a.x, a.y, a.z, b.x, b.y, b.z, red, green, blue, width);
  }
}
