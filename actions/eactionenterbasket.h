#pragma once
// EActionEnterBasket: a firefighter steps into the basket of an installed
// turntable ladder (leaving a house first, with the person he leads or
// carries), and the ladder lifts the basket.
#include <cstdint>

#include "actions/eaction.h"

class EActionEnterBasket : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionEnterBasket";
  // The farthest the person may stand from the basket.
  static constexpr float kReach = 200.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* vehicle);
  int Update() override;
  // Owner; 0 the ladder's id.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mVehicleId = -1;
};
