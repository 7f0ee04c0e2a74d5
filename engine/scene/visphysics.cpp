#include "engine/scene/visphysics.h"

#include "engine/scene/visbaseentity.h"
#include "engine/model/vismodel.h"

bool VisPhysics_cl::GetEntityBoundingBox(const VisBaseEntity_cl* entity, VisBoundingBox_cl& box) const {
  box = VisBoundingBox_cl();
  if (!entity || !entity->GetModel()) return false;
  return entity->GetModel()->GetModelBoundingBox(box);
}
