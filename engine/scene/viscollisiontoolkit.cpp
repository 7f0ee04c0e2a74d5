#include "engine/scene/viscollisiontoolkit.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/visbaseentity.h"
#include "engine/core/viscore.h"
#include "engine/internal/visentitybvh.h"
#include "engine/core/visglobals.h"
#include "engine/scene/visheightfield.h"
#include "engine/internal/vistraceprimitives.h"
#include "engine/internal/vistraceexhaustive.h"
#include "engine/model/vismodel.h"
#include "engine/scene/visworld.h"
#include "engine/scene/visworldgeometry.h"

namespace {

// Which pass found a hit; of hits at equal distances the earlier pass, then the lower triangle
// number or the entity's place (HitBefore) counts, so that the answer does not depend on the order
// the trees are walked in, nor on the slots a load gave the entities.
enum TracePass { kPassWorld = 0, kPassHeightField = 1, kPassEntities = 2 };

uint64_t HitKey(int pass, int index) { return (uint64_t(uint32_t(pass)) << 32) | uint32_t(index); }

bool HitBefore(const VisTraceHit_t& a, const VisTraceHit_t& b) {
  if (a.t != b.t) return a.t < b.t;
  if ((a.key >> 32) != (b.key >> 32)) return a.key < b.key;
  if (a.nearness != b.nearness) return a.nearness < b.nearness;
  for (int k = 0; k < 3; ++k)
    if (a.place[k] != b.place[k]) return a.place[k] < b.place[k];
  return a.key < b.key;
}

// The part of the segment an entity is tested on when the nearest hit so far lies at t: a little
// beyond, so that a hit at t itself is never lost to the rounding of the entity's box test.
float EntityLimit(float t) { return std::min(1.0f, t + 1e-6f + t * 1e-6f); }

// One line trace in progress: the segment, the nearest hit so far and, when every hit is kept,
// all of them. tmax is the part of the segment still searched (1 the whole); the world pass
// leaves it to the entity pass. Exhaustive, every triangle and entity is tested on the whole
// segment, for checking the walks along the trees.
struct LineTrace {
  LineTrace(const VisVector_cl& s, const VisVector_cl& d, float length, bool keepAll, bool everything,
            std::vector<VisTraceHit_t>& out)
      : start(s), dir(d), len(length), all(keepAll), exhaustive(everything), hits(out) {}

  void Record(float t, const VisVector_cl& n, int type, VisBaseEntity_cl* ent, int prim, int surf, int tri, int pass,
              int index) {
    VisTraceHit_t h;
    h.t = t;
    h.key = HitKey(pass, index);
    h.info.detected = true;
    h.info.hitType = type;
    h.info.distance = t * len;
    h.info.touchPoint = start + dir * t;
    h.info.primitivePlane = n.Dot(dir) > 0.0f ? -n : n;
    h.info.colliderEntity = ent;
    h.info.primitiveId = prim;
    h.info.surfaceId = surf;
    h.info.triangleIndex = tri;
    if (ent != nullptr) {
      const VisVector_cl at = ent->GetPosition();
      h.nearness = (at - start).GetLengthSqr();
      h.place[0] = at.x;
      h.place[1] = at.y;
      h.place[2] = at.z;
    }
    if (all) hits.push_back(h);
    if (!found || HitBefore(h, best)) best = h;
    found = true;
  }
  // The limit of a test: the whole segment, or while only the nearest hit counts the part
  // before it.
  float Limit(float walked) const { return all || exhaustive ? 1.0f : walked; }

  const VisVector_cl start, dir;
  const float len;
  const bool all, exhaustive;
  float tmax = 1.0f;
  bool found = false;
  VisTraceHit_t best;
  std::vector<VisTraceHit_t>& hits;
};

// The world triangles whose primitive's collision mask shares a bit with worldMask: along the
// tree, or every one (each way its own instance, so that the test is inlined into its walk).
template <bool kEveryTriangle>
void TraceWorld(LineTrace& tr, unsigned int worldMask) {
  const VisWorldGeometry_t* g = Vision::World.GetGeometry();
  if (!worldMask || !g || g->bvh.IsEmpty()) return;
  const std::vector<float>& p = g->mesh.m_Positions;
  const std::vector<uint32_t>& idx = g->mesh.m_Indices;
  auto test = [&](uint32_t tri, float& tmax) {
    const uint32_t prim = g->trianglePrimitive[tri];
    if (!(g->primitiveMask[prim] & worldMask)) return;
    const uint32_t* t3 = &idx[size_t(tri) * 3];
    const VisVector_cl a = VisGetVec3(p, t3[0]), b = VisGetVec3(p, t3[1]), c = VisGetVec3(p, t3[2]);
    float t;
    if (!VisTraceTriangle(tr.start, tr.dir, a, b, c, tr.Limit(tmax), t)) return;
    tr.Record(t, (b - a).Cross(c - a).GetNormalized(), VIS_TRACETYPE_WORLD, nullptr, int(prim),
              g->mesh.m_SubMeshes[prim].m_iSurface, int(tri), kPassWorld, int(tri));
    if (!tr.all && t < tmax) tmax = t;
  };
  if constexpr (!kEveryTriangle) {
    g->bvh.Traverse(tr.start, tr.dir, tr.tmax, test);
  } else {
    for (uint32_t tri = 0; tri < g->trianglePrimitive.size(); ++tri) {
      float whole = 1.0f;
      test(tri, whole);
    }
  }
}

// The terrain counts as world geometry of collision mask 1 (no primitive, no surface); with
// every hit kept it gives its nearest one.
void TraceHeightField(LineTrace& tr, unsigned int worldMask) {
  const VisHeightField_cl& field = Vision::HeightField;
  if (!(worldMask & 1u) || !field.IsValid()) return;
  float t;
  VisVector_cl n;
  int triangle = -1;
  const bool hit = tr.exhaustive ? field.TraceLineAllCells(tr.start, tr.dir, 1.0f, t, n, triangle)
                                 : field.TraceLine(tr.start, tr.dir, tr.Limit(tr.tmax), t, n, triangle);
  if (!hit) return;
  tr.Record(t, n, VIS_TRACETYPE_WORLD, nullptr, -1, -1, triangle, kPassHeightField, triangle);
  if (!tr.all && t < tr.tmax) tr.tmax = t;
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
    const VisVector_cl &a = verts[size_t(tris[i])], &b = verts[size_t(tris[i + 1])], &c = verts[size_t(tris[i + 2])];
    if (VisTraceTriangle(o, d, a, b, c, bestT, tt)) {
      bestT = tt;
      n = (b - a).Cross(c - a).GetNormalized();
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
    if (!VisTraceBox(tr.start, tr.dir, local.Transformed(e->GetRotationMatrix(), e->GetPosition()), limit, t, n))
      return false;
    tr.Record(t, n, VIS_TRACETYPE_ENTITY, e, -1, -1, -1, kPassEntities, e->m_iSlot);
    return true;
  }
  const VisMatrix3x3_cl& r = e->GetRotationMatrix();
  const VisVector_cl lo = r.TransposedMul(tr.start - e->GetPosition());
  const VisVector_cl ld = r.TransposedMul(tr.dir);
  if (!VisTraceBox(lo, ld, local, limit, t, n)) return false;
  int triHit = -1;
  VisModelInterface_cl* model = e->GetModel();
  VisBoundingBox_cl custom;
  if (acc >= VIS_TRACEACC_POLYGONS && model && model->GetNumOfCompactTriangles() > 0 &&
      !e->GetCustomTraceBBox(custom) && !NearestModelTriangle(*model, lo, ld, limit, t, n, triHit))
    return false;
  tr.Record(t, r * n, VIS_TRACETYPE_ENTITY, e, -1, -1, triHit, kPassEntities, e->m_iSlot);
  return true;
}

// The entities whose trace mask shares a bit with entityMask, except the two ignored ones: along
// the tree, or every one.
template <bool kEveryEntity>
void TraceEntities(LineTrace& tr, unsigned int entityMask, VisBaseEntity_cl* ignore1, VisBaseEntity_cl* ignore2) {
  if (!entityMask) return;
  auto test = [&](VisBaseEntity_cl* e, float& tmax) {
    if (e == ignore1 || e == ignore2 || !(e->GetTraceBitmask() & entityMask)) return;
    float t;
    if (!TraceEntity(tr, e, tr.all || tr.exhaustive ? 1.0f : EntityLimit(tmax), t)) return;
    if (!tr.all && t < tmax) tmax = t;
  };
  VisCore& core = VisCore::Get();
  if constexpr (kEveryEntity) {
    for (VisBaseEntity_cl* e : core.m_Entities)
      if (e && !e->IsRemoved()) {
        float whole = 1.0f;
        test(e, whole);
      }
  } else {
    if (!core.m_pEntityBVH) core.m_pEntityBVH = std::make_unique<VisEntityBVH>();
    VisEntityBVH& tree = *core.m_pEntityBVH;
    tree.Update();
    tree.Traverse(tr.start, tr.dir, tr.tmax, test);
  }
}

}  // namespace

int VisCollisionToolkit_cl::Trace(const VisVector_cl& start, const VisVector_cl& end, unsigned int worldMask,
                                  unsigned int entityMask, VisBaseEntity_cl* ignore1, VisBaseEntity_cl* ignore2,
                                  VisTraceLineInfo_t* firstHit, int flags, bool exhaustive) {
  ++m_iTraceCount;
  m_LastHits.clear();
  m_Found.clear();
  if (firstHit) *firstHit = VisTraceLineInfo_t();
  const VisVector_cl dir = end - start;
  const float len = dir.GetLength();
  if (len < 1e-6f) return 1;
  LineTrace tr(start, dir, len, (flags & VIS_TRACE_ALLHITS) != 0, exhaustive, m_Found);
  if (exhaustive) TraceWorld<true>(tr, worldMask);
  else TraceWorld<false>(tr, worldMask);
  TraceHeightField(tr, worldMask);
  if (exhaustive) TraceEntities<true>(tr, entityMask, ignore1, ignore2);
  else TraceEntities<false>(tr, entityMask, ignore1, ignore2);
  if (!tr.found) return 1;
  if (tr.all) {
    // Nearest first, of equal distances by pass, place and number.
    std::sort(m_Found.begin(), m_Found.end(), HitBefore);
    m_LastHits.reserve(m_Found.size());
    for (const VisTraceHit_t& h : m_Found) m_LastHits.push_back(h.info);
  } else {
    m_LastHits.push_back(tr.best.info);
  }
  if (firstHit) *firstHit = tr.best.info;
  return 0;
}

int VisCollisionToolkit_cl::TraceLine(const VisVector_cl& start, const VisVector_cl& end, unsigned int worldMask,
                                      unsigned int entityMask, VisBaseEntity_cl* ignore1, VisBaseEntity_cl* ignore2,
                                      VisTraceLineInfo_t* firstHit, int flags) {
  return Trace(start, end, worldMask, entityMask, ignore1, ignore2, firstHit, flags, false);
}

int VisTraceLineExhaustive(const VisVector_cl& start, const VisVector_cl& end, unsigned int worldMask,
                           unsigned int entityMask, VisBaseEntity_cl* ignore1, VisBaseEntity_cl* ignore2,
                           VisTraceLineInfo_t* firstHit, int flags) {
  return Vision::CollisionToolkit.Trace(start, end, worldMask, entityMask, ignore1, ignore2, firstHit, flags, true);
}

int VisCollisionToolkit_cl::GetTraceInfoTable(VisTraceLineInfo_t* out, int maxCount) const {
  if (!out) return static_cast<int>(m_LastHits.size());
  int n = std::min(maxCount, static_cast<int>(m_LastHits.size()));
  for (int i = 0; i < n; ++i) out[i] = m_LastHits[size_t(i)];
  return n > 0 ? n : 0;
}
