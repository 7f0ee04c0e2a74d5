#pragma once
// EActionEnterCar: a person gets into a vehicle; the entering itself comes
// with the unit actions.
#include "actions/eaction.h"

class EActionEnterCar : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionEnterCar";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* vehicle);
  int Update() override { return kFinished; }
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mVehicleId = -1;
};
