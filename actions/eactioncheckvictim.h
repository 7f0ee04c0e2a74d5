#pragma once
// EActionCheckVictim: a unit kneels at a person within 100, examines it for
// a while and stands up again. Not interruptible.
#include "actions/eaction.h"

class EActionCheckVictim : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionCheckVictim";
  static constexpr float kReach = 100.0f;

  EActionCheckVictim() { mInterruptible = false; }
  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False without person or for an owner that is no person.
  bool Init(EGenericObject* owner, EGenericObject* person, float waitTime);
  int Update() override;
  // The owner's idle animation again.
  void End(bool aborted) override;
  // Owner; 0 the person, 1 the wait time.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = -1;
  float mWaitTime = 5.0f;
  int32_t mState = 0;
  float mElapsed = 0.0f;
};
