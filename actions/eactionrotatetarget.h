#pragma once
// EActionRotateTarget: turns another object smoothly by given angles
// (degrees) over a given time, a slice of the angles per step.
#include "actions/eaction.h"

class EActionRotateTarget : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionRotateTarget";

  unsigned char GetClassId() const override;
  static unsigned char GetStaticClassId();
  const char* GetClassName() const override { return kClassName; }
  // False without a target or for a time that is not above 0.
  bool Init(EGenericObject* owner, EGenericObject* target, float pitch, float yaw, float roll, float seconds);
  // Aborts when the target has left the world; done in the step after the
  // last slice.
  int Update() override;
  // Word 0: the target's id.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = -1;
  float mDuration = 0.0f;
  float mTimeLeft = -0.1f;
  float mPitch = 0.0f;
  float mYaw = 0.0f;
  float mRoll = 0.0f;
};
