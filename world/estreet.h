#pragma once
// A street of the map, which the route finder drives along.
#include "world/eactor.h"

class EStreet : public EActor {
 public:
  EStreet() : EActor(ACTOR_STREET) {}
};
