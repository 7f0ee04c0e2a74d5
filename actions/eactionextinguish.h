#pragma once
// EActionExtinguish: water on a target's fire; each run hands the target the
// extinguishing amount as water.
#include "actions/eaction.h"

class EActionExtinguish : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionExtinguish";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* target, float amount);
  int Update() override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = -1;
  float mAmount = 0.0f;
};
