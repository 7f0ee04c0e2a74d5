#pragma once
// EActionLeaveHouseByJumppad: a civilian leaves an open house by jumping on a
// jump pad; it ignores energy meanwhile and cannot be interrupted. The jump
// itself comes with the house actions.
#include "actions/eaction.h"

class EActionLeaveHouseByJumppad : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionLeaveHouseByJumppad";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* house, EGenericObject* target);
  int Update() override { return kFinished; }
  void End(bool aborted) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mHouseId = -1;
  int32_t mTargetId = -1;
  bool mIgnoring = false;
};
