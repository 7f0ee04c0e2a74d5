#pragma once
// EActionWaterOff: turns the water of a water-cannon truck off; other
// owners abort.
#include "actions/eaction.h"

class EActionWaterOff : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionWaterOff";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  int Update() override;
  bool SerializeTo(Archive& archive) override { return EAction::SerializeTo(archive); }
  bool SerializeFrom(Archive& archive) override { return EAction::SerializeFrom(archive); }
};
