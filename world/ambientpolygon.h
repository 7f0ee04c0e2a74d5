#pragma once
// An ambient polygon of the map: an area with its own ambient sound.
#include "world/eactor.h"

class AmbientPolygon : public EActor {
 public:
  AmbientPolygon() : EActor(ACTOR_AMBIENTPOLYGON) {}
};
