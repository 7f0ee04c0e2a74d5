/*
 * Answers the entity box query from its model, leaving an empty box when there is none.
 */
#include "engine/visphysics.h"

#include "engine/visbaseentity.h"
#include "engine/vismodel.h"

bool VisPhysics_cl::GetEntityBoundingBox(const VisBaseEntity_cl* entity, VisBoundingBox_cl& box) const {
  box = VisBoundingBox_cl();
  if (!entity || !entity->GetModel()) return false;
  return entity->GetModel()->GetModelBoundingBox(box);
}
