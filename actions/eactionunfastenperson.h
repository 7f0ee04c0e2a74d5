#pragma once
// EActionUnfastenPerson: the landed lift-arm helicopter sets the person on
// its rope down beside itself, in one step.
#include "actions/eaction.h"

class EActionUnfastenPerson : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionUnfastenPerson";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  int Update() override;
};
