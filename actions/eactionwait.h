#pragma once
// EActionWait: the owner's list waits for a number of seconds of game time.
#include "actions/eaction.h"

class EActionWait : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = true;
  static constexpr const char* kClassName = "EActionWait";

  unsigned char GetClassId() const override;
  static unsigned char GetStaticClassId();
  const char* GetClassName() const override { return kClassName; }
  // Takes any duration; one of 0 or less ends in the first step.
  bool Init(EGenericObject* owner, float seconds);
  // Done once the time waited, counted from the first step, reaches the
  // duration.
  int Update() override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  float mDuration = 0.0f;
  float mElapsed = 0.0f;
};
