#pragma once
// A decal of the map: a texture laid onto the ground.
#include "world/eactor.h"

class Decal : public EActor {
 public:
  Decal() : EActor(ACTOR_DECAL) {}
};
