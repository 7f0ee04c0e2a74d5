#pragma once
// EActionDeleteOwner: takes its owner out of play at its first step.
#include "actions/eaction.h"

class EActionDeleteOwner : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = true;
  static constexpr const char* kClassName = "EActionDeleteOwner";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner);
  int Update() override { return kRemoveOwner; }
};
