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

// The trees of the models traced so far, each model held by a reference while its tree is kept,
// so that a preview traced every frame builds its trees once.
class SmutTreeCache {
 public:
  SmutTreeCache() = default;
  ~SmutTreeCache();
  SmutTreeCache(const SmutTreeCache&) = delete;
  SmutTreeCache& operator=(const SmutTreeCache&) = delete;

  const VisBVH& Get(const VisModelInterface_cl& model);
  void Clear();
  int GetCount() const { return int(mEntries.size()); }

 private:
  struct Entry {
    VisModelInterface_cl* model;
    std::unique_ptr<VisBVH> tree;
  };
  std::vector<Entry> mEntries;
};

class SmutSceneTracer : public SmutTracer {
 public:
  // The scene's entities as it is placed now; the trees from the cache (a cache of its own
  // without one).
  explicit SmutSceneTracer(const PreviewScene& scene, SmutTreeCache* cache = nullptr);
  // The given entities, as they stand.
  explicit SmutSceneTracer(const std::vector<const VisBaseEntity_cl*>& entities, SmutTreeCache* cache = nullptr);

  bool Trace(const VisVector_cl& start, const VisVector_cl& end, bool withWorld, VisVector_cl& point,
             const VisBaseEntity_cl*& entity) override;
  int GetEntityCount() const { return int(mEntities.size()); }
  // The nearest triangle of the tree along origin + t dir, 0 <= t <= 1; false when none.
  static bool TraceTriangles(const VisBVH& tree, const std::vector<VisVector_cl>& vertices,
                             const std::vector<int>& triangles, const VisVector_cl& origin, const VisVector_cl& dir,
                             float& t);
  // A tree over the triangles' boxes.
  static void BuildTree(const std::vector<VisVector_cl>& vertices, const std::vector<int>& triangles, VisBVH& tree);

 private:
  struct Traced {
    const VisBaseEntity_cl* entity;
    const VisModelInterface_cl* model;
    VisMatrix3x3_cl rotation;
    VisVector_cl position;
    const VisBVH* tree;
  };
  void Add(const VisBaseEntity_cl* entity);

  SmutTreeCache mOwnCache;
  SmutTreeCache* mCache;
  std::vector<Traced> mEntities;
};
