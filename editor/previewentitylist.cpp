/*
 * Finds the translation that brings one preview entity's vertices onto another's, by moving each
 * model's compact vertices with its entity's pose and handing both sets to VertexSnap::Nearest.
 * The list holds plain pointers into the scene, so it must not be used after a Clear or a Build
 * that drops parts; the static snap query builds a fresh list for each call.
 */
#include "editor/previewentitylist.h"

#include "editor/previewentity.h"
#include "editor/previewscene.h"
#include "editor/vertexsnap.h"
#include "engine/model/vismodel.h"
#include "engine/scene/visbaseentity.h"

PreviewEntityList::PreviewEntityList(const PreviewScene& scene) {
  if (scene.GetMainEntity() != nullptr) mEntities.push_back(scene.GetMainEntity());
  for (const auto& [key, entity] : scene.GetParts()) mEntities.push_back(entity.get());
}

int PreviewEntityList::GetWorldVertices(const PreviewEntity& entity, std::vector<VisVector_cl>& out) {
  out.clear();
  VisBaseEntity_cl* engine = entity.GetEngineEntity();
  const VisModelInterface_cl* model = engine != nullptr ? engine->GetModel() : nullptr;
  if (model == nullptr) return 0;
  const std::vector<VisVector_cl>& vertices = model->GetCompactVertices();
  const VisMatrix3x3_cl r = entity.GetRotation();
  const VisVector_cl t = entity.GetPosition();
  out.reserve(vertices.size());
  // Quarter turn about z with position (5, 0, 0): the vertex (2, 0, 0) becomes (5, 2, 0).
  for (const VisVector_cl& p : vertices)
    out.emplace_back(r.m[0] * p.x + r.m[1] * p.y + r.m[2] * p.z + t.x, r.m[3] * p.x + r.m[4] * p.y + r.m[5] * p.z + t.y,
                     r.m[6] * p.x + r.m[7] * p.y + r.m[8] * p.z + t.z);
  return int(out.size());
}

VisVector_cl PreviewEntityList::FindSnapOffset(const PreviewEntity& entity) const {
  std::vector<VisVector_cl> moving, others, one;
  GetWorldVertices(entity, moving);
  for (const PreviewEntity* other : mEntities) {
    // Its own vertices would match themselves at distance zero.
    if (other == &entity) continue;
    GetWorldVertices(*other, one);
    others.insert(others.end(), one.begin(), one.end());
  }
  return VertexSnap::Nearest(moving, others);
}

VisVector_cl PreviewEntityList::FindSnapOffset(const PreviewScene& scene, const PrototypeChild* part) {
  const PreviewEntity* entity = scene.GetPartEntity(part);
  if (entity == nullptr) return VisVector_cl(0.0f, 0.0f, 0.0f);
  return PreviewEntityList(scene).FindSnapOffset(*entity);
}
