#pragma once
// EActionLeaveCar: a person leaves a vehicle that stands: the first step
// opens a person door, the second takes the person out to a free place
// within 150 of the passenger door, the third closes the door. A vehicle
// gone, moving or wrecked, or no free place, leaves the person inside
// (logged). The unit actions' animations and sounds come with their issue.
#include "actions/eaction.h"

class EActionLeaveCar : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionLeaveCar";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* vehicle);
  static constexpr float kPlaceRadius = 150.0f;
  int Update() override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mVehicleId = -1;
  int32_t mPhase = 0;
};
