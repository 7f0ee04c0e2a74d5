#pragma once
// EActionRepair: an engineer repairs a vehicle; the repair itself comes with
// the unit actions.
#include "actions/eaction.h"

class EActionRepair : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionRepair";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* vehicle);
  int Update() override { return kFinished; }
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mVehicleId = -1;
};
