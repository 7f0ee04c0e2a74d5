#pragma once
// EActionDisappear: the owner fades out over a time and then waits, or waits
// and then sinks into the ground over the time.
#include "actions/eaction.h"

class EActionDisappear : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = true;
  static constexpr const char* kClassName = "EActionDisappear";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, float disappearTime, float waitTime, unsigned char fadeOut);
  int Update() override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  float mDisappearTime = 0.0f;
  float mWaitTime = 0.0f;
  bool mFadeOut = false;
  float mElapsed = 0.0f;
  float mStartHeight = 0.0f;
  bool mSinking = false;
};
