#include "world/objecttrace.h"

#include <algorithm>
#include <cmath>

#include "engine/core/visglobals.h"
#include "engine/scene/visphysics.h"
#include "world/egenericobject.h"
#include "world/escene.h"

namespace {

// The entry parameter of the segment into the box in the object's frame, or
// a value above 1 when it misses.
float EntryParameter(EGenericObject& object, const VisVector_cl& from, const VisVector_cl& to) {
  VisBoundingBox_cl box;
  if (!Vision::Physics.GetEntityBoundingBox(object.mEntity, box) || !box.IsValid() || box.m_vMin == box.m_vMax)
    return 2.0f;
  const VisVector_cl a = object.mRotation.TransposedMul(from - object.mPosition);
  const VisVector_cl b = object.mRotation.TransposedMul(to - object.mPosition);
  float t0 = 0.0f, t1 = 1.0f;
  const float start[3] = {a.x, a.y, a.z}, delta[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
  const float lo[3] = {box.m_vMin.x, box.m_vMin.y, box.m_vMin.z}, hi[3] = {box.m_vMax.x, box.m_vMax.y, box.m_vMax.z};
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(delta[i]) < 1e-9f) {
      if (start[i] < lo[i] || start[i] > hi[i]) return 2.0f;
      continue;
    }
    float ta = (lo[i] - start[i]) / delta[i], tb = (hi[i] - start[i]) / delta[i];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return 2.0f;
  }
  return t0;
}

}  // namespace

EGenericObject* TraceObjects(const VisVector_cl& from, const VisVector_cl& to,
                             const std::vector<EGenericObject*>& skip) {
  if (gScene == nullptr) return nullptr;
  SceneGrid& grid = gScene->GetSceneGrid();
  const VisVector_cl mid = (from + to) * 0.5f;
  const float reach = 0.5f * (to - from).GetLength() + 64.0f;
  const int types = ACTOR_OBJECT | ACTOR_HOUSE | ACTOR_VEHICLE | ACTOR_PERSON | ACTOR_OPEN_HOUSE;
  if (!grid.GetActorsInArea(mid.x, mid.y, mid.z, reach, types)) return nullptr;
  std::vector<EGenericObject*> found;
  for (int i = 0; i < grid.GetResultCount(); ++i) found.push_back(static_cast<EGenericObject*>(grid.GetResult(i)));
  EGenericObject* best = nullptr;
  float bestT = 1.5f;
  for (EGenericObject* object : found) {
    if (object->mEntity == nullptr || std::find(skip.begin(), skip.end(), object) != skip.end()) continue;
    const float t = EntryParameter(*object, from, to);
    if (t <= 1.0f && t < bestT) {
      bestT = t;
      best = object;
    }
  }
  return best;
}
