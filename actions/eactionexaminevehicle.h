#pragma once
// EActionExamineVehicle: a one-step test that the owner stands at a vehicle
// that is not destroyed; otherwise the owner's list aborts.
#include "actions/eaction.h"

class EActionExamineVehicle : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionExamineVehicle";
  static constexpr float kReach = 50.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* vehicle);
  int Update() override;
  // Parameter 0: the vehicle's id.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = 0;
};
