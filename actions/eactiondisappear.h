#pragma once
// EActionDisappear: the owner fades out and is removed after a wait, or
// waits, then sinks into the ground over a time and is removed.
#include "actions/eaction.h"

class EActionDisappear : public EAction {
 public:
  // A person whose body simulates (lying hurt) still fades away.
  static constexpr bool kAllowedOnRigidBody = true;
  static constexpr const char* kClassName = "EActionDisappear";

  unsigned char GetClassId() const override;
  static unsigned char GetStaticClassId();
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, float disappearTime, float waitTime, bool fadeOut);
  // Fading: the fade effect, then a wait and a delete behind this action.
  // Sinking: phase 0 waits, 1 measures, 2 sinks and removes the owner.
  int Update() override;
  void End(bool) override {}
  // Words 0: the disappear time, 1: the wait, 2: the target height.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  float mWaitTime = 0.0f;
  float mDisappearTime = 0.0f;
  int32_t mPhase = 0;
  float mTargetHeight = 0.0f;
  bool mFadeOut = false;
  float mSinkSpeed = 0.0f;
};
