#pragma once
// EPrototypeDoor: a door entry of a vehicle or open-house prototype.
#include "world/prototypechild.h"

class EPrototypeDoor : public PrototypeChild {
 public:
  // The largest axis component read; a larger one, or one that is not a number, is taken as 0
  // with a line.
  static constexpr float kMaxDoorAxisComponent = 1.0e9f;

  EPrototypeDoor() : PrototypeChild(kDoor) {}
  explicit EPrototypeDoor(Prototype* prototype) : PrototypeChild(kDoor, prototype) {}

  PrototypeChild* Clone() const override { return new EPrototypeDoor(*this); }
  // The base, then "Door" (the text form keeps whole numbers of the axis).
  PrototypeNode Write(const PrototypeNode& parent) const override;
  void Read(const PrototypeNode& element) override;

  VisVector_cl mAxis{0.0f, 0.0f, 1.0f};  // hinge axis
  float mOpenAngle = 90.0f;              // degrees
  int32_t mDoorType = 0;
  int32_t mActionType = 0;
  BLString mOpenSound;
  BLString mCloseSound;
  int32_t mGroupId = 0;
  bool mEntrance = false;  // the entrance door of an open house
};
