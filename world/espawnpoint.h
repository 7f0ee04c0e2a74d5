#pragma once
// A spawn point of the map, where free play lets persons and vehicles appear.
#include "world/eactor.h"

class ESpawnPoint : public EActor {
 public:
  ESpawnPoint() : EActor(ACTOR_SPAWNPOINT) {}
};
