#pragma once
// EActionTag: hands its tag to the mission's OnActionTag hook when it comes
// to the head of the list, and ends in the same step.
#include "actions/eaction.h"

class EActionTag : public EAction {
 public:
  // Also queued on a rigid body.
  static constexpr bool kAllowedOnRigidBody = true;
  static constexpr const char* kClassName = "EActionTag";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, const char* tag);
  int Update() override;
};
