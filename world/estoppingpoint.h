#pragma once
// A stopping point of the map, where vehicles stop.
#include "world/eactor.h"

class EStoppingPoint : public EActor {
 public:
  EStoppingPoint() : EActor(ACTOR_STOPPINGPOINT) {}
};
