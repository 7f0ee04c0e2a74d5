#pragma once
// EActionShoot: a shot at a target; a gangster takes its role's spread,
// range, power and frequency. The shot itself comes with the unit actions.
#include "actions/eaction.h"

class EActionShoot : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionShoot";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* target, float power);
  int Update() override { return kFinished; }
  float mSpreadAngle = 10.0f;
  float mRange = 900.0f;
  float mStrength = 1900.0f;
  float mFrequency = 2.0f;
  bool mSameHouse = true;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = -1;
  float mPower = -1.0f;
};
