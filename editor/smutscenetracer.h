#pragma once
// SmutSceneTracer: traces against the model triangles of a placed preview scene's visible
// entities, through one tree per entity over its model's triangles in model space. Each ray is
// taken into the entity's space and tested as the engine's polygon trace tests it, so the hits
// are the engine's; only the triangles whose boxes the ray meets are tested. Hidden entities
// (a ceiling the editor hides, parts not shown) are not hit.
#include <memory>
#include <vector>

#include "editor/smuttracer.h"
#include "engine/math/vismatrix3x3.h"
#include "engine/scene/visbvh.h"

class PreviewScene;
class VisModelInterface_cl;

class SmutSceneTracer : public SmutTracer {
 public:
  // The scene's entities as it is placed now.
  explicit SmutSceneTracer(const PreviewScene& scene);
  // The given entities, as they stand.
  explicit SmutSceneTracer(const std::vector<const VisBaseEntity_cl*>& entities);

  bool Trace(const VisVector_cl& start, const VisVector_cl& end, bool withWorld, VisVector_cl& point,
             const VisBaseEntity_cl*& entity) override;
  int GetEntityCount() const { return int(mEntities.size()); }

 private:
  struct Traced {
    const VisBaseEntity_cl* entity;
    const VisModelInterface_cl* model;
    VisMatrix3x3_cl rotation;
    VisVector_cl position;
    std::unique_ptr<VisBVH> tree;
  };
  void Add(const VisBaseEntity_cl* entity);

  std::vector<Traced> mEntities;
};
