#pragma once
// A fire object: a fire child of an object or a free fire of the map.
#include "world/eactor.h"

class EFireObject : public EActor {
 public:
  EFireObject() : EActor(ACTOR_FIREOBJECT) {}
};
