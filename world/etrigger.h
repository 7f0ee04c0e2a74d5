#pragma once
// A trigger area of the map: reports the actors of its kinds inside it.
#include "baselib/containers/array.h"
#include "world/eactor.h"

class ETrigger : public EActor {
 public:
  ETrigger() : EActor(ACTOR_TRIGGER) {}

  // The actors found inside at the last collection.
  growarray<EActor*> mActorsInside;
};
