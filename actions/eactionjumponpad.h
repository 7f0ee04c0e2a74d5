#pragma once
// EActionJumpOnPad: a person jumps onto a jump pad (EActionJump), the pad
// gives way and the person lies on it, stands up, steps off beside it away
// from where it jumped and walks on.
#include <cstdint>

#include "actions/eaction.h"
#include "engine/math/visvector.h"

class EPerson;

class EActionJumpOnPad : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionJumpOnPad";
  // Step-off points tried (10 degrees apart) before the person gives up.
  static constexpr int kMaxStepOffTries = 36;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False without an owner or a pad and for an owner that is not a person.
  bool Init(EGenericObject* owner, EGenericObject* pad);
  int Update() override;
  // Lowers the jump and protection counts this action raised and did not
  // lower.
  void End(bool aborted) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mPhase = 0;
  int32_t mJumppadId = -1;
  float mUnused = 0.0f;
  VisVector_cl mStartPosition{0.0f, 0.0f, 0.0f};
  VisVector_cl mTargetPosition{0.0f, 0.0f, 0.0f};
  int32_t mRetryCount = 0;
  float mElapsed = 0.0f;
  float mWaitTime = 3.0f;

 private:
  // The unit vector from where the person jumped to where it is now.
  VisVector_cl AwayFromStart(const EPerson* person) const;
  void LowerCounts(EPerson* person);
};
