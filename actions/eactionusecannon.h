#pragma once
// EActionUseCannon: the basket person takes the basket cannon: the
// animation "holdobj2" and the cannon in use. Its step ends the person's
// whole list. Outside a turntable ladder nothing changes.
#include "actions/eaction.h"

class EActionUseCannon : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionUseCannon";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  int Update() override;
  bool SerializeTo(Archive& archive) override { return EAction::SerializeTo(archive); }
  bool SerializeFrom(Archive& archive) override { return EAction::SerializeFrom(archive); }
};
