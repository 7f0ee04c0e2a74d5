#pragma once
// EOpenHouse: a house that units can enter, with its ceiling, walls and
// doors as parts of its own, its entrance door and the lists of what stands
// inside.
#include "baselib/containers/array.h"
#include "world/egenericobject.h"

class EOpenHouse : public EGenericObject {
 public:
  // The entrance door's state that keeps units out.
  static constexpr int32_t kDoorLocked = 4;

  EOpenHouse() : EGenericObject(ACTOR_OPEN_HOUSE) {}
  explicit EOpenHouse(Prototype* prototype) : EGenericObject(ACTOR_OPEN_HOUSE, prototype) {}

  // The point 60 units in front of the entrance door (front) or 60 behind
  // it, in the door's frame; without a door the house position (logged).
  void GetEntrancePosition(VisVector_cl& out, bool front) const;
  // No entrance door, or one below height 100.
  bool HasGroundEntrance() const;
  bool IsLocked() const { return mHasEntranceDoor && mEntranceDoorState == kDoorLocked; }

  // The wall records of the house's own parts; their entities widen the
  // house's inside upwards.
  maptree<int32_t, ChildModel> mWalls;
  // The entrance door: its place and turn in the house's frame and its state.
  bool mHasEntranceDoor = false;
  VisVector_cl mEntranceDoorPosition;
  VisMatrix3x3_cl mEntranceDoorRotation;
  int32_t mEntranceDoorState = 0;
  // What stands inside: persons and vehicles or other objects (the scene's).
  growarray<EGenericObject*> mPersonsInside;
  growarray<EGenericObject*> mObjectsInside;
};
