#pragma once
// A force volume of the map: pushes the objects inside an outline.
#include "world/eactor.h"

class ForceVolume : public EActor {
 public:
  ForceVolume() : EActor(ACTOR_FORCEVOLUME) {}
};
