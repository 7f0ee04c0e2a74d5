#pragma once
// Internal to the engine: the hierarchy over the traceable entities, rebuilt when any entity
// changed since the last build.

#include <vector>

#include "engine/scene/visbvh.h"

class VisBaseEntity_cl;

class VisEntityBVH {
 public:
  void Update();
  const VisBVH& GetBVH() const { return m_BVH; }
  VisBaseEntity_cl* GetEntity(uint32_t item) const { return m_Entities[item]; }

 private:
  VisBVH m_BVH;
  std::vector<VisBaseEntity_cl*> m_Entities;
  unsigned int m_iBuiltVersion = 0;
};
