#pragma once
// EActionCannonExtinguish: the person in a turntable ladder's basket sprays
// the basket cannon at a target. While it runs the ladder's cannon is in use
// and aims at the target, which gets the water every step; it ends when the
// target no longer burns, when its duration (above 0) has passed or when the
// person is no longer in the basket.
#include "actions/eaction.h"

class VehicleRoleDLK;

class EActionCannonExtinguish : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionCannonExtinguish";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False without owner or target, or for a duration that is not a number.
  bool Init(EGenericObject* owner, EGenericObject* target, float duration, int flag);
  int Update() override;
  void End(bool aborted) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = -1;
  float mDuration = 0.0f;
  float mElapsed = 0.0f;
  int32_t mFlag = 0;

 private:
  // The ladder whose basket holds the owner, or null.
  VehicleRoleDLK* Ladder() const;
};
