#pragma once
// EActionPush: a person gives an object with a rigid body a push away from
// himself.
#include "actions/eaction.h"

class EActionPush : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionPush";
  static constexpr float kReach = 100.0f;
  static constexpr float kDefaultPower = 200.0f;
  // Streams before this version hold no power.
  static constexpr int kPowerVersion = 262;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* target, float power);
  int Update() override;
  // Parameter 0: the target's id.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = -1;
  float mPower = kDefaultPower;
};
