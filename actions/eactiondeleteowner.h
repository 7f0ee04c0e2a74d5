#pragma once
// EActionDeleteOwner: takes its owner out of the world at its first step;
// the actions behind it go with the owner unrun.
#include "actions/eaction.h"

class EActionDeleteOwner : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = true;
  static constexpr const char* kClassName = "EActionDeleteOwner";

  unsigned char GetClassId() const override;
  static unsigned char GetStaticClassId();
  const char* GetClassName() const override { return kClassName; }
  int Update() override { return UPDATE_DONE_FINAL; }
  bool SerializeTo(Archive& archive) override { return EAction::SerializeTo(archive); }
  bool SerializeFrom(Archive& archive) override { return EAction::SerializeFrom(archive); }
};
