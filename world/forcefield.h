#pragma once
// A force field of the map: pushes the objects within its radius. An
// explosion sets one up without adding it to the scene and hands it to the
// objects it reaches.
#include "world/eactor.h"

class ForceField : public EActor {
 public:
  ForceField() : EActor(ACTOR_FORCEFIELD) {}

  float mForce = 0.0f;
  float mDuration = 0.0f;
  float mForceFactor = 1.0f;
  int32_t mForceType = 0;
  float mRadius = 0.0f;
  int32_t mFieldType = 0;
  VisVector_cl mFieldPosition;
};
