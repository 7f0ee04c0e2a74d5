#pragma once
// A virtual object of the map: an area with a terrain type of its own.
#include "world/eactor.h"

class EVirtualObject : public EActor {
 public:
  EVirtualObject() : EActor(ACTOR_VIRTUAL) {}
};
