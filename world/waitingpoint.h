#pragma once
// A waiting point of the map, where civilians wait.
#include "world/eactor.h"

class WaitingPoint : public EActor {
 public:
  WaitingPoint() : EActor(ACTOR_WAITINGPOINT) {}
};
