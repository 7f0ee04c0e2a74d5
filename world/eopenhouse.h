#pragma once
// EOpenHouse: a house that persons enter, with its ceiling, walls and doors.
#include "world/egenericobject.h"

class EOpenHouse : public EGenericObject {
 public:
  EOpenHouse() : EGenericObject(ACTOR_OPEN_HOUSE) {}
  explicit EOpenHouse(Prototype* prototype) : EGenericObject(ACTOR_OPEN_HOUSE, prototype) {}

  // The wall records of the house's own parts; their entities widen the
  // house's inside upwards.
  maptree<int32_t, ChildModel> mWalls;
};
