#pragma once
// EOpenHouse: a house that persons enter, with its ceiling, walls and doors.
#include "world/egenericobject.h"

class EOpenHouse : public EGenericObject {
 public:
  EOpenHouse() : EGenericObject(ACTOR_OPEN_HOUSE) {}
  explicit EOpenHouse(Prototype* prototype) : EGenericObject(ACTOR_OPEN_HOUSE, prototype) {}
};
