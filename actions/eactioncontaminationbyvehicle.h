#pragma once
// EActionContaminationByVehicle: a gas cloud over a vehicle (free play's
// event) follows the vehicle 50 above it and contaminates the persons
// around it; a vehicle may also be the source itself.
#include "actions/eaction.h"

class EActionContaminationByVehicle : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionContaminationByVehicle";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* vehicle, int kind, float range);
  int Update() override;
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mParentId = -1;
  int32_t mKind = 0;
  float mRange = 0.0f;
  bool mEffectOn = false;
};
