#pragma once
// PreviewEntityList: the entities of a preview scene (the main entity first, then the parts in
// key order), for the object snap: the offset that puts an entity's nearest vertex onto the
// nearest vertex of any other entity.
#include <vector>

#include "engine/math/visvector.h"

class PreviewEntity;
class PreviewScene;
class PrototypeChild;

class PreviewEntityList {
 public:
  explicit PreviewEntityList(const PreviewScene& scene);

  // The model's vertices moved by the entity's rotation (row by row) and position; their count.
  static int GetWorldVertices(const PreviewEntity& entity, std::vector<VisVector_cl>& out);
  // Zero when the entity has no vertices or no other entity has any.
  VisVector_cl FindSnapOffset(const PreviewEntity& entity) const;
  // The snap offset of a part of the scene; zero for a part without an entity.
  static VisVector_cl FindSnapOffset(const PreviewScene& scene, const PrototypeChild* part);

  const std::vector<const PreviewEntity*>& GetEntities() const { return mEntities; }

 private:
  std::vector<const PreviewEntity*> mEntities;
};
