#include "engine/scene/viscollisiontoolkit.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/visbaseentity.h"
#include "engine/core/viscore.h"
#include "engine/internal/visentitybvh.h"
#include "engine/core/visglobals.h"
#include "engine/scene/visheightfield.h"
#include "engine/model/vismodel.h"
#include "engine/scene/visworld.h"
#include "engine/scene/visworldgeometry.h"

namespace {

// Segment-triangle test (both sides); t along dir in [0, tmax].
bool RayTriangle(const VisVector_cl& o, const VisVector_cl& d, const VisVector_cl& a, const VisVector_cl& b,
                 const VisVector_cl& c, float tmax, float& t, VisVector_cl& normal) {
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
  t = tt;
  normal = e1.Cross(e2).GetNormalized();
  return true;
}

// Segment-box slab test; t of entry (0 when the origin is inside) and the face normal.
bool RayBox(const VisVector_cl& o, const VisVector_cl& d, const VisBoundingBox_cl& box, float tmax, float& t,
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
    float a = (box.m_vMin[k] - ok) / dk, b = (box.m_vMax[k] - ok) / dk;
    float s = -1.0f;
    if (a > b) {
      std::swap(a, b);
      s = 1.0f;
    }
    if (a > t0) {
      t0 = a;
      axis = k;
      sign = s;
    }
    if (b < t1) t1 = b;
    if (t0 > t1) return false;
  }
  t = t0;
  normal.SetZero();
  if (axis >= 0) normal[axis] = sign;
  else normal = (-d).GetNormalized();
  return true;
}

// One line trace in progress: the segment, the nearest hit so far and, when every hit is kept,
// all of them. tmax is the part of the segment still searched (1 the whole); the world pass
// leaves it to the entity pass.
struct LineTrace {
  LineTrace(const VisVector_cl& s, const VisVector_cl& d, float length, bool keepAll,
            std::vector<VisTraceLineInfo_t>& out)
      : start(s), dir(d), len(length), all(keepAll), hits(out) {
    best.distance = 1e30f;
  }

  void Record(float t, const VisVector_cl& n, int type, VisBaseEntity_cl* ent, int prim, int surf, int tri) {
    VisTraceLineInfo_t h;
    h.detected = true;
    h.hitType = type;
    h.distance = t * len;
    h.touchPoint = start + dir * t;
    h.primitivePlane = n.Dot(dir) > 0.0f ? -n : n;
    h.colliderEntity = ent;
    h.primitiveId = prim;
    h.surfaceId = surf;
    h.triangleIndex = tri;
    if (all) hits.push_back(h);
    if (h.distance < best.distance) best = h;
  }

  const VisVector_cl start, dir;
  const float len;
  const bool all;
  float tmax = 1.0f;
  VisTraceLineInfo_t best;
  std::vector<VisTraceLineInfo_t>& hits;
};

// The world triangles whose primitive's collision mask shares a bit with worldMask.
void TraceWorld(LineTrace& tr, unsigned int worldMask) {
  const VisWorldGeometry_t* g = Vision::World.GetGeometry();
  if (!worldMask || !g || g->bvh.IsEmpty()) return;
  const std::vector<float>& p = g->mesh.m_Positions;
  const std::vector<uint32_t>& idx = g->mesh.m_Indices;
  g->bvh.Traverse(tr.start, tr.dir, tr.tmax, [&](uint32_t tri, float& tmax) {
    const uint32_t prim = g->trianglePrimitive[tri];
    if (!(g->primitiveMask[prim] & worldMask)) return;
    const uint32_t* t3 = &idx[size_t(tri) * 3];
    const VisVector_cl a = VisGetVec3(p, t3[0]), b = VisGetVec3(p, t3[1]), c = VisGetVec3(p, t3[2]);
    float t;
    VisVector_cl n;
    if (!RayTriangle(tr.start, tr.dir, a, b, c, tr.all ? 1.0f : tmax, t, n)) return;
    tr.Record(t, n, VIS_TRACETYPE_WORLD, nullptr, int(prim), g->mesh.m_SubMeshes[prim].m_iSurface, int(tri));
    if (!tr.all) tmax = t;
  });
}

// The terrain counts as world geometry of collision mask 1 (no primitive, no surface); with
// every hit kept it gives its nearest one.
void TraceHeightField(LineTrace& tr, unsigned int worldMask) {
  const VisHeightField_cl& field = Vision::HeightField;
  if (!(worldMask & 1u) || !field.IsValid()) return;
  float t;
  VisVector_cl n;
  int triangle = -1;
  if (!field.TraceLine(tr.start, tr.dir, tr.all ? 1.0f : tr.tmax, t, n, triangle)) return;
  tr.Record(t, n, VIS_TRACETYPE_WORLD, nullptr, -1, -1, triangle);
  if (!tr.all) tr.tmax = t;
}

// The nearest triangle of the model (rest pose) along the segment o + d t, t up to limit, in
// model space; false when none is hit.
bool NearestModelTriangle(const VisModelInterface_cl& model, const VisVector_cl& o, const VisVector_cl& d, float limit,
                          float& t, VisVector_cl& n, int& triHit) {
  const std::vector<VisVector_cl>& verts = model.GetCompactVertices();
  const std::vector<int>& tris = model.GetCompactTriangles();
  float bestT = limit;
  bool any = false;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    float tt;
    VisVector_cl nn;
    if (RayTriangle(o, d, verts[size_t(tris[i])], verts[size_t(tris[i + 1])], verts[size_t(tris[i + 2])], bestT, tt,
                    nn)) {
      bestT = tt;
      n = nn;
      triHit = int(i / 3);
      any = true;
    }
  }
  if (any) t = bestT;
  return any;
}

// One entity by its trace accuracy: its box in world axes, its box in its own axes, or (polygon
// accuracy with a model and no custom trace box) its model's triangles. Records the hit and
// sets t; false on a miss.
bool TraceEntity(LineTrace& tr, VisBaseEntity_cl* e, float limit, float& t) {
  const int acc = e->GetTraceAccuracy();
  VisBoundingBox_cl local;
  if (acc == VIS_TRACEACC_NOCOLLISION || !e->GetTraceBoundingBox(local)) return false;
  VisVector_cl n;
  if (acc == VIS_TRACEACC_AABOX) {
    if (!RayBox(tr.start, tr.dir, local.Transformed(e->GetRotationMatrix(), e->GetPosition()), limit, t, n))
      return false;
    tr.Record(t, n, VIS_TRACETYPE_ENTITY, e, -1, -1, -1);
    return true;
  }
  const VisMatrix3x3_cl& r = e->GetRotationMatrix();
  const VisVector_cl lo = r.TransposedMul(tr.start - e->GetPosition());
  const VisVector_cl ld = r.TransposedMul(tr.dir);
  if (!RayBox(lo, ld, local, limit, t, n)) return false;
  int triHit = -1;
  VisModelInterface_cl* model = e->GetModel();
  VisBoundingBox_cl custom;
  if (acc >= VIS_TRACEACC_POLYGONS && model && model->GetNumOfCompactTriangles() > 0 &&
      !e->GetCustomTraceBBox(custom) && !NearestModelTriangle(*model, lo, ld, limit, t, n, triHit))
    return false;
  tr.Record(t, r * n, VIS_TRACETYPE_ENTITY, e, -1, -1, triHit);
  return true;
}

// The entities whose trace mask shares a bit with entityMask, except the two ignored ones.
void TraceEntities(LineTrace& tr, unsigned int entityMask, VisBaseEntity_cl* ignore1, VisBaseEntity_cl* ignore2) {
  if (!entityMask) return;
  VisCore& core = VisCore::Get();
  if (!core.m_pEntityBVH) core.m_pEntityBVH = std::make_unique<VisEntityBVH>();
  VisEntityBVH& ebvh = *core.m_pEntityBVH;
  ebvh.Update();
  ebvh.GetBVH().Traverse(tr.start, tr.dir, tr.tmax, [&](uint32_t item, float& tmax) {
    VisBaseEntity_cl* e = ebvh.GetEntity(item);
    if (e == ignore1 || e == ignore2 || e->m_bRemoved || !(e->GetTraceBitmask() & entityMask)) return;
    float t;
    if (!TraceEntity(tr, e, tr.all ? 1.0f : tmax, t)) return;
    if (!tr.all) tmax = t;
  });
}

// Nearest first; equal distances keep the order they were found in.
void SortByDistance(std::vector<VisTraceLineInfo_t>& hits) {
  std::vector<size_t> order(hits.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&hits](size_t a, size_t b) {
    if (hits[a].distance != hits[b].distance) return hits[a].distance < hits[b].distance;
    return a < b;
  });
  std::vector<VisTraceLineInfo_t> sorted;
  sorted.reserve(order.size());
  for (size_t i : order) sorted.push_back(hits[i]);
  hits.swap(sorted);
}

}  // namespace

void VisEntityBVH::Update() {
  VisCore& core = VisCore::Get();
  if (m_iBuiltVersion == core.m_iEntityChanges && m_iBuiltVersion != 0) return;
  m_Entities.clear();
  std::vector<VisBoundingBox_cl> boxes;
  for (VisBaseEntity_cl* e : core.m_Entities) {
    if (!e || e->m_bRemoved || e->GetTraceAccuracy() == VIS_TRACEACC_NOCOLLISION) continue;
    VisBoundingBox_cl local;
    if (!e->GetTraceBoundingBox(local)) continue;
    m_Entities.push_back(e);
    boxes.push_back(local.Transformed(e->GetRotationMatrix(), e->GetPosition()));
  }
  m_BVH.Build(boxes);
  m_iBuiltVersion = core.m_iEntityChanges;
}

int VisCollisionToolkit_cl::TraceLine(const VisVector_cl& start, const VisVector_cl& end, unsigned int worldMask,
                                      unsigned int entityMask, VisBaseEntity_cl* ignore1, VisBaseEntity_cl* ignore2,
                                      VisTraceLineInfo_t* firstHit, int flags) {
  ++m_iTraceCount;
  m_LastHits.clear();
  if (firstHit) *firstHit = VisTraceLineInfo_t();
  const VisVector_cl dir = end - start;
  const float len = dir.GetLength();
  if (len < 1e-6f) return 1;
  LineTrace tr(start, dir, len, (flags & VIS_TRACE_ALLHITS) != 0, m_LastHits);
  TraceWorld(tr, worldMask);
  TraceHeightField(tr, worldMask);
  TraceEntities(tr, entityMask, ignore1, ignore2);
  if (!tr.best.detected) return 1;
  if (tr.all)
    SortByDistance(m_LastHits);
  else
    m_LastHits.push_back(tr.best);
  if (firstHit) *firstHit = tr.best;
  return 0;
}

int VisCollisionToolkit_cl::GetTraceInfoTable(VisTraceLineInfo_t* out, int maxCount) const {
  if (!out) return static_cast<int>(m_LastHits.size());
  int n = std::min(maxCount, static_cast<int>(m_LastHits.size()));
  for (int i = 0; i < n; ++i) out[i] = m_LastHits[size_t(i)];
  return n > 0 ? n : 0;
}
