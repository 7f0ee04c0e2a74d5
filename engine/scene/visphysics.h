#pragma once
// Geometry queries on entities.

class VisBaseEntity_cl;
class VisBoundingBox_cl;

class VisPhysics_cl {
 public:
  // The model-space box of the entity's model; an empty box (minimum +3.4028235e38, maximum
  // -3.4028235e38) and false without a model or vertices.
  bool GetEntityBoundingBox(const VisBaseEntity_cl* entity, VisBoundingBox_cl& box) const;
};
