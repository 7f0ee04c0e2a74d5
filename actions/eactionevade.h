#pragma once
// EActionEvade: a civil vehicle stops to let a squad vehicle pass, and
// drives on once it is far enough away and some time has passed, or after a
// longer time in any case.
#include "actions/eaction.h"

class EActionEvade : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionEvade";
  // The passing vehicle's distance and the times after which the owner goes on.
  static constexpr float kClearDistance = 300.0f;
  static constexpr float kMinTime = 6.0f;
  static constexpr float kMaxTime = 25.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // Both must be vehicles.
  bool Init(EGenericObject* owner, EGenericObject* vehicle);
  int Update() override;
  EActionInfo GetPlanInfo() const override;
  // Owner; 0 the vehicle to let pass.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mVehicleId = -1;
  bool mWasMoving = false;
  bool mWasReversing = false;
  // The game time of the start.
  float mStartTime = 0.0f;
};
