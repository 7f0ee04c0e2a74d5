#pragma once
// A trigger area of the map: reports the actors of its kinds inside it.
#include "world/eactor.h"

class ETrigger : public EActor {
 public:
  ETrigger() : EActor(ACTOR_TRIGGER) {}
};
