#pragma once
// EActionLeaveCar: a person leaves a vehicle; the leaving itself comes with
// the unit actions.
#include "actions/eaction.h"

class EActionLeaveCar : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionLeaveCar";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* vehicle);
  int Update() override { return kFinished; }
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mVehicleId = -1;
};
