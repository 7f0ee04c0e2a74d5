#pragma once
// Turning or placing a unit that may already stand as asked.

#include <cstring>

#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"
#include "engine/scene/visbaseentity.h"
#include "world/egenericobject.h"

namespace actionpose {

inline bool SamePoint(const VisVector_cl& a, const VisVector_cl& b) {
  const float pa[3] = {a.x, a.y, a.z}, pb[3] = {b.x, b.y, b.z};
  return std::memcmp(pa, pb, sizeof pa) == 0;
}

inline bool SameRotation(const VisMatrix3x3_cl& a, const VisMatrix3x3_cl& b) {
  return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

// The object's transform is all in place: no physics body that may have moved
// on its own, and the entity where the object stands (not on its way there
// between two steps).
inline bool Settled(const EGenericObject& object) {
  const VisBaseEntity_cl* entity = object.mEntity;
  return !object.IsPhysicsObject() &&
         (entity == nullptr ||
          (SamePoint(entity->GetPosition(), object.mPosition) && SameRotation(entity->GetRotationMatrix(), object.mRotation)));
}

}  // namespace actionpose

// Sets the object's rotation. A settled object that has the rotation already,
// bit for bit, keeps its transform and is only marked for placement, as the
// turn would have marked it. True when the transform was set.
inline bool FaceRotation(EGenericObject& object, const VisMatrix3x3_cl& rotation) {
  if (actionpose::SameRotation(object.mRotation, rotation) && actionpose::Settled(object)) {
    object.mPlacementDirty = true;
    return false;
  }
  object.SetRotation(rotation);
  return true;
}

// Sets the object's position. A settled object that stands there already, bit
// for bit, keeps its transform; it stops interpolating and is marked for
// placement, as the move would have done. True when the transform was set.
inline bool StandAt(EGenericObject& object, const VisVector_cl& position) {
  if (actionpose::SamePoint(object.mPosition, position) && actionpose::Settled(object)) {
    object.mInterpolate = false;
    object.mPlacementDirty = true;
    return false;
  }
  object.SetPosition(position);
  return true;
}
