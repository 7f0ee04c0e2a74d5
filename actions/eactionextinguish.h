#pragma once
// EActionExtinguish: water on a target's fire; each run hands the target the
// extinguishing energy as water.
#include "actions/eaction.h"

class EActionExtinguish : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionExtinguish";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* target, float energy);
  int Update() override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = -1;
  // Water reached the target at least once.
  bool mWatered = false;
  bool mInside = false;
  float mEnergy = 0.0f;
  bool mPrepared = false;
  // The fire being fought, by scene id (-1: none); looked up each step.
  int32_t mFireId = -1;
  int32_t mSound = 0;
  bool mBackedOff = false;
};
