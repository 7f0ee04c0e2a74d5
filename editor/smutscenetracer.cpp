/*
 * Builds a flat list of traceable records from placed entities, then answers a segment query by
 * taking the segment into the model space of each record and keeping the nearest hit. Both
 * constructors go through Add, which filters the entities and asks the cache for the model's tree,
 * so entities with the same model share one tree. Rotation and position are copied at
 * construction: an entity moved later is still traced where it stood. A cache passed in must
 * outlive the tracer and must not be cleared while the tracer is in use.
 */
#include "editor/smutscenetracer.h"

#include <cmath>

#include "editor/previewentity.h"
#include "editor/previewscene.h"
#include "engine/model/vismodel.h"
#include "engine/scene/visbaseentity.h"

namespace {

// The segment-triangle test of the engine's polygon trace (both sides, t in [0, tmax]).
bool SmutRayTriangle(const VisVector_cl& o, const VisVector_cl& d, const VisVector_cl& a, const VisVector_cl& b,
                     const VisVector_cl& c, float tmax, float& t) {
  // Solves o + t d = a + u e1 + v e2 by Cramer's rule, leaving as soon as u or v falls outside the
  // triangle.
  const VisVector_cl e1 = b - a, e2 = c - a;
  const VisVector_cl p = d.Cross(e2);
  const float det = e1.Dot(p);
  // A determinant near 0 means a ray parallel to the plane or a triangle without area; the
  // absolute value lets both facings through.
  if (std::fabs(det) < 1e-12f) return false;
  const float inv = 1.0f / det;
  const VisVector_cl s = o - a;
  const float u = s.Dot(p) * inv;
  if (u < 0.0f || u > 1.0f) return false;
  const VisVector_cl q = s.Cross(e1);
  const float v = d.Dot(q) * inv;
  if (v < 0.0f || u + v > 1.0f) return false;
  const float tt = e2.Dot(q) * inv;
  // The negated comparison also turns away a NaN, which a plain tt < 0 would let pass.
  if (!(tt >= 0.0f) || tt > tmax) return false;
  t = tt;
  return true;
}

}  // namespace

SmutTreeCache::~SmutTreeCache() { Clear(); }

void SmutTreeCache::Clear() {
  // Gives back the reference Get took. The trees go as well, so references returned by Get dangle
  // afterwards.
  for (Entry& entry : mEntries) entry.model->Release();
  mEntries.clear();
}

// Models are told apart by address; the reference held here keeps that address from being reused
// by another model. The tree sits behind a unique_ptr, so a returned reference survives the growth
// of mEntries.
const VisBVH& SmutTreeCache::Get(const VisModelInterface_cl& model) {
  for (const Entry& entry : mEntries)
    if (entry.model == &model) return *entry.tree;
  auto* held = const_cast<VisModelInterface_cl*>(&model);
  held->AddRef();
  mEntries.push_back(Entry{held, std::make_unique<VisBVH>()});
  SmutSceneTracer::BuildTree(model.GetCompactVertices(), model.GetCompactTriangles(), *mEntries.back().tree);
  return *mEntries.back().tree;
}

void SmutSceneTracer::BuildTree(const std::vector<VisVector_cl>& vertices, const std::vector<int>& triangles,
                                VisBVH& tree) {
  std::vector<VisBoundingBox_cl> boxes;
  boxes.reserve(triangles.size() / 3);
  // One box per index triple, in order and without skipping any: TraceTriangles finds a triangle
  // again from its box number alone, box 5 being indices 15 to 17.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    VisBoundingBox_cl box;
    for (size_t k = 0; k < 3; ++k) {
      const VisVector_cl& v = vertices[size_t(triangles[i + k])];
      for (int axis = 0; axis < 3; ++axis) {
        box.m_vMin[axis] = std::min(box.m_vMin[axis], v[axis]);
        box.m_vMax[axis] = std::max(box.m_vMax[axis], v[axis]);
      }
    }
    boxes.push_back(box);
  }
  tree.Build(boxes);
}

bool SmutSceneTracer::TraceTriangles(const VisBVH& tree, const std::vector<VisVector_cl>& vertices,
                                     const std::vector<int>& triangles, const VisVector_cl& origin,
                                     const VisVector_cl& dir, float& t) {
  // dir spans the whole segment, so t = 1 is its end and nothing beyond it counts.
  float limit = 1.0f;
  bool hit = false;
  tree.Traverse(origin, dir, limit, [&](uint32_t item, float& tmax) {
    const size_t i = size_t(item) * 3;
    float found;
    if (!SmutRayTriangle(origin, dir, vertices[size_t(triangles[i])], vertices[size_t(triangles[i + 1])],
                         vertices[size_t(triangles[i + 2])], tmax, found))
      return;
    // Lowering tmax makes later triangles beat this hit, so the last one recorded is the nearest.
    tmax = found;
    t = found;
    hit = true;
  });
  return hit;
}

SmutSceneTracer::SmutSceneTracer(const PreviewScene& scene, SmutTreeCache* cache)
    : mCache(cache != nullptr ? cache : &mOwnCache) {
  if (const PreviewEntity* main = scene.GetMainEntity(); main != nullptr && main->IsVisible())
    Add(main->GetEngineEntity());
  for (const auto& [key, part] : scene.GetParts())
    if (part != nullptr && part->IsVisible()) Add(part->GetEngineEntity());
}

SmutSceneTracer::SmutSceneTracer(const std::vector<const VisBaseEntity_cl*>& entities, SmutTreeCache* cache)
    : mCache(cache != nullptr ? cache : &mOwnCache) {
  for (const VisBaseEntity_cl* entity : entities) Add(entity);
}

void SmutSceneTracer::Add(const VisBaseEntity_cl* entity) {
  // The null test has to come first, since the entity lists may hold null pointers.
  if (entity == nullptr || entity->IsRemoved() || entity->GetTraceAccuracy() < VIS_TRACEACC_POLYGONS) return;
  const VisModelInterface_cl* model = entity->GetModel();
  VisBoundingBox_cl custom;
  // An entity that reports a custom trace box is left out, as are those without a model or
  // triangles.
  if (model == nullptr || model->GetNumOfCompactTriangles() == 0 || entity->GetCustomTraceBBox(custom)) return;
  mEntities.push_back(Traced{entity, model, entity->GetRotationMatrix(), entity->GetPosition(), &mCache->Get(*model)});
}

bool SmutSceneTracer::Trace(const VisVector_cl& start, const VisVector_cl& end, bool /*withWorld*/,
                            VisVector_cl& point, const VisBaseEntity_cl*& entity) {
  const VisVector_cl dir = end - start;
  const float length = dir.GetLength();
  if (length < 1e-6f) return false;
  float bestDistance = 1e30f;
  bool found = false;
  for (const Traced& traced : mEntities) {
    // For a rotation the transpose is the inverse. The mapping is linear, so t means the same in
    // model and world space: with a length of 200, t = 0.25 is a hit at distance 50.
    const VisVector_cl lo = traced.rotation.TransposedMul(start - traced.position);
    const VisVector_cl ld = traced.rotation.TransposedMul(dir);
    float bestT = 0.0f;
    const bool hit = TraceTriangles(*traced.tree, traced.model->GetCompactVertices(),
                                    traced.model->GetCompactTriangles(), lo, ld, bestT);
    if (!hit) continue;
    const float distance = bestT * length;
    // On equal distances the earlier record wins; point and entity stay untouched when nothing is
    // hit.
    if (distance < bestDistance) {
      bestDistance = distance;
      point = start + dir * bestT;
      entity = traced.entity;
      found = true;
    }
  }
  return found;
}
