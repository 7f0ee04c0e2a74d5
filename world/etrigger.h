#pragma once
// A trigger area of the map: reports the actors of its kinds inside it.
#include <cstdint>

#include "baselib/containers/array.h"
#include "world/eactor.h"

class ETrigger : public EActor {
 public:
  ETrigger() : EActor(ACTOR_TRIGGER) {}

  // The actors found inside at the last collection.
  growarray<EActor*> mActorsInside;
  // The trigger's state flags (0 or 1 each); the map conditions read the
  // third.
  uint8_t mStateFlags[3] = {0, 0, 0};
};
