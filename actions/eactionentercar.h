#pragma once
// EActionEnterCar: a person gets into a vehicle beside it: the first step
// checks the vehicle and the gap (at most 150) and opens a person door, the
// second seats the person, the third closes the door. A vehicle gone,
// wrecked, full or too far ends it without boarding (logged). The unit
// actions' animations, sounds and special seats come with their issue.
#include "actions/eaction.h"

class EActionEnterCar : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionEnterCar";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* vehicle);
  static constexpr float kMaxGap = 150.0f;
  int Update() override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mVehicleId = -1;
  int32_t mPhase = 0;
};
