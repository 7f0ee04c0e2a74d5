#pragma once
// EActionLeaveHouseByJumppad: a civilian trapped in an open house goes to the
// entrance point inside, out through the door and jumps onto the jump pad in
// front (EActionJumpOnPad). While it runs the civilian takes no energy
// damage; the pad is kept busy (an EActionNOP on it) for other civilians.
#include <cstdint>

#include "actions/eaction.h"

class EActionLeaveHouseByJumppad : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionLeaveHouseByJumppad";
  // The farthest the entrance point inside may be once the walk to it ended.
  static constexpr float kMaxDoorDistance = 50.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False without an owner, a house or a pad, for an owner that is not a
  // person, a house that is not an open house and a person that cannot jump.
  virtual bool Init(EGenericObject* owner, EGenericObject* house, EGenericObject* pad);
  int Update() override;
  void End(bool aborted) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  // A civilian in state normal or better, not arrested and carried by nobody.
  bool CanJump() const;

  uint32_t mPhase = 0;
  int32_t mHouseId = -1;
  int32_t mJumppadId = -1;
  // This action raised the protection count and End lowers it (not saved:
  // a saved action had raised it).
  bool mProtecting = false;
};
