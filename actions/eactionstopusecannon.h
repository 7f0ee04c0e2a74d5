#pragma once
// EActionStopUseCannon: the basket person leaves the basket cannon: the
// idle animation, the cannon out of use at its resting aim and the person
// turned as the cannon. Its step ends the person's whole list. Outside a
// turntable ladder nothing changes.
#include "actions/eaction.h"

class EActionStopUseCannon : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionStopUseCannon";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  int Update() override;
  bool SerializeTo(Archive& archive) override { return EAction::SerializeTo(archive); }
  bool SerializeFrom(Archive& archive) override { return EAction::SerializeFrom(archive); }
};
