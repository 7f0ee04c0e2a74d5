#pragma once
// EActionUnlinkPerson: the owner lets its linked person go beside him; a dog
// leader's dog runs out and searches.
#include "actions/eaction.h"

class EActionUnlinkPerson : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionUnlinkPerson";
  static constexpr float kStepAway = 20.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  int Update() override;
  // Only the owner.
  void GetInfo(ActionCallback* callback) override;
};
