#pragma once
// A force field of the map: pushes the objects within its radius.
#include "world/eactor.h"

class ForceField : public EActor {
 public:
  ForceField() : EActor(ACTOR_FORCEFIELD) {}
};
