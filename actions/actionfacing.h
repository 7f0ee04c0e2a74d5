#pragma once
// Turning a unit that may already face the way asked.

#include <cstring>

#include "engine/math/vismatrix3x3.h"
#include "world/egenericobject.h"

// Sets the object's rotation. One that has the rotation already, bit for bit,
// keeps its transform as it is and is only marked for placement, as the turn
// would have marked it (a physics object's body may have turned on its own:
// it is always set); true when the transform was set.
inline bool FaceRotation(EGenericObject& object, const VisMatrix3x3_cl& rotation) {
  if (!object.IsPhysicsObject() && std::memcmp(object.mRotation.m, rotation.m, sizeof rotation.m) == 0) {
    object.mPlacementDirty = true;
    return false;
  }
  object.SetRotation(rotation);
  return true;
}
